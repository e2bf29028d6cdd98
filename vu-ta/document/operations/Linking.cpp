/*
 * Judges whether one task dropped on another may change the dependency between them, and carries
 * out the drop. The drop tries its cases in order: a link in the wanted direction takes a new
 * strength, an opposite one is removed, and only then is a new one made.
 */
#include "vu-ta/document/operations/Linking.h"

#include "planstore/model/Model.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/tasks/TaskQueries.h"

namespace {

bool isStrongLinkWanted()
{
    const DocumentHost* const frame = getMainFrame();
    return frame && frame->isShiftDown();
}

bool isUnderResource(const CITask& task)
{
    return static_cast<bool>(CIResource{task->getParent()});
}

} // namespace

bool canLinkTasks(const CITask& predecessor, const CITask& successor)
{
    if (!predecessor || !successor || !successor->isWritable() || predecessor == successor) return false;
    // Between a task and its ancestor no new link may arise, so a drop is offered only where one
    // exists: here the drop removes the predecessor's link, in the next case it sets the strength
    // of the successor's.
    if (isAncestorOf(successor, predecessor)) return static_cast<bool>(findDependencyOn(predecessor, successor));
    if (isAncestorOf(predecessor, successor)) return static_cast<bool>(findDependencyOn(successor, predecessor));
    return !isUnderResource(predecessor) && !isUnderResource(successor);
}

void linkDraggedItems(const CITask& predecessor, const CITask& successor)
{
    if (!predecessor || !successor || predecessor == successor) return;

    const ModelChange change;
    if (const CIDependency existing = findDependencyOn(successor, predecessor)) {
        existing->setStrong(isStrongLinkWanted());
    } else if (const CIDependency reverse = findDependencyOn(predecessor, successor)) {
        predecessor->removeDependency(reverse);
    } else if (!isAncestorOf(predecessor, successor) && !isAncestorOf(successor, predecessor)) {
        const CIDependency link = successor->createDependency();
        if (!link) return;
        link->setPredecessor(predecessor);
        link->setStrong(isStrongLinkWanted());
    }
}
