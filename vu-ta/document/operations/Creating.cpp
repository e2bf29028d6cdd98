/*
 * Creates tasks and resources, and adds the roots a project lacks. The creating functions open one
 * ModelChange around the creation and the setting of the defaults, and leave the new object to the
 * data model as the pending selection. insertNewTask() picks its place from the current object and
 * takes the configured defaults, while createNewTask() sets fixed values and assigns the resource.
 */
#include "vu-ta/document/operations/Creating.h"

#include "basekit/Calendar.h"
#include "planstore/model/Model.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <algorithm>

namespace {

constexpr std::wstring_view NewTaskName = L"<new task>";
constexpr std::wstring_view NewResourceName = L"<New resource>";

void selectAfterUpdate(const CIObject& object)
{
    getDatabaseManager()->getDataModel().setPendingSelection(object);
}

/// In a shared project the user may hold a task but not its parent; new tasks then go inside it.
bool takesNewTaskItself(const CITask& current)
{
    const CIObject parent = current ? current->getParent() : CIObject{};
    return parent && !parent->isWritable() && current->isWritable() && !current->hasAssignment() &&
           !current->getIsMileStone();
}

CITask createTaskAfter(const CITask& sibling, const CIObject& parent)
{
    const ChildList<CIITask> tasks = taskListOf(parent);
    CITask task = tasks.create();
    // The sibling counts only if it is in this list. With A and B there and A as the sibling, the
    // new task moves to index 1, between them; otherwise it stays where it was created.
    if (const int index = tasks.indexOf(sibling); task && index >= 0) tasks.move(task, index + 1);
    return task;
}

void applyDefaults(const CITask& task, const DatabaseDefaults& defaults)
{
    // The stored defaults are plain configuration values, so one outside the enumeration is
    // brought to the nearest end of its range.
    task->setAllocationType(std::clamp(eAllocationType{defaults.taskDefaultAllocationType}, eAllocationType::None,
                                       eAllocationType::FixedDuration));
    task->setScheduleType(
        std::clamp(eScheduleType{defaults.taskDefaultScheduleType}, eScheduleType::Dynamic, eScheduleType::FixedStart));
    task->setWork(defaults.taskDefaultWork);
    task->setName(NewTaskName);
    task->setStartTime(Calendar::today() * MinutesPerDay);
}

} // namespace

CIResource createNewResource()
{
    const CIRoot root = getDatabaseManager()->getRoot();
    const CIResourceRoot resources = root ? root->getResourceRoot() : CIResourceRoot{};
    if (!resources) return {};

    const ModelChange change;
    if (DocumentHost* const frame = getMainFrame()) frame->activateResourceView();
    CIResource resource = resources->createResource();
    if (!resource) return {};
    resource->setName(NewResourceName);
    // The filter could otherwise hide the row that is about to be selected and edited.
    getTaskFilter().setResourceFilterEnabled(false);
    selectAfterUpdate(resource);
    // Posted rather than called, so that editing starts only after this function has returned and
    // its bracket is closed.
    getMainWindow().post(FrameEditItemMessage);
    return resource;
}

CITask createNewTask(const CIResource& resource)
{
    const ModelChange change;
    CITask task = taskListOf(resource).create();
    if (!task) return {};

    const unsigned start = Calendar::today() * MinutesPerDay;
    task->setWork(1);
    task->setStartTime(start);
    task->setEndTime(start + MinutesPerDay);
    task->setName(NewTaskName);
    task->setScheduleType(eScheduleType::FixedStart);
    task->setAllocationType(eAllocationType::FixedDays);
    pointAssignmentAt(task, resource);
    selectAfterUpdate(task);
    return task;
}

CITask insertNewTask(const CITask& parent)
{
    const CIRoot root = getDatabaseManager()->getRoot();
    if (!root) return {};

    const CITask current{getDatabaseManager()->getCurrentObject()};
    // A current task that must take the new one itself goes before the given parent; the current
    // task's own parent is the last choice. At the top level that parent is no task, so the
    // container stays empty.
    CITask container = takesNewTaskItself(current) ? current : parent;
    if (!container && current) container = CITask{current->getParent()};

    const ModelChange change;
    CITask task = createTaskAfter(current, container);
    // The project root is the fallback. A current task at the top level is in its list, so the new
    // one still lands right behind it.
    if (!task) task = createTaskAfter(current, root->getProjectRoot());
    if (task) applyDefaults(task, *getAppConfig()->objectDefaults);
    selectAfterUpdate(task);
    return task;
}

bool repairProjectStructure(const CIRoot& root)
{
    bool changed = !root->hasProjectRoot() && root->createProjectRoot();
    const CIProjectRoot project = root->getProjectRoot();
    // A start day the project already has is never overwritten. Clearing the old place after the
    // copy means that a second call finds nothing to move.
    if (project && project->getStartDay() == 0 && root->getStartDay() != 0) {
        project->setStartDay(root->getStartDay());
        root->setStartDay(0);
        changed = true;
    }
    if (!root->hasResourceRoot() && root->createResourceRoot()) changed = true;
    return changed;
}
