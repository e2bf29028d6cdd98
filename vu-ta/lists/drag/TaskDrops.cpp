/*
 * Checks and performs the drop of a task on a row. Among the resources the row is first reduced to
 * a resource, which the task is then moved or assigned to; among the tasks it is moved to the
 * target task, and a drop on no task does nothing.
 */
#include "vu-ta/lists/drag/TaskDrops.h"

#include "planstore/model/Model.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/operations/Moving.h"
#include "vu-ta/document/tasks/TaskQueries.h"

namespace {

// A resource's row stands for itself. A task's row stands for the resource that it lies under or,
// failing that, the one assigned to it.
CIResource resourceOfRow(const CIItem& item)
{
    const CITask task{item};
    if (!task) return CIResource{item};
    const CIResource owner{task->getParent()};
    return owner ? owner : assignedResourceOf(task);
}

void dropOnResource(const CITask& task, const CIResource& resource, bool copy)
{
    // A resource's own task goes to another resource; dropped where there is none, it loses its booking.
    if (resource && CIResource{task->getParent()})
        dropItems(task, resource, copy);
    else
        assignTaskToResource(task, resource);
}

} // namespace

bool canDropTask(RowSide side, const CITask& task, const CIItem& target)
{
    const CIObject parent = target ? target->getParent() : CIObject{};
    // An empty target has no parent and passes this test.
    if (parent && !parent->isWritable()) return false;
    if (side == RowSide::Resources && !wouldChangeResource(task, target)) return false;
    return !isAncestor(target, task);
}

void dropTask(RowSide side, CITask task, const CIItem& target, bool copy)
{
    const CITask targetTask{target};
    if (!task || task == targetTask) return;
    if (side == RowSide::Resources)
        dropOnResource(task, resourceOfRow(target), copy);
    else if (targetTask)
        moveItemTo(task, targetTask, copy);
}
