/*
 * Changes the current task: its place in the tree, its assignment, work, progress and
 * dependencies. Apart from the two assignment commands, the handlers pass a function to
 * editCurrentTask, which fetches the task and runs the function within a ModelChange;
 * editCurrentTaskIf puts a CachedTask rule in front. Upgrading, downgrading and converting check
 * their public can... function again before they touch anything. Adding a dependency takes two
 * commands, between which the manager keeps the source under an object key.
 */
#include "vu-ta/shell/commands/TaskCommands.h"

#include "planstore/model/Model.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/operations/Linking.h"
#include "vu-ta/document/operations/Moving.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double WorkStepDays = 1;
constexpr unsigned ProgressStep = 5;
constexpr unsigned FullProgress = 100;

bool canReparent(const CITask& task, const CIObject& newParent)
{
    // Moving a task changes the lists of both parents, so both have to be writable along with the
    // task. A missing parent on either side gives false.
    const CIObject parent = task->getParent();
    return parent && newParent && task->isWritable() && parent->isWritable() && newParent->isWritable();
}

CITask previousSibling(const CITask& task)
{
    const ChildList<CIITask> siblings = taskListOf(task->getParent());
    const int index = siblings.indexOf(task);
    // The first task has no previous one, and an index of -1 means not found; both give an empty
    // task.
    return index > 0 ? siblings.at(index - 1) : CITask{};
}

void sortByStartTime(const ChildList<CIITask>& list)
{
    std::vector<CITask> tasks = list.toVector();
    // Sorts a copy and keeps the order of tasks that start at the same time.
    std::ranges::stable_sort(tasks, {}, [](const CITask& task) { return task->getStartTime(); });
    // Positions before the current one are already final, and a task in its place is not moved, so
    // a sorted list stays untouched. With starts 3, 5, 1 a single move of the last task to the
    // front is enough.
    for (unsigned position = 0; position < tasks.size(); ++position)
        if (list.at(position) != tasks[position]) list.move(tasks[position], position);
}

} // namespace

bool canUpgradeTask(const CITask& task)
{
    // canUpgrade() has to come first: the parent's parent is fetched through a pointer only after
    // it has agreed.
    return CachedTask{task}.canUpgrade() && canReparent(task, task->getParent()->getParent());
}

bool canDowngradeTask(const CITask& task)
{
    return CachedTask{task}.canDowngrade() && canReparent(task, previousSibling(task));
}

bool canConvertToResourceTask(const CITask& task)
{
    // canReparent refuses a missing resource, so onConvertToResourceTask may use the assigned one
    // without a test of its own.
    return task && task->tasks().empty() && !CachedTask{task}.isAssigned() &&
           canReparent(task, assignedResourceOf(task));
}

void TaskCommands::onRepeatAssignment()
{
    const CITask task = takeCurrentTask();
    if (m_manager.hasObjectKey(ObjectKey::LastAssignedResource))
        assignTaskToResource(task, CIResource{m_manager.getObjectByKey(ObjectKey::LastAssignedResource)});
}

void TaskCommands::onUnassign()
{
    // An empty resource stands for no assignment.
    assignTaskToResource(takeCurrentTask(), {});
}

void TaskCommands::onMoveUp()
{
    editCurrentTask(moveTaskUp);
}

void TaskCommands::onMoveDown()
{
    editCurrentTask(moveTaskDown);
}

void TaskCommands::onUpgradeTask()
{
    editCurrentTask([](const CITask& task) {
        if (!canUpgradeTask(task)) return;
        const CITask parent{task->getParent()};
        const ChildList<CIITask> level = taskListOf(parent->getParent());
        const int index = level.indexOf(parent);
        // Adding takes the task into the list of its former parent, and the move then puts it
        // directly behind that parent: with the parent at 2, the task goes to 3.
        if (index >= 0 && level.add(task)) level.move(task, index + 1);
    });
}

void TaskCommands::onDowngradeTask()
{
    editCurrentTask([this](const CITask& task) {
        if (!canDowngradeTask(task)) return;
        const CITask parent = previousSibling(task);
        // Asked before anything is changed, so that declining leaves both tasks as they were.
        if (parent->hasAssignment() && !m_host.showWarning(Warning::DowngradeIntoAssignedTask)) return;
        if (!parent->tasks().add(task)) return;
        // Dropped only after the task was added, so a failed add does not cost the parent its
        // assignment.
        parent->removeAssignment();
        m_manager.getDataModel().expandItem(parent, false);
    });
}

void TaskCommands::onSortChildren()
{
    editCurrentTask([](const CITask& task) {
        // A task with children sorts those; one without sorts the list that it is in itself,
        // unless it is assigned.
        if (!task->tasks().empty())
            sortByStartTime(task->tasks());
        else if (!CachedTask{task}.isAssigned())
            sortByStartTime(taskListOf(task->getParent()));
    });
}

void TaskCommands::onConvertToResourceTask()
{
    editCurrentTask([](const CITask& task) {
        if (!canConvertToResourceTask(task) || !assignedResourceOf(task)->tasks().add(task)) return;
        task->setScheduleType(eScheduleType::FixedStart);
        task->setAllocationType(eAllocationType::FixedDays);
        task->removeAllDependencies();
    });
}

void TaskCommands::onDecreaseWork()
{
    // Work stops at zero: half a day becomes 0, not -0.5.
    editCurrentTaskIf(&CachedTask::canDecreaseWork,
                      [](const CITask& task) { task->setWork(std::max(task->getWork() - WorkStepDays, 0.0)); });
}

void TaskCommands::onIncreaseWork()
{
    editCurrentTaskIf(&CachedTask::canChangeWork,
                      [](const CITask& task) { task->setWork(task->getWork() + WorkStepDays); });
}

void TaskCommands::onMoveEarlier()
{
    editCurrentTask(moveTaskEarlier);
}

void TaskCommands::onMoveLater()
{
    editCurrentTask(moveTaskLater);
}

void TaskCommands::onDecreaseProgress()
{
    editCurrentTaskIf(&CachedTask::canDecreaseProgress, [](const CITask& task) {
        // Raised to the step before subtracting, because the unsigned value would wrap around
        // below zero: 12 becomes 7, and 3 becomes 0.
        task->setProgress(std::max(task->getProgress(), ProgressStep) - ProgressStep);
    });
}

void TaskCommands::onIncreaseProgress()
{
    editCurrentTaskIf(&CachedTask::canIncreaseProgress, [](const CITask& task) {
        // Capped after adding: 98 becomes 100, not 103.
        task->setProgress(std::min(task->getProgress() + ProgressStep, FullProgress));
    });
}

void TaskCommands::onAddDependencyFromHere()
{
    editCurrentTask([this](const CITask& task) {
        if (!CachedTask{task}.isAssigned()) m_manager.setObjectKey(ObjectKey::DependencySource, task);
    });
}

void TaskCommands::onAddDependencyToHere()
{
    editCurrentTask([this](const CITask& task) {
        // Returning here keeps the source, so that another target can still be chosen. Past this
        // point it is removed even if no link was made.
        if (CachedTask{task}.isAssigned()) return;
        if (const CITask source{m_manager.getObjectByKey(ObjectKey::DependencySource)}) linkDraggedItems(source, task);
        m_manager.removeObjectKey(ObjectKey::DependencySource);
    });
}

void TaskCommands::onRemoveAllDependencies()
{
    editCurrentTask([](const CITask& task) { task->removeAllDependencies(); });
}

CITask TaskCommands::takeCurrentTask() const
{
    finishInplaceEdit();
    // Read after the in-place edit has ended. Empty when the current object is not a task.
    return CITask{m_manager.getCurrentObject()};
}

void TaskCommands::editCurrentTask(const Edit& edit)
{
    const CITask task = takeCurrentTask();
    if (!task) return;

    const ModelChange change;
    // Selection and filter exception are set before the edit runs, and they remain even if the
    // edit then decides to do nothing.
    m_manager.getDataModel().setPendingSelection(task);
    // The edit may make the filter hide it, as finishing it does.
    m_manager.getTaskFilter().addException(task->getUID());
    edit(task);
}

void TaskCommands::editCurrentTaskIf(bool (CachedTask::*allowed)() const, const Edit& edit)
{
    editCurrentTask([&](const CITask& task) {
        // Tested inside the edit, so that the rule sees the task as it is after the in-place edit
        // was finished.
        if ((CachedTask{task}.*allowed)()) edit(task);
    });
}
