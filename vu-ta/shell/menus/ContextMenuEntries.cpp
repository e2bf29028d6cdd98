/*
 * Builds the context menus as full lists of entries, each with a flag that says whether it fits
 * the current object. getTaskViewMenu and getResourceViewMenu pick a list by the kind of that
 * object, and the conditions come from CommandFacts, CachedTask and the model. The lists still
 * contain unsuitable entries and stray separators; cleanupContextMenu removes them and also
 * applies the caller's test of whether a command is available.
 */
#include "vu-ta/shell/menus/ContextMenuEntries.h"

#include "planstore/model/Model.h"
#include "vu-ta/document/operations/Linking.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/shell/commands/TaskCommands.h"

namespace {

constexpr unsigned FullProgress = 100;

enum class View { Tasks, Resources };

// True for links in both directions: those the task holds itself and those that refer to it. A
// task without dependencies of its own can therefore still offer Edit dependencies, while Remove
// all dependencies looks only at its own.
bool hasDependencies(const CITask& task)
{
    const auto successors = referrersOf<CIIDependency>(task);
    return !task->dependencies().empty() || successors.begin() != successors.end();
}

bool isCheckedOut(const CIItem& item)
{
    return !item->getCheckoutInformation().empty();
}

// Needs a task in facts, since it is dereferenced without a test. From the resource view it is
// reached only for tasks that are not assigned; from the plan view for assigned ones too, so
// entries tied to the plan check inPlan as well.
ContextMenuEntries taskMenu(const CommandFacts& facts, View view)
{
    const CITask& task = facts.task;
    const CachedTask cached{task};
    const bool writable = facts.taskWritable;
    const bool inPlanView = view == View::Tasks;
    const bool inPlan = !cached.isAssigned();
    const bool linkable = writable && inPlan;
    // Child tasks and assignments need a writable, unassigned task that is no milestone;
    // dependencies are offered to milestones too.
    const bool takesWork = linkable && !cached.isMilestone();
    const bool lockable = facts.serverBound && inPlanView && inPlan;
    // Lock and revert exclude each other: locking is offered while the task is not writable,
    // reverting only when it is writable and checked out.
    const bool revertible = lockable && writable && isCheckedOut(task);
    const bool showsHierarchy = facts.parentTasksShown && inPlanView;
    // For moving, the parent must be writable; the task itself need not be.
    const bool movable = showsHierarchy && facts.parentWritable;
    // Progress changes are offered only for a writable task without children; at progress 0 that
    // leaves increasing, at 100 decreasing.
    const bool writableLeaf = writable && !facts.hasChildTasks;

    // An empty pair of braces is a separator. An entry without a condition, such as Copy, is
    // offered by default.
    return {
        {Command::CreateTask, L"Create tas&k\tIns",
         inPlanView && (facts.parentWritable || cached.isMilestone() || cached.hasLinkedObject())},
        {Command::CreateChildTask, L"Create child task\tCtrl+Shift+Ins", takesWork},
        {Command::CreateResource, L"Create resource", !inPlanView && facts.resourceRootWritable},
        {},
        {Command::LockCurrentItem, L"Lock task", lockable && !writable},
        {Command::SendChangesReleaseLocks, L"Send changes (release locks)", isCheckedOut(task)},
        {Command::SendChangesKeepLocks, L"Send changes (keep locks)", isCheckedOut(task)},
        {Command::RevertItemReleaseLock, L"Revert changes (release lock)", revertible},
        {Command::RevertItemKeepLock, L"Revert changes (keep lock)", revertible},
        {},
        {Command::Cut, L"Cu&t\tCtrl+X", writable},
        {Command::Copy, L"&Copy\tCtrl+C"},
        {Command::Paste, L"&Paste\tCtrl+V", writable},
        {Command::Delete, L"Delete\tDel", writable},
        {Command::DeleteWithoutChildren, L"Delete without children\tCtrl+Del", writable && facts.hasChildTasks},
        {},
        {Command::ShowInProjectView, L"Show in project view", !inPlanView && inPlan},
        {},
        {Command::AddDependencyFromHere, L"Add dependency from here\tCtrl+7", linkable},
        {Command::AddDependencyToHere, L"Add dependency to here\tCtrl+8",
         linkable && canLinkTasks(facts.dependencySource, task)},
        {Command::RemoveAllDependencies, L"Remove all dependencies\tCtrl+9", writable && !task->dependencies().empty()},
        {Command::EditDependencies, L"Edit dependencies...", linkable && hasDependencies(task)},
        {},
        {Command::AssignResourcePlaceholder, L"Assign to...", takesWork},
        {Command::RepeatLastAssignment, L"Repeat last assignment\tF9", takesWork && facts.hasLastAssignment},
        {},
        {Command::MoveUp, L"Move up\tCtrl+Shift+Up", movable && cached.canMoveUp()},
        {Command::MoveDown, L"Move down\tCtrl+Shift+Down", movable && cached.canMoveDown()},
        {},
        {Command::Upgrade, L"Upgrade task in hierarchy\tCtrl+U", showsHierarchy && canUpgradeTask(task)},
        {Command::Downgrade, L"Downgrade task in hierarchy\tCtrl+D", showsHierarchy && canDowngradeTask(task)},
        {},
        {Command::DecreaseWork, L"Decrease work\tCtrl+1", writable && cached.canDecreaseWork()},
        {Command::IncreaseWork, L"Increase work\tCtrl+2", writable && cached.canChangeWork()},
        {},
        {Command::MoveEarlier, L"Move earlier \tCtrl+3", writable && cached.canEditStartDate()},
        {Command::MoveLater, L"Move later\tCtrl+4", writable && cached.canEditStartDate()},
        {},
        {Command::DecreaseProgress, L"Decrease progress\tCtrl+5", writableLeaf && task->getProgress() != 0},
        {Command::IncreaseProgress, L"Increase progress\tCtrl+6", writableLeaf && task->getProgress() != FullProgress},
        {},
        {Command::ConvertToResourceTask, L"Convert to resource task\tCtrl+0", canConvertToResourceTask(task)},
        {},
        {Command::SortChildrenByStart, L"Sort children by start date\tCtrl+F12", showsHierarchy && writable},
        {},
        {Command::FilterToCurrentTask, L"Filter to this task", inPlanView && facts.hasChildTasks},
        {Command::ResourceFilterFromUsed, L"Resource filter from used resources", inPlanView},
    };
}

ContextMenuEntries resourceTaskMenu(const CommandFacts& facts)
{
    const CachedTask cached{facts.task};
    const bool writable = facts.taskWritable;
    // Unlike in taskMenu, Cut and Delete also need a writable parent here; Paste and the work and
    // date changes look only at the task.
    return {
        {Command::CreateResource, L"Create resource", facts.resourceRootWritable},
        {},
        {Command::Cut, L"Cu&t\tCtrl+X", writable && facts.parentWritable},
        {Command::Copy, L"&Copy\tCtrl+C"},
        {Command::Paste, L"&Paste\tCtrl+V", writable},
        {Command::Delete, L"Delete\tDel", writable && facts.parentWritable},
        {},
        {Command::DecreaseWork, L"Decrease Work\tCtrl+1", writable && cached.canDecreaseWork()},
        {Command::IncreaseWork, L"Increase work\tCtrl+2", writable && cached.canChangeWork()},
        {},
        {Command::MoveEarlier, L"Move to earlier date\tCtrl+3", writable && cached.canEditStartDate()},
        {Command::MoveLater, L"Move to later date\tCtrl+4", writable && cached.canEditStartDate()},
        {},
        {Command::RemoveAllDependencies, L"Remove all dependencies\tCtrl+9"},
    };
}

ContextMenuEntries resourceMenu(const CommandFacts& facts, const CIResource& resource)
{
    // Two permissions are kept apart: creating, cutting and deleting resources depend on the
    // resource root, while adding a task and pasting depend on the resource itself.
    return {
        {Command::CreateResource, L"Create resource", facts.resourceRootWritable},
        {Command::CreateTask, L"Create resource task", resource->isWritable()},
        {},
        {Command::LockCurrentItem, L"Lock resource", facts.serverBound},
        {Command::SendChangesReleaseLocks, L"Send changes (release locks)", isCheckedOut(resource)},
        {Command::SendChangesKeepLocks, L"Send changes (keep locks)", isCheckedOut(resource)},
        {},
        {Command::Cut, L"Cu&t\tCtrl+X", facts.resourceRootWritable},
        {Command::Copy, L"&Copy\tCtrl+C"},
        {Command::Paste, L"&Paste\tCtrl+V", resource->isWritable()},
        {Command::Delete, L"Delete\tDel", facts.resourceRootWritable},
    };
}

} // namespace

ContextMenuEntries getTaskViewMenu(const CommandFacts& facts)
{
    if (facts.task) return taskMenu(facts, View::Tasks);
    // Reached with no current object and with one that is not a task.
    return {{Command::CreateTask, L"Create task\tIns"}, {}, {Command::Paste, L"&Paste\tCtrl+V"}};
}

ContextMenuEntries getResourceViewMenu(const CommandFacts& facts)
{
    // An assigned task gets the short menu. One that is not assigned gets the same list as in the
    // plan view, with the entries that need that view switched off.
    if (facts.task)
        return CachedTask{facts.task}.isAssigned() ? resourceTaskMenu(facts) : taskMenu(facts, View::Resources);
    if (const CIResource resource{facts.current}) return resourceMenu(facts, resource);
    return {{Command::CreateResource, L"Create resource"}, {}, {Command::Paste, L"&Paste\tCtrl+V"}};
}

ContextMenuEntries cleanupContextMenu(const ContextMenuEntries& entries, const std::function<bool(Command)>& available)
{
    ContextMenuEntries kept;
    const auto endsInItem = [&] { return !kept.empty() && !kept.back().isSeparator(); };
    // For a separator the answer depends on what was kept last; the caller's test is not run for
    // it, nor for an entry that is not offered. Take separator, Copy, separator, separator, an
    // unavailable Paste, separator: the first finds the list empty and is dropped, Copy and the
    // next separator are kept, and the rest are dropped.
    for (const ContextMenuEntry& entry : entries)
        if (entry.isSeparator() ? endsInItem() : entry.offered && available(entry.id)) kept.push_back(entry);
    // One removal is enough, since two separators never follow each other: Copy, separator becomes
    // Copy.
    if (!kept.empty() && !endsInItem()) kept.pop_back();
    return kept;
}
