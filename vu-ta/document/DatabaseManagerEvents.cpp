// The road of every edit: from the database's events through the calculation to the view model.
#include "basekit/DebugMessenger.h"
#include "basekit/ScopedValue.h"
#include "vu-ta/document/ChangeReactions.h"
#include "vu-ta/document/DatabaseManagerImpl.h"
#include "vu-ta/document/DbEventTarget.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/document/operations/Sprints.h"

#include <utility>

namespace {

/// The task whose row shows a change of the object.
CITask taskConcernedBy(const CIObject& object)
{
    // An assignment has no task row of its own, so its parent stands in for it. The handle comes
    // out empty when the object is not a task, which callers must check.
    return CITask{object->getClassType() == eCIObjectType::ResourceAssignment ? object->getParent() : object};
}

bool isLinked(const CITask& task)
{
    // Dependencies are held by the successor, so links that leave this task are found only by
    // searching for those that refer to it.
    const auto successors = referrersOf<CIIDependency>(task);
    return task->getDependencyCount() != 0 || successors.begin() != successors.end();
}

} // namespace

void DatabaseManagerImpl::onObjectChanged(CIIObject* object, eChangeType change)
{
    // Only noted during an undo or redo step, where takeUndoStep uses it to decide whether the
    // arrows must be collected again.
    if (m_collectUndoResults && object->getClassType() == eCIObjectType::Dependency) m_dependenciesChanged = true;
    // The targets hear of the change even while events are suspended or an update is running; only
    // receive makes that distinction.
    for (DbEventTarget* const target : m_eventTargets)
        target->onObjectChanged(object, change);
    receive(object, change);
}

void DatabaseManagerImpl::onObjectRemoved(CIIObject* object)
{
    m_objectsCameOrWent = true;
    // The event stands for a whole subtree, which a deletion has already taken apart and an undo has not.
    const auto isGone = [&](const CIObject& held) {
        return held && (!m_database->containsObject(held.get()) || isAncestorOf(object, held));
    };
    // Handles to what is gone are released before receive, which may update the views at once.
    // Remembered keys with an empty handle stay.
    if (isGone(m_model.getCurrentObject())) m_model.setCurrent({});
    std::erase_if(m_keyObjects, [&](const auto& entry) { return isGone(entry.second); });
    receive(object, eChangeType::ItemDelete);
}

void DatabaseManagerImpl::onObjectAdded(CIIObject* object)
{
    // A new task is shown even if the filter would hide it, and this must be settled before
    // receive can update the rows.
    if (object->getClassType() == eCIObjectType::Task) getTaskFilter().addException(object->getUID());
    receive(object, eChangeType::ItemCreate);
}

void DatabaseManagerImpl::onObjectRestored(CIIObject* object)
{
    m_objectsCameOrWent = true;
    // Kept for showSingleRestoredItem, which selects the item after the step if it is the only one
    // of its class.
    if (m_collectUndoResults && m_suspendCount == 0) m_restoredObjects.emplace_back(object);
}

void DatabaseManagerImpl::receive(CIIObject* object, eChangeType change)
{
    // During an update, which includes the calculation's own writing, a change only marks its row;
    // queuing it would start another round. Otherwise it is dropped while events are suspended, or
    // queued, and outside a bracket handled immediately.
    if (m_inUpdate) {
        m_model.noteChangedObject(object->getUIDRef());
    } else if (m_suspendCount == 0) {
        m_pendingEvents.push_back({object, change, m_isCalculating});
        if (m_updateDepth == 0) updateCalculation(false);
    }
}

void DatabaseManagerImpl::beginModelUpdate(bool keepPosition)
{
    // The depth is counted before the early return, so that nested calls and calls during an
    // update still match their endModelUpdate.
    if (m_updateDepth++ != 0 || m_inUpdate) return;
    if (keepPosition && !m_model.hasPendingSelection()) m_model.rememberRowPosition();
}

void DatabaseManagerImpl::endModelUpdate(bool noCalculation)
{
    // An end without a beginning is ignored, so the depth cannot wrap below zero. From depth 2 the
    // first end leaves 1 and returns; the second reaches 0 and goes on.
    if (m_updateDepth == 0 || --m_updateDepth != 0 || m_inUpdate) return;
    if (!m_pendingEvents.empty() || m_model.getUpdateFlags() != eModelUpdate::None)
        updateCalculation(noCalculation);
    else
        m_model.clearPendingSelection();
}

void DatabaseManagerImpl::runCalculation(const std::function<void()>& calculation)
{
    {
        // The raised depth makes receive queue what the calculation writes, and m_isCalculating
        // marks those events as results. Both must be back to their old values before the test
        // below, hence the inner block.
        const ScopedValue depth{m_updateDepth, m_updateDepth + 1};
        const ScopedValue calculating{m_isCalculating, true};
        calculation();
    }
    // Inside an outer bracket the events stay queued until that one ends.
    if (m_updateDepth == 0 && !m_inUpdate && !m_pendingEvents.empty()) updateCalculation(false);
}

bool DatabaseManagerImpl::resumeEvents()
{
    return m_suspendCount > 0 && --m_suspendCount == 0;
}

void DatabaseManagerImpl::updateCalculation(bool noCalculation)
{
    // Set before anything else, since aligning sprints and calculating change objects and so come
    // back through receive.
    const ScopedValue updating{m_inUpdate, true};
    const std::vector<PendingEvent> events = std::exchange(m_pendingEvents, {});

    // Runs even with noCalculation, so sprints are still aligned and edited tasks still kept
    // shown. Rows are marked after the calculation and drawn last, from its results.
    const unsigned reactions = reactTo(events);
    if (!noCalculation) calculate(reactions);
    for (const PendingEvent& event : events) {
        m_model.noteChangedObject(event.object->getUIDRef());
        m_model.addUpdateFlags(reactionTo(event.change).updateFlags);
        markRelatedRows(event);
    }
    m_model.smartUpdate();
}

unsigned DatabaseManagerImpl::reactTo(const std::vector<PendingEvent>& events)
{
    unsigned reactions = Reaction::None;
    CITask movedSprint;
    for (const PendingEvent& event : events) {
        // Results must not ask for the calculation that produced them, nor exempt their tasks from
        // the filter.
        if (event.isResult) continue;
        const ChangeReaction reaction = reactionTo(event.change);
        reactions |= reaction.reactions;

        const CITask task = taskConcernedBy(event.object);
        if (!task) continue;
        if (reaction.keepsTaskShown) getTaskFilter().addException(task->getUID());
        // If several sprints moved in one update, the last one is handed on; if none did, the
        // handle is empty.
        if ((reaction.reactions & Reaction::AlignSprints) && task->getType() == eTaskType::Sprint) movedSprint = task;
    }
    alignSprints(movedSprint);
    return reactions;
}

void DatabaseManagerImpl::calculate(unsigned reactions)
{
    // Availabilities are reloaded before the calculation that relies on them. With reactions 1 | 4
    // = 5 the full calculation runs and the lighter refresh is left out.
    if (reactions & Reaction::ReloadAvailabilities) getProjectCalculation().reloadAvailabilities();
    if (reactions & (Reaction::ReloadAvailabilities | Reaction::Calculate)) {
        BaseKit::DebugMessenger::getInstance().writeMessage(L"Update calculation");
        calculateProjectTimed();
    } else if (reactions & Reaction::UpdateValues) {
        refreshCalculatedValues();
    }
}

void DatabaseManagerImpl::markRelatedRows(const PendingEvent& event)
{
    const auto mark = [this](const CIObject& object) {
        if (object) m_model.noteChangedObject(object->getUIDRef());
    };
    // A dependency shows at both its ends, so the rows of predecessor and successor are marked.
    if (const CIDependency link{event.object}) {
        mark(link->getPredecessor());
        mark(link->getParent());
    }

    switch (event.change) {
    case eChangeType::TaskStartTime:
    case eChangeType::TaskCalculatedStartTime:
    case eChangeType::TaskCalculatedEndTime: markMovedTask(CITask{event.object}); break;
    case eChangeType::ResourceAssignmentAllocations:
        if (const CIResourceAssignment assignment{event.object}) mark(assignment->getResource());
        break;
    case eChangeType::TaskDependency: m_model.addChangeFlags(eViewUpdate::DependenciesChanged); break;
    default: break;
    }
}

void DatabaseManagerImpl::markMovedTask(const CITask& task)
{
    m_model.addUpdateFlags(eModelUpdate::ResourceRows);
    // Once for a calculation that moves 100,000 tasks, and not for each of them.
    if (!hasAny(m_model.getChangeFlags(), eViewUpdate::DependenciesChanged) && isLinked(task))
        m_model.addChangeFlags(eViewUpdate::DependenciesChanged);
    // Only a task that lies directly below a resource marks that resource's row too.
    if (const CIResource owner{task->getParent()}) {
        m_model.noteChangedObject(owner->getUIDRef());
        m_model.addChangeFlags(eViewUpdate::CurrentTaskChanged);
    }
}
