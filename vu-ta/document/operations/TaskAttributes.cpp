/*
 * Changes a task's attributes together with whatever else has to follow from them, such as its
 * start time, sprint assignments, schedule type or resource assignment.
 */
#include "vu-ta/document/operations/TaskAttributes.h"

#include "basekit/Calendar.h"
#include "planstore/model/Model.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/Guards.h"

void setTaskPriority(const CITask& task, ePriority priority)
{
    if (!task) return;
    const ModelChange change;
    task->setPriority(priority);
}

void setTaskScheduleType(const CITask& task, eScheduleType type)
{
    if (!task) return;
    const ModelChange change;
    const bool becomesFixed = task->getScheduleType() == eScheduleType::Dynamic && type == eScheduleType::FixedStart;
    // Rounded down to the start of its day: a calculated start of three days and 200 minutes
    // becomes three days. It is stored before the type changes, and a calculated start of 0 leaves
    // the stored one alone.
    if (const unsigned start = task->getCalculatedStartTime(); becomesFixed && !task->tasks().empty() && start != 0)
        task->setStartTime(start - start % MinutesPerDay);
    task->setScheduleType(type);
}

void setTaskType(const CITask& task, eTaskType type)
{
    if (!task || task->getType() == type) return;
    const ModelChange change{AfterUpdate::KeepObject};
    if (type == eTaskType::Standard) task->removeAllSprintAssigns();
    task->setType(type);
    if (type == eTaskType::Sprint) task->setScheduleType(eScheduleType::FixedStart);
}

void toggleMilestone(const CITask& task, DocumentHost* frame)
{
    const bool losesAssignment = task->hasAssignment() && !task->getIsMileStone();
    // Only a task that is becoming a milestone loses its assignment; without a frame nobody is
    // asked and the change goes ahead.
    if (losesAssignment && frame && !frame->showWarning(Warning::UnassignMilestoneTask)) return;

    const ModelChange change;
    if (losesAssignment) task->removeAssignment();
    task->setIsMileStone(!task->getIsMileStone());
}
