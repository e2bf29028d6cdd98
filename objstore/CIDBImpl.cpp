// Finding, inserting and removing objects, and reporting their changes.
#include "objstore/CIDBImpl.h"

#include "basekit/EventLogger.h"
#include "objstore/ObjectRecord.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

std::atomic<unsigned> cacheSize = 1'000'000'000;

// The object in whose record this one is stored; null for an inline object that has lost its host.
CIObject storedOwnerOf(CIObject object)
{
    while (object && object->isInlineObject())
        object = object->getParent();
    return object;
}

void withdrawFromReferrers(CIIObject& object, const IdSet& leaving)
{
    std::vector<CIObject> referrers;
    for (unsigned index = 0, count = object.getReferrerCount(); index < count; ++index)
        if (!leaving.contains(object.getReferrerUID(index))) referrers.push_back(object.getReferrer(index));
    for (const CIObject& referrer : referrers)
        if (referrer) referrer->removeReferrer(object.getUID());
}

} // namespace

void setCacheSize(unsigned objects)
{
    cacheSize = objects;
}

CIDBImpl::CIDBImpl(CIDBObjectFactory* factory)
    : m_factory(factory), m_file(std::make_unique<MemBlockFile>()), m_loaded(cacheSize)
{}

CIDBImpl::~CIDBImpl()
{
    close(false, true);
}

int CIDBImpl::addRef()
{
    return ++m_references;
}

int CIDBImpl::release()
{
    const int remaining = --m_references;
    if (remaining == 0) delete this;
    return remaining;
}

CIObject CIDBImpl::getObject(const DBUID& id, bool includeRemoved)
{
    if (id.isNull()) return {};
    if (CIIObject* const loaded = m_loaded.find(id, includeRemoved)) return loaded;
    if (const CIObject* removed = m_removed.find(id)) return includeRemoved ? *removed : nullptr;
    return loadObject(id);
}

CIObject CIDBImpl::loadObject(const DBUID& id)
{
    if (!m_file || !m_file->read(m_readStream, findBlock(id))) return {};
    CIObject object = readObject(id, readRecordClass(m_readStream), m_readStream);
    if (object) m_loaded.addCached(*object);
    return object;
}

// A new, attached object that is in none of the tables yet; null for an unknown class or a damaged record.
CIObject CIDBImpl::readObject(const DBUID& id, eCIObjectType type, ObjectStream& record)
{
    CIObject object = record.hasFailed() ? nullptr : createObject(type);
    if (!object) return {};
    object->attachLoaded(this, id);
    object->read(record);
    if (!record.hasFailed()) return object;
    object->detach();
    return {};
}

BlockOffset CIDBImpl::findBlock(const DBUID& id) const
{
    const BlockOffset* found = m_index.find(id);
    return found ? *found : NoBlock;
}

bool CIDBImpl::holds(const CIIObject* object) const
{
    return object && m_loaded.getState(*object) == LoadedObjects::State::Live;
}

bool CIDBImpl::containsObject(const CIIObject* object) const
{
    return object && object->getDB() && containsId(object->getUIDRef()) && !m_removed.contains(object->getUIDRef());
}

void CIDBImpl::setRoot(CIIObject* root)
{
    m_rootId = DBUID::root();
    root->attachNew(this, m_rootId, nullptr);
    m_removed.erase(m_rootId);
    m_loaded.add(*root);
    m_loaded.markDirty(*root);
}

void CIDBImpl::insertObject(CIIObject* object, const DBUID& id)
{
    // The root enters the index only with its first commit.
    const bool taken = !id.isNull() && (containsId(id) || id == m_rootId);
    const DBUID newId = taken || id.isNull() ? DBUID::create() : id;
    if (m_batchDepth > 0) {
        if (taken) m_batchIds[id] = newId;
        m_batchKeptId = m_batchKeptId || newId == id;
        m_batchObjects.emplace_back(object);
    }

    object->attachNew(this, newId, nullptr);
    m_index.tryEmplace(newId, NoBlock);
    // An inline object answers with the id of its host, whose place it must not take.
    if (object->getUIDRef() == newId) m_loaded.add(*object);
    if (!object->isInlineObject()) m_loaded.markDirty(*object);
    if (!m_inTransaction) clearRedo();
    notifyAdded(object);
}

bool CIDBImpl::insertLoadedObject(CIIObject* object)
{
    if (object->isInlineObject()) return true;

    const DBUID id = object->getUID();
    const bool replacesRemoved = m_removed.erase(id);
    if (!m_index.tryEmplace(id, NoBlock).second && !replacesRemoved && id != DBUID::root()) {
        EventLogger::addEvent(EventClass::DatabaseError, 0, L"Object insert failed(duplicate Object ID) type = %d %s ",
                              object->getClassType(), uidToHexString(id));
        return false;
    }
    m_loaded.addCached(*object);
    m_loaded.markDirty(*object);
    return true;
}

void CIDBImpl::prefetchLoadedObject(const DBUID& id) const
{
    m_index.prefetch(id);
    m_loaded.prefetch(id);
}

void CIDBImpl::reserveObjects(std::size_t count)
{
    m_index.reserve(m_index.size() + count);
    m_loaded.reserve(count);
    if (m_file) m_file->reserveBlocks(count);
}

// Every path by which an object leaves comes here, so that no reference is left that names an object that is gone. A
// referrer that goes too removes itself by the same road.
bool CIDBImpl::removeObject(CIIObject* object)
{
    return removeObjects(std::span(&object, 1), {});
}

bool CIDBImpl::removeObjects(std::span<CIIObject* const> objects,
                             const std::function<void(std::size_t index, bool left)>& around)
{
    if (!std::ranges::all_of(objects, [&](CIIObject* object) { return holds(object); })) return false;
    const std::vector<CIObject> tops(objects.begin(), objects.end());
    std::vector<std::pair<CIObject, DBUID>> referrers;
    for (const auto& [referrer, target] : linksInto(objects, {})) {
        if (CIObject holder = getObject(referrer, false)) {
            if (!holder->isWritable()) return false;
            referrers.emplace_back(std::move(holder), target);
        }
    }

    // One step with the removal, which a listener that commits must not split.
    RemoveTransaction transaction(m_inTransaction);
    for (const auto& [holder, target] : referrers)
        if (holds(holder.get())) holder->giveUpReferences([&](const DBUID& id) { return id == target; });

    for (std::size_t index = 0; index < tops.size(); ++index) {
        const CIObject& top = tops[index];
        if (around) around(index, false);
        // An object that went with one of its referrers is removed already.
        if (holds(top.get())) {
            const std::vector<CIObject> subtree = collectSubtree(*top, transaction);
            for (const CIObject& member : subtree)
                member->clearChildLists();

            m_notifier.suspend();
            for (const CIObject& member : subtree)
                takeOut(*member);
            m_notifier.resume();
            m_notifier.removed(top.get());
        }
        if (around) around(index, true);
    }
    return true;
}

CIObject CIDBImpl::findFixedReferrer(CIIObject* top, const std::function<bool(CIIObject&)>& stays, CIObject* target)
{
    if (target) target->reset();
    if (!holds(top)) return {};
    // Each holder with the first object inside that it refers to.
    std::unordered_map<DBUID, std::pair<CIObject, DBUID>> holders;
    for (const auto& [referrer, referred] : linksInto(std::span(&top, 1), stays))
        if (CIObject holder = getObject(referrer, false); holder && !holder->isWritable()) {
            const CIObject owner = storedOwnerOf(holder);
            holders.emplace((owner ? owner : holder)->getUID(), std::pair(std::move(holder), referred));
        }
    if (holders.empty()) return {};
    const auto found = [&](const std::pair<CIObject, DBUID>& holder) {
        if (target) *target = getObject(holder.second, false);
        return holder.first;
    };
    if (holders.size() < 2) return found(holders.begin()->second);

    // The links come in the order of their ids; the user reads the plan from the top. A damaged file can nest without
    // limit or in a cycle, hence no recursion.
    std::unordered_set<DBUID> seen;
    for (std::vector<CIObject> waiting{getRoot()}; !waiting.empty();) {
        const CIObject object = std::move(waiting.back());
        waiting.pop_back();
        if (!object || !seen.insert(object->getUID()).second) continue;
        if (const auto holder = holders.find(object->getUID()); holder != holders.end()) return found(holder->second);
        for (unsigned list = object->getChildListCount(); list-- > 0;)
            for (unsigned index = object->getChildListSize(list); index-- > 0;)
                waiting.push_back(object->getChildListItem(list, index));
    }
    return found(holders.begin()->second);
}

std::vector<CIDBImpl::OutsideLink> CIDBImpl::linksInto(std::span<CIIObject* const> tops,
                                                       const std::function<bool(CIIObject&)>& stays)
{
    IdSet inside;
    std::vector<CIObject> going;
    const auto isTop = [&](const CIIObject* object) { return std::ranges::find(tops, object) != tops.end(); };
    const auto gather = [&](const CIObject& from) {
        for (std::vector<CIObject> waiting{from}; !waiting.empty();) {
            const CIObject object = std::move(waiting.back());
            waiting.pop_back();
            if (!holds(object.get()) || (stays && !isTop(object.get()) && stays(*object)) ||
                !inside.insert(object->getUIDRef()))
                continue;
            for (unsigned list = object->getChildListCount(); list-- > 0;)
                for (unsigned index = object->getChildListSize(list); index-- > 0;)
                    waiting.push_back(object->getChildListItem(list, index));
            going.push_back(object);
        }
    };
    for (CIIObject* const top : tops)
        gather(top);

    // A referrer that cannot stand without its target goes too, and so whatever refers to it from outside must let go
    // as well. The list grows while it is walked.
    std::vector<OutsideLink> links;
    for (std::size_t next = 0; next < going.size(); ++next) {
        const CIObject object = going[next];
        // The ids come in order, each as often as it refers.
        DBUID previous;
        for (unsigned index = 0, count = object->getReferrerCount(); index < count; ++index) {
            const DBUID referrer = object->getReferrerUID(index);
            if (referrer != previous && !inside.contains(referrer)) {
                links.push_back({referrer, object->getUID()});
                if (const CIObject holder = getObject(referrer, false);
                    holder && holder->cannotStandWithout(object->getUID()))
                    gather(holder);
            }
            previous = referrer;
        }
    }
    return links;
}

// Parents come before their children. A damaged file can nest without limit or in a cycle, hence no recursion.
std::vector<CIObject> CIDBImpl::collectSubtree(CIIObject& top, RemoveTransaction& transaction)
{
    // What refers from one of them to another needs no word: both go, and undo brings each back as it was stored.
    std::vector<std::pair<DBUID, CIObject>> members;
    std::vector<CIObject> waiting{&top};
    while (!waiting.empty()) {
        CIObject object = std::move(waiting.back());
        waiting.pop_back();
        if (!holds(object.get()) || !m_leaving.insert(object->getUIDRef())) continue;
        for (unsigned list = object->getChildListCount(); list-- > 0;)
            for (unsigned index = object->getChildListSize(list); index-- > 0;)
                waiting.push_back(object->getChildListItem(list, index));
        members.emplace_back(object->getUIDRef(), std::move(object));
    }
    std::ranges::sort(members, {}, &std::pair<DBUID, CIObject>::first);

    std::vector<CIObject> subtree;
    subtree.reserve(members.size());
    for (auto& [id, object] : members) {
        object->releaseReferences();
        withdrawFromReferrers(*object, m_leaving);
        object->prepareChange(&transaction);
        transaction.addObject(id);
        subtree.push_back(std::move(object));
    }
    m_leaving.clear();
    return subtree;
}

void CIDBImpl::takeOut(CIIObject& object)
{
    m_removed.tryEmplace(object.getUIDRef(), CIObject(&object));
    m_loaded.erase(object);
    m_notifier.removed(&object);
    object.detach();
}

void CIDBImpl::beginIdMapping()
{
    ++m_batchDepth;
}

void CIDBImpl::endIdMapping()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0) return;

    // Taken out first, because the listener may open the next batch.
    const IdMap newIds = std::exchange(m_batchIds, {});
    const std::vector<CIObject> objects = std::exchange(m_batchObjects, {});
    const bool keptId = std::exchange(m_batchKeptId, false);
    for (const CIObject& object : objects)
        if (holds(object.get())) object->remapReferences(newIds, false);
    // A copy that kept its id, as it does after a cut, is again the target of the references that still hold that id.
    if (const CIObject root = keptId ? getRoot() : CIObject{}) root->remapReferences({}, true);
    // What the copies refer to outside themselves may be gone, or may never have been in this database.
    for (const CIObject& object : objects)
        if (holds(object.get())) object->dropUnresolvedReferences();
    if (newIds.empty()) return;
    for (const CIObject& object : objects)
        if (holds(object.get())) notifyAdded(object.get());
}

void CIDBImpl::addDeferredLink(const DBUID& referrer, const DBUID& target)
{
    m_deferredLinks.push_back({referrer, target});
}

bool CIDBImpl::resolveDeferredLinks()
{
    beginUpdate();
    auto links = std::exchange(m_deferredLinks, {});
    // In the order of their targets, each target is looked up once and takes its referrers in ascending order, which
    // its map of referrers appends.
    std::ranges::sort(links, {},
                      [](const RemoveTransaction::Link& link) { return std::tie(link.target, link.referrer); });
    CIObject target;
    for (std::size_t at = 0; at < links.size(); ++at) {
        // The targets lie all over the table of loaded objects and all over memory, so each is announced in two steps:
        // its entry in the table some links ahead, and the object that the entry names when it is half as far.
        constexpr std::size_t LookAhead = 8;
        if (at + 2 * LookAhead < links.size()) m_loaded.prefetch(links[at + 2 * LookAhead].target);
        if (at + LookAhead < links.size()) m_loaded.prefetchObject(links[at + LookAhead].target);
        if (at == 0 || links[at].target != links[at - 1].target) target = getObject(links[at].target, true);
        if (target) target->addReferrer(links[at].referrer);
    }
    endUpdate();
    return commitChanges({});
}

void CIDBImpl::notifyReferencedObject(CIIObject* from, const DBUID& target)
{
    if (m_leaving.contains(target)) return;
    if (const CIObject object = getObject(target, false)) object->removeReferrer(from->getUID());
}

void CIDBImpl::notifyChange(CIIObject* object, eChangeType change)
{
    if (!m_notifiesChanges) return;

    const CIObject owner = storedOwnerOf(object);
    const auto state = owner ? m_loaded.getState(*owner) : LoadedObjects::State::Absent;
    if (state == LoadedObjects::State::Withdrawn) return;
    // An absent object is still being read, or was refused as a duplicate and must not be stored under its id.
    if (state == LoadedObjects::State::Live) m_loaded.markDirty(*owner);
    if (!m_inTransaction) clearRedo();
    m_notifier.changed(object, change);
}

void CIDBImpl::notifyChildChange(CIIObject* object, eChangeType change)
{
    if (!m_notifiesChanges) return;
    m_notifier.changed(object, change);
    ++m_unstoredChanges;
}

bool CIDBImpl::notifyAdded(CIIObject* object)
{
    if (m_batchDepth == 0)
        m_notifier.added(object);
    else
        m_notifier.countSilently();
    return true;
}

bool CIDBImpl::notifyRemoved(CIIObject* object)
{
    m_notifier.removed(object);
    return true;
}

void CIDBImpl::keepObject(CIIObject* object)
{
    if (object) m_kept.try_emplace(object, object);
}

void CIDBImpl::cacheObject(CIIObject* object)
{
    m_substitutes[object->getUID()] = object;
}

CIObject CIDBImpl::findCachedObject(const DBUID& id) const
{
    const auto found = m_substitutes.find(id);
    return found == m_substitutes.end() ? nullptr : found->second;
}
