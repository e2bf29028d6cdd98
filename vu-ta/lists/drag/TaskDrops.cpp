#include "vu-ta/lists/drag/TaskDrops.h"

#include "planstore/model/Model.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/operations/Moving.h"
#include "vu-ta/document/tasks/TaskQueries.h"

namespace {

CIResource resourceOfRow(const CIItem& item)
{
    const CITask task{item};
    if (!task) return CIResource{item};
    const CIResource owner{task->getParent()};
    return owner ? owner : assignedResourceOf(task);
}

void dropOnResource(const CITask& task, const CIResource& resource, bool copy)
{
    // A resource's own task cannot be left without a resource: it would stay where it is and book nothing.
    if (!CIResource{task->getParent()})
        assignTaskToResource(task, resource);
    else if (resource)
        dropItems(task, resource, copy);
}

} // namespace

bool canDropTask(RowSide side, const CITask& task, const CIItem& target)
{
    const CIObject parent = target ? target->getParent() : CIObject{};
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
