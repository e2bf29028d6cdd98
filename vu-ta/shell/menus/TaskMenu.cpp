/*
 * Builds the rows of the Task menu, which assign, move, change, link and convert the current task.
 * Most actions go to shell.tasks, and the rules decide from CommandFacts whether a row is enabled.
 * Many rules need a fact about write access together with a question to CachedTask, so two
 * factories turn a pointer to a CachedTask method into a complete rule. Other rules call the
 * functions of the document operations, such as canLinkTasks, directly.
 */
#include "vu-ta/document/operations/Linking.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/shell/menus/Menus.h"

namespace {

using TaskRule = bool (CachedTask::*)() const;

// For changes to the task itself, such as its work, dates or progress. Passing
// &CachedTask::canDecreaseWork gives a rule that is true only if the task is writable and its work
// can be decreased.
CommandRule writableAnd(TaskRule rule)
{
    // The pointer is captured by value, as the rule is called long after this function has
    // returned. The write access is tested first, so no CachedTask is made for a task that can't
    // be changed anyway.
    return [rule](const CommandFacts& f) { return f.taskWritable && (CachedTask{f.task}.*rule)(); };
}

// For moves among the siblings. They change the order below the parent, so this asks for write
// access to the parent and not to the task: a read-only task under a writable parent can still be
// moved.
CommandRule movableAnd(TaskRule rule)
{
    return [rule](const CommandFacts& f) {
        // The cheap facts come first and end the test early. Without parentTasksShown a move is
        // refused, whatever the access rights are.
        return f.parentTasksShown && f.parentWritable && (CachedTask{f.task}.*rule)();
    };
}

// True for a task that is not an assigned one; both dependency commands start from this rule.
bool isPlanTask(const CommandFacts& f)
{
    // isTask has to be tested first, because f.task is handed to CachedTask only when the current
    // object is a task.
    return f.isTask && !CachedTask{f.task}.isAssigned();
}

// Both F9 and Shift+F9 lead to the same row, so the key alone does not tell them apart. The Shift
// state is asked from the host when the command runs: with Shift the menu of recent resources
// opens, without it the last assignment is repeated at once.
void repeatAssignment(Shell& shell)
{
    if (shell.host.isShiftDown())
        shell.contextMenus.trackRepeatAssignMenu();
    else
        shell.tasks.onRepeatAssignment();
}

} // namespace

// Not all actions belong to shell.tasks. Moving the unscheduled tasks concerns the whole project
// and goes to shell.project, and EditDependencies goes to the context menus, which know where the
// last menu opened.
CommandRows taskMenu(Shell& shell)
{
    // RemoveAllDependencies dereferences f.task, so taskWritable must stay in front of it as the
    // guard. In AddDependencyToHere the remembered source is the first argument of canLinkTasks
    // and the current task the second; swapping them would ask about the link in the other
    // direction. Upgrade and Downgrade test no write access here and leave everything but
    // parentTasksShown to their can functions. Both date commands share canEditStartDate, while
    // work and progress have separate rules for decreasing and increasing.
    return {
        {.id = Command::RepeatLastAssignment,
         .menuText = L"Repeat last assignment\tF9",
         .prompt = L"Repeats the last assignment (assign again to same resource)",
         .tooltip = L"Repeat last assignment",
         .keys = {VK_F9, Shift + VK_F9},
         .run = [&] { repeatAssignment(shell); },
         .enabled = [](const CommandFacts& f) { return f.hasLastAssignment && f.taskWritable; }},
        {.id = Command::Unassign, .run = [&] { shell.tasks.onUnassign(); }, .enabled = &CommandFacts::isTask},
        Separator,
        {.id = Command::MoveUp,
         .menuText = L"Move up\tCtrl+Shift+Up",
         .prompt = L"Move the task up on same level",
         .tooltip = L"Move up ",
         .keys = {Ctrl + Shift + VK_UP},
         .run = [&] { shell.tasks.onMoveUp(); },
         .enabled = movableAnd(&CachedTask::canMoveUp)},
        {.id = Command::MoveDown,
         .menuText = L"Move down\tCtrl+Shift+Down",
         .prompt = L"Move the task down on same level",
         .tooltip = L"Move down",
         .keys = {Ctrl + Shift + VK_DOWN},
         .run = [&] { shell.tasks.onMoveDown(); },
         .enabled = movableAnd(&CachedTask::canMoveDown)},
        {.id = Command::Upgrade,
         .menuText = L"Upgrade task in hierarchy\tCtrl+U",
         .prompt = L"Upgrade task in hierarchy",
         .tooltip = L"Upgrade (Ctrl+U)",
         .keys = {Ctrl + 'U'},
         .run = [&] { shell.tasks.onUpgradeTask(); },
         .enabled = [](const CommandFacts& f) { return f.parentTasksShown && canUpgradeTask(f.task); }},
        {.id = Command::Downgrade,
         .menuText = L"Downgrade task in hierarchy\tCtrl+D",
         .prompt = L"Downgrade task in hierarchy",
         .tooltip = L"Downgrade (Ctrl+D)",
         .keys = {Ctrl + 'D'},
         .run = [&] { shell.tasks.onDowngradeTask(); },
         .enabled = [](const CommandFacts& f) { return f.parentTasksShown && canDowngradeTask(f.task); }},
        Separator,
        {.id = Command::DecreaseWork,
         .menuText = L"Decrease work\tCtrl+1",
         .prompt = L"Decrease the work for the selected task",
         .tooltip = L"Decrease work (Ctrl+1)",
         .keys = {Ctrl + '1'},
         .run = [&] { shell.tasks.onDecreaseWork(); },
         .enabled = writableAnd(&CachedTask::canDecreaseWork)},
        {.id = Command::IncreaseWork,
         .menuText = L"Increase work\tCtrl+2",
         .prompt = L"Increase the work for the selected task",
         .tooltip = L"Increase work (Ctrl+2)",
         .keys = {Ctrl + '2'},
         .run = [&] { shell.tasks.onIncreaseWork(); },
         .enabled = writableAnd(&CachedTask::canChangeWork)},
        {.id = Command::MoveEarlier,
         .menuText = L"Move to earlier date\tCtrl+3",
         .prompt = L"Move task to an earlier date",
         .tooltip = L"Mover to earlier date (Ctrl+3)",
         .keys = {Ctrl + '3'},
         .run = [&] { shell.tasks.onMoveEarlier(); },
         .enabled = writableAnd(&CachedTask::canEditStartDate)},
        {.id = Command::MoveLater,
         .menuText = L"Move to later date\tCtrl+4",
         .prompt = L"Move task to a later date",
         .tooltip = L"Mover to later date (Ctrl+4)",
         .keys = {Ctrl + '4'},
         .run = [&] { shell.tasks.onMoveLater(); },
         .enabled = writableAnd(&CachedTask::canEditStartDate)},
        {.id = Command::DecreaseProgress,
         .menuText = L"Decrease progress\tCtrl+5",
         .prompt = L"Decrease the progress of the selected task",
         .tooltip = L"Decrease progress (Ctrl+5)",
         .keys = {Ctrl + '5'},
         .run = [&] { shell.tasks.onDecreaseProgress(); },
         .enabled = writableAnd(&CachedTask::canDecreaseProgress)},
        {.id = Command::IncreaseProgress,
         .menuText = L"Increase progress\tCtrl+6",
         .prompt = L"Increase the progress of the selected task",
         .tooltip = L"Increase progress (Ctrl+6)",
         .keys = {Ctrl + '6'},
         .run = [&] { shell.tasks.onIncreaseProgress(); },
         .enabled = writableAnd(&CachedTask::canIncreaseProgress)},
        Separator,
        {.id = Command::AddDependencyFromHere,
         .menuText = L"Add dependency from here\tCtrl+7",
         .prompt = L"Add dependency from here",
         .tooltip = L"Add dependency from here (Ctrl+7)",
         .keys = {Ctrl + '7', Ctrl + Shift + '7'},
         .run = [&] { shell.tasks.onAddDependencyFromHere(); },
         .enabled = isPlanTask},
        {.id = Command::AddDependencyToHere,
         .menuText = L"Add dependency to here\tCtrl+8",
         .prompt = L"Add dependency to here",
         .tooltip = L"Add dependency to here (Ctrl+8)",
         .keys = {Ctrl + '8', Ctrl + Shift + '8'},
         .run = [&] { shell.tasks.onAddDependencyToHere(); },
         .enabled = [](const CommandFacts& f) { return isPlanTask(f) && canLinkTasks(f.dependencySource, f.task); }},
        {.id = Command::RemoveAllDependencies,
         .menuText = L"Remove all dependencies\tCtrl+9",
         .prompt = L"Removes all dependencies",
         .tooltip = L"Remove all dependencies (Ctrl+9)",
         .keys = {Ctrl + '9'},
         .run = [&] { shell.tasks.onRemoveAllDependencies(); },
         .enabled = [](const CommandFacts& f) { return f.taskWritable && !f.task->dependencies().empty(); }},
        {.id = Command::EditDependencies, .run = [&] { shell.contextMenus.editDependencies(); }},
        Separator,
        {.id = Command::ConvertToResourceTask,
         .menuText = L"Convert to resource task\tCtrl+0",
         .prompt = L"Converts the current task to a resource task",
         .tooltip = L"Convert to resource task (Ctrl+0)",
         .keys = {Ctrl + '0'},
         .run = [&] { shell.tasks.onConvertToResourceTask(); },
         .enabled = [](const CommandFacts& f) { return canConvertToResourceTask(f.task); }},
        {.id = Command::MoveUnscheduledToToday,
         .menuText = L"Move unscheduled tasks to today\tF11",
         .prompt = L"Moves all unscheduled tasks to today",
         .tooltip = L"Move unscheduled tasks to today",
         .keys = {VK_F11},
         .run = [&] { shell.project.onMoveUnscheduledTasks(); },
         .enabled = &CommandFacts::open},
        {.id = Command::SortChildrenByStart,
         .menuText = L"Sort children by start date\tCtrl+F12",
         .prompt = L"Sorts all children (or the children of the parent task) by start date",
         .tooltip = L"Sort children by start date",
         .keys = {Ctrl + VK_F12},
         .run = [&] { shell.tasks.onSortChildren(); },
         .enabled = [](const CommandFacts& f) { return f.parentTasksShown && f.isTask; }},
    };
}
