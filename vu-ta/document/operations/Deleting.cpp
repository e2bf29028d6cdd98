/*
 * Deletes tasks and resources. The permission checks and questions come before the ModelChange is
 * opened, so that a refusal there changes nothing. A task's children either go with it or first
 * move up to its parent, and a resource that has assigned tasks is removed only after the user
 * confirms.
 */
#include "vu-ta/document/operations/Deleting.h"

#include "basekit/Text.h"
#include "planstore/model/Model.h"
#include "planstore/model/Refusals.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/win/FocusKeeper.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

/// False when a child was refused; the task must then stay, or that child would go with it.
bool moveChildrenUp(const CITask& task, const CIObject& parent)
{
    const ChildList<CIITask> siblings = taskListOf(parent);
    int position = siblings.indexOf(task);
    // The loop runs over a copy, because addChild() takes the children out of the task's list.
    // They land in front of the task in their order: with A, T, B and the children X and Y of T,
    // the result is A, X, Y, T, B.
    for (const CITask& child : task->tasks().toVector()) {
        if (!parent->addChild(child.get())) return false;
        siblings.move(child, position++);
    }
    return true;
}

bool confirmRemoval(const CIResource& resource, std::size_t assignedTasks)
{
    DocumentHost* const frame = getMainFrame();
    // Without a window nobody can be asked, which counts as a no.
    if (!frame) return false;

    const win::FocusKeeper focus;
    const int answer = frame->showMessage(
        formatText(L"Resource \"%s\" is assigned to %d tasks!\nPress OK to confirm removal of the resource!",
                   resource->getName(), static_cast<int>(assignedTasks)),
        L"Delete Resource?", MB_OKCANCEL | MB_ICONQUESTION);
    return answer == IDOK;
}

} // namespace

bool mayBeDeleted(const CIObject& object)
{
    const CIObject parent = object ? object->getParent() : CIObject{};
    return parent && parent->isWritable() && object->isWritable();
}

bool isHeldByLockedReferrer(const CIObject& object, bool childrenStay)
{
    // Direct child tasks that move up survive the removal, so they are reported as staying. A
    // refusal is also shown to the user here, so this is more than a query.
    const auto stays = [&](CIIObject& candidate) {
        const CIObject parent = candidate.getParent();
        return childrenStay && candidate.getClassType() == eCIObjectType::Task && parent &&
               parent->getUIDRef() == object->getUIDRef();
    };
    const std::wstring why = whyRemovalIsRefused(object, stays);
    if (why.empty()) return false;
    if (DocumentHost* const frame = getMainFrame()) {
        const win::FocusKeeper focus;
        frame->showMessage(why, L"Delete", MB_OK | MB_ICONEXCLAMATION);
    }
    return true;
}

void deleteItems(const CITask& task, bool keepChildren)
{
    if (!mayBeDeleted(task)) return;
    const CIObject parent = task->getParent();
    // Below a resource the wish to keep the children is ignored, and they go with the task.
    const bool childrenStay = keepChildren && !CIResource{parent};
    if (childrenStay && !std::ranges::all_of(task->tasks().toVector(), mayBeDeleted)) return;
    if (isHeldByLockedReferrer(task, childrenStay)) return;

    const win::WaitCursor wait;
    // The position has to be noted while the row still exists.
    getDatabaseManager()->getDataModel().rememberRowPosition();
    const ModelChange change;
    if (childrenStay && !moveChildrenUp(task, parent)) return;
    taskListOf(parent).remove(task);
}

void deleteResourceConfirmed(const CIResource& resource)
{
    const CIResourceRoot resources{mayBeDeleted(resource) ? resource->getParent() : CIObject{}};
    // The locked referrers are checked first, so that nobody is asked to confirm a removal that
    // would then be refused.
    if (!resources || isHeldByLockedReferrer(resource, false)) return;
    const std::vector<CITask> tasks = collectAssignedTasks(resource);
    if (!tasks.empty() && !confirmRemoval(resource, tasks.size())) return;

    getDatabaseManager()->getDataModel().rememberRowPosition();
    const ModelChange change;
    resources->removeResource(resource);
}
