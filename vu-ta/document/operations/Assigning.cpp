#include "vu-ta/document/operations/Assigning.h"

#include "planstore/model/Model.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <optional>

namespace {

/// A new assignment, so that no booking of the former resource stays. Without a percentage it has the default one.
void replaceAssignment(const CITask& task, const CIResource& resource, std::optional<unsigned> percentage = {})
{
    if (!task->isWritable()) return;
    task->removeAssignment();
    pointAssignmentAt(task, resource);
    if (const CIResourceAssignment assignment = task->getAssignment(); assignment && percentage)
        assignment->setPercentage(*percentage);
}

/// A leaf below a summary that is assigned to the summary's resource, unless it is that resource's already.
bool takesAssignmentOfSummary(const CITask& child, const CIResource& resource)
{
    return !child->getIsMileStone() && child->tasks().empty() && assignedResourceOf(child) != resource;
}

void assignLeavesOf(const CITask& summary, const CIResource& resource)
{
    for (const CITask& child : summary->tasks())
        if (takesAssignmentOfSummary(child, resource)) replaceAssignment(child, resource);
}

/// Whether assigning the task to the resource would change any assignment. Read-only tasks refuse the change, so
/// that an assignment that reaches only those changes nothing and runs no calculation.
bool wouldAssign(const CITask& task, const CIResource& resource)
{
    if (!resource) return task->isWritable();
    if (task->tasks().empty()) return task->isWritable() && assignedResourceOf(task) != resource;
    for (const CITask& child : task->tasks())
        if (child->isWritable() && takesAssignmentOfSummary(child, resource)) return true;
    return false;
}

void assignLeaf(const CITask& task, const CIResource& resource)
{
    // In the resource view the row is about to leave its place, and the user goes on with the next one.
    DataModel& model = getDatabaseManager()->getDataModel();
    if (const DocumentHost* const frame = getMainFrame(); frame && frame->isResourceViewActive())
        model.rememberNextRow();
    else
        model.rememberRowPosition();

    const CIResourceAssignment former = task->getAssignment();
    replaceAssignment(task, resource, former ? std::optional(former->getPercentage()) : std::nullopt);
}

} // namespace

std::vector<CITask> collectAssignedTasks(const CIResource& resource)
{
    std::vector<CITask> tasks;
    for (const CIResourceAssignment& assignment : referrersOf<CIIResourceAssignment>(resource))
        if (CITask task{assignment->getParent()}; task && assignment->getResource() == resource)
            tasks.push_back(std::move(task));
    return tasks;
}

bool wouldChangeResource(const CIObject& dragged, const CIObject& target)
{
    CIResource wanted{target};
    if (!wanted) wanted = assignedResourceOf(CITask{target});

    const CITask task{dragged};
    CIResource present = assignedResourceOf(task);
    if (task && !present) present = CIResource{task->getParent()};
    return present != wanted;
}

void assignTaskToResource(const CITask& task, const CIResource& resource)
{
    if (!task || task->getIsMileStone() || (resource && task->getParent() == resource)) return;
    if (!wouldAssign(task, resource)) return;

    const ModelChange change;
    getDatabaseManager()->setObjectKey(ObjectKey::LastAssignedResource, resource);
    if (!resource)
        task->removeAssignment();
    else if (!task->tasks().empty())
        assignLeavesOf(task, resource);
    else
        assignLeaf(task, resource);
    // For a caller that reads the dates inside an update of its own.
    calculateProjectTimed();
}

void dropItems(const CITask& task, const CIResource& resource, bool copy)
{
    if (!task || !resource || !resource->isWritable()) return;
    if (!copy && task->getParent() == resource) return;

    const ModelChange change;
    CITask placed = task;
    if (copy)
        placed = resource->addTaskCopy(task);
    else if (!resource->addChild(task.get()))
        return;
    if (!placed) return;
    pointAssignmentAt(placed, resource);
    getDatabaseManager()->getDataModel().setPendingSelection(placed);
}

void pointAssignmentAt(const CITask& task, const CIResource& resource)
{
    if (const CIResourceAssignment assignment = task->createAssignment()) assignment->setResource(resource);
}
