// Commits, undo and redo, and the stream of pending changes.
#include "objstore/CIDBImpl.h"

#include "basekit/ProbedSlots.h"
#include "objstore/ObjectRecord.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace {

// The kinds of record in a change stream.
constexpr unsigned RemovalRecord = 0;
constexpr unsigned ObjectRecord = 1;

bool removes(const BlockChange& change)
{
    return change.after == NoBlock;
}

bool restores(const BlockChange& change)
{
    return change.before == NoBlock;
}

// The ids of the objects removed since the last commit, in the order in which their changes are stored.
std::vector<DBUID> sortedIds(const IdTable<CIObject>& removed)
{
    std::vector<DBUID> ids;
    ids.reserve(removed.size());
    for (const auto& [id, object] : removed)
        ids.push_back(id);
    std::ranges::sort(ids);
    return ids;
}

} // namespace

bool CIDBImpl::commitChanges(std::wstring_view label)
{
    if (m_inTransaction || m_updateDepth != 0 || !hasPendingChanges()) return true;
    if (!m_file) return false;

    const auto written = writeDirtyObjects();
    if (!written) return false;
    // An export that wrote these changes made them the saved state, unless more have come since, which the file lacks.
    const bool isExported = m_pendingSavedAt && m_savedState == m_log.getCurrentStateId();
    const bool isSaved = isExported && isPendingSaved();

    // Held to the end: an object that is let go leaves memory, and must find its new block when it is next needed.
    const IdTable<CIObject> removed = std::exchange(m_removed, {});
    const std::vector<CIObject> dirty = m_loaded.takeDirty();
    bool changed = !written->empty();
    const std::vector<DBUID> removedIds = sortedIds(removed);
    for (std::size_t at = 0; at < removedIds.size(); ++at) {
        constexpr std::size_t LookAhead = 8;
        if (at + LookAhead < removedIds.size()) m_index.prefetch(removedIds[at + LookAhead]);
        const DBUID& id = removedIds[at];
        if (!containsId(id)) continue;
        commitChange({id, findBlock(id), NoBlock});
        changed = true;
    }
    for (std::size_t at = 0; at < written->size(); ++at) {
        constexpr std::size_t LookAhead = 8;
        if (at + LookAhead < written->size()) m_index.prefetch((*written)[at + LookAhead].id);
        commitChange((*written)[at]);
    }
    // No step leads back to the state before.
    if (changed && !m_recordsUndo) forgetSavedState();
    if (m_log.closeStep(label)) clearRedo();
    if (isSaved)
        m_savedState = m_log.getCurrentStateId();
    else if (isExported)
        forgetSavedState(); // the file holds a part of this step: no state of the history is the file's
    m_pendingSavedAt.reset();
    return true;
}

// Only unused space is written, so that a failure leaves the database exactly as it was.
std::optional<std::vector<BlockChange>> CIDBImpl::writeDirtyObjects()
{
    std::vector<BlockChange> written;
    const auto giveUp = [&] {
        m_file->dropWaiting();
        for (const BlockChange& change : written)
            m_file->releaseBlock(change.after);
        return std::nullopt;
    };

    const std::vector<CIObject>& dirty = m_loaded.getDirty();
    written.reserve(dirty.size());
    for (std::size_t at = 0; at < dirty.size(); ++at) {
        // The objects of a large commit lie all over memory and their ids all over the index, so each is announced in
        // two steps: the object some objects ahead, and the entry of its id when it is half as far.
        constexpr std::size_t LookAhead = 8;
        if (at + 2 * LookAhead < dirty.size())
            prefetchLines(reinterpret_cast<std::uintptr_t>(dirty[at + 2 * LookAhead].get()), 3);
        if (at + LookAhead < dirty.size()) m_index.prefetch(dirty[at + LookAhead]->getUIDRef());
        const CIObject& object = dirty[at];
        const DBUID& id = object->getUIDRef();
        m_writeStream.clear();
        writeRecord(m_writeStream, *object);
        const BlockOffset before = findBlock(id);
        if (m_file->holds(before, m_writeStream)) continue;

        const std::optional<BlockOffset> after = m_file->writeSoon(m_writeStream);
        if (!after) return giveUp();
        written.push_back({id, before, *after});
    }
    if (!m_file->writeWaiting() || !m_file->flush()) return giveUp();
    return written;
}

void CIDBImpl::commitChange(const BlockChange& change)
{
    if (removes(change))
        m_index.erase(change.id);
    else
        m_index[change.id] = change.after;

    if (m_recordsUndo)
        m_log.recordChange(change);
    else
        m_file->releaseBlock(change.before);
}

void CIDBImpl::enableUndo(bool enable)
{
    m_recordsUndo = enable;
    clearRedo();
    clearUndo();
    // Reading a project fills the database by changes like any other; this call is what declares them its baseline.
    if (!m_saveAttempted) m_savedState = {};
}

void CIDBImpl::clearUndo()
{
    // The present state is about to be called null, the name that the oldest state had until now.
    if (m_savedState == m_log.getCurrentStateId())
        m_savedState = {};
    else if (m_savedState.isNull())
        forgetSavedState();
    releaseBlocks(m_log.dropUndoSteps());
}

void CIDBImpl::clearRedo()
{
    if (getRedoCount() != 0) releaseBlocks(m_log.dropRedoSteps());
}

void CIDBImpl::releaseBlocks(const std::vector<BlockOffset>& blocks)
{
    for (const BlockOffset block : blocks)
        m_file->releaseBlock(block);
}

bool CIDBImpl::takeStep(StepDirection direction)
{
    const RemoveTransaction transaction(m_inTransaction);
    ByteChunks records;
    auto targets = readStep(direction, records);
    if (!targets) return false;

    m_log.takeStep(direction, m_index);
    for (StepTarget& target : *targets)
        if (target.object && !removes(target.change)) reread(target, target.record, direction);
    if (m_notifier.hasListener()) {
        loadRestored(*targets);
        reportStep(*targets);
    }

    // Only now, because the listener may still walk what it is told to forget.
    for (const StepTarget& target : *targets)
        if (removes(target.change)) m_loaded.withdraw(target.change.id);
    return true;
}

std::optional<std::vector<CIDBImpl::StepTarget>> CIDBImpl::readStep(StepDirection direction, ByteChunks& records)
{
    const std::vector<BlockChange> changes = m_log.previewStep(direction);
    std::vector<StepTarget> targets;
    targets.reserve(changes.size());
    for (const BlockChange& change : changes)
        targets.push_back({change, CIObject(m_loaded.find(change.id, true))});

    // A step is in the order of its ids, in which nearly every block would be a read from the disk of its own.
    std::vector<StepTarget*> inFileOrder;
    for (StepTarget& target : targets)
        if (!removes(target.change)) inFileOrder.push_back(&target);
    std::ranges::sort(inFileOrder, {}, [](const StepTarget* target) { return target->change.after; });

    for (StepTarget* const target : inFileOrder) {
        if (!m_file->read(m_readStream, target->change.after)) return std::nullopt;
        if (!target->object) continue;
        target->record = records.append(m_readStream.getBytes());
    }
    return targets;
}

void CIDBImpl::reread(StepTarget& target, std::span<const std::uint8_t> record, StepDirection direction)
{
    CIIObject& object = *target.object;
    if (direction == StepDirection::Redo) object.clearChildLists();

    m_readStream.clear();
    m_readStream.writeBytes(record.data(), record.size());
    if (readRecordClass(m_readStream) == object.getClassType()) {
        object.read(m_readStream);
        if (restores(target.change)) m_loaded.addCached(object);
    } else {
        // The id has gone to an object of another class meanwhile, which has to make way.
        m_loaded.erase(object);
        object.detach();
        target.object = {};
    }
}

// The listener is told of each object that comes back, and so each is read from the file first, in the order of the
// file: in the order of their ids, a large step that brings back more than the working copy keeps in memory would load
// a page from the disk for nearly every object.
void CIDBImpl::loadRestored(const std::vector<StepTarget>& targets)
{
    std::vector<const StepTarget*> coming;
    for (const StepTarget& target : targets)
        if (!target.object && restores(target.change)) coming.push_back(&target);
    std::ranges::sort(coming, {}, [](const StepTarget* target) { return target->change.after; });
    for (const StepTarget* const target : coming) {
        const DBUID& id = target->change.id;
        if (m_removed.contains(id) || !m_file->read(m_readStream, target->change.after)) continue;
        // One that has come into memory meanwhile stays the one.
        if (const CIObject object = readObject(id, readRecordClass(m_readStream), m_readStream);
            object && !m_loaded.addCachedIfNew(*object))
            object->detach();
    }
}

void CIDBImpl::reportStep(const std::vector<StepTarget>& targets)
{
    // A step comes in the order of its ids, so that a sorted list serves, where a set would make a node for each of the
    // thousands that an undo of a large removal brings back.
    std::vector<DBUID> comingOrGoing;
    for (const StepTarget& target : targets)
        if (removes(target.change) || restores(target.change)) comingOrGoing.push_back(target.change.id);
    if (!std::ranges::is_sorted(comingOrGoing)) std::ranges::sort(comingOrGoing);

    // The report on an object that comes or goes stands for its whole subtree.
    const auto needsReport = [&](const CIObject& object) {
        if (!object) return false;
        // Most steps only change objects, and then the parents of a hundred thousand need not be looked up.
        if (comingOrGoing.empty()) return true;
        const CIObject parent = object->getParent();
        return !parent || !std::ranges::binary_search(comingOrGoing, parent->getUIDRef());
    };

    for (const auto& [change, object, record] : targets)
        if (removes(change) && needsReport(object)) m_notifier.removed(object.get());
    for (const auto& [change, object, record] : targets)
        if (!removes(change) && !restores(change) && needsReport(object))
            m_notifier.changed(object.get(), ChangedByUndo);
    for (const StepTarget& target : targets) {
        if (!restores(target.change)) continue;
        const CIObject object = getObject(target.change.id, true);
        if (needsReport(object)) m_notifier.restored(object.get());
    }
}

void CIDBImpl::writeChanges(ObjectStream& stream)
{
    for (const DBUID& id : sortedIds(m_removed))
        stream << RemovalRecord << id;
    std::vector<CIObject> dirty = m_loaded.getDirty();
    std::ranges::sort(dirty, {}, [](const CIObject& object) { return object->getUID(); });
    for (const CIObject& object : dirty)
        writeRecord(stream << ObjectRecord << object->getUID(), *object);
}

bool CIDBImpl::applyChanges(ObjectStream& stream)
{
    while (!stream.isEof()) {
        unsigned kind;
        DBUID id;
        stream >> kind >> id;
        if (stream.hasFailed()) return false;

        if (kind == RemovalRecord) {
            if (const CIObject object = getObject(id, false)) takeOut(*object);
        } else if (kind != ObjectRecord || id.isNull() || !applyObjectRecord(id, stream)) {
            return false;
        }
    }
    return true;
}

bool CIDBImpl::applyObjectRecord(const DBUID& id, ObjectStream& stream)
{
    const CIObject existing = getObject(id, false);
    const eCIObjectType type = readRecordClass(stream);
    if (existing && existing->getClassType() != type) return false;

    // Read into a new object even if there is one, which a damaged record would otherwise leave half changed.
    const CIObject incoming = readObject(id, type, stream);
    if (!incoming) return false;

    if (m_removed.contains(id)) {
        incoming->detach(); // the pending removal wins
    } else if (existing) {
        incoming->detach();
        m_writeStream.clear();
        incoming->write(m_writeStream);
        existing->read(m_writeStream);
        m_loaded.markDirty(*existing);
    } else {
        m_index.tryEmplace(id, NoBlock);
        m_loaded.add(*incoming);
        m_loaded.markDirty(*incoming);
    }
    return true;
}
