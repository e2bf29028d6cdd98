/*
 * Takes one snapshot of the project and its current object, so that command rules can be judged
 * without asking the session or the manager again. The current object is tried as a task and as a
 * resource, and the task, child and expansion facts follow from those two conversions. Both an
 * open session and a root are needed; otherwise the default facts are returned, with every flag
 * false.
 */
#include "vu-ta/shell/menus/CommandFacts.h"

#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/document/viewmodel/TaskFilter.h"
#include "vu-ta/shell/project/ProjectSession.h"

namespace {

bool isWritableItem(const CIObject& object)
{
    // The conversion comes first, so an object that is no item counts as not writable and
    // isWritable is not called on it.
    return CIItem{object} && object->isWritable();
}

} // namespace

CommandFacts gatherCommandFacts(const ProjectSession& session, DatabaseManager& manager)
{
    const CIRoot root = manager.getRoot();
    if (!session.isOpen() || !root) return {};

    const CIObject current = manager.getCurrentObject();
    const CITask task{current};
    const CIResource resource{current};
    const bool hasChildren = (task && task->getTaskCount() != 0) || (resource && !resource->tasks().empty());
    // Expansion is asked only for an object with children. A leaf is therefore neither expandable
    // nor collapsible, and with children exactly one of the two holds.
    const bool expanded = hasChildren && manager.getDataModel().isExpanded(current);
    const bool projectRootWritable = isWritableItem(root->getProjectRoot());
    // With a project open but nothing current, currentWritable is true while taskWritable and
    // parentWritable are false.
    return {.open = true,
            .untitled = session.untitled,
            .readOnly = session.readOnly,
            .modified = session.database->isModified(),
            .canUndo = session.database->getUndoCount() != 0,
            .canRedo = session.database->getRedoCount() != 0,

            .serverBound = session.serverBound,
            .hasLockedItems = !session.lockedItems.empty(),
            .hasProjectRoot = static_cast<bool>(root->getProjectRoot()),
            .projectRootWritable = projectRootWritable,
            .resourceRootWritable = isWritableItem(root->getResourceRoot()),

            .current = current,
            .task = task,
            .isTask = static_cast<bool>(task),
            .isTaskOrResource = task || CIResource{current},
            .hasChildTasks = task && task->getTaskCount() != 0,
            .taskWritable = task && task->isWritable(),
            .currentWritable = !current || current->isWritable(),
            .parentWritable = current && isWritableItem(current->getParent()),
            .emptyWritableProject = projectRootWritable && !current,
            .parentTasksShown = manager.getTaskFilter().getShowParentTasks(),
            .taskFilterSet = !manager.getTaskFilter().getRootTaskId().isNull(),
            .expandable = hasChildren && !expanded,
            .collapsible = expanded,

            .hasLastAssignment = manager.hasObjectKey(ObjectKey::LastAssignedResource),
            .dependencySource = CITask{manager.getObjectByKey(ObjectKey::DependencySource)}};
}
