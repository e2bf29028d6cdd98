// Stores the results of a run in the model. The setters see to it that only differences are reported.
#pragma once

#include "schedcore/model/ModelPlan.h"
#include "schedcore/placing/Schedule.h"

namespace sched {

// For a project without a start day: the day of the earliest StartTime once the schedule is stored, since the
// calculation rewrites those of queued tasks and Dynamic summaries. 0 without tasks.
unsigned derivedStartDayAfter(const ModelPlan& source, const Schedule& schedule);

// Times, work, cost and progress, on every task.
void writeCalculatedValues(const ModelPlan& source, const Schedule& schedule);

// The same, and StartTime, EndTime and Allocations on the writable tasks.
void writeScheduleAndValues(const ModelPlan& source, const Schedule& schedule);

// Marks the tasks that are not writable and whose stored allocations differ from the schedule. True if there are any.
bool writeConflicts(const ModelPlan& source, const Schedule& schedule, unsigned referenceDay);

} // namespace sched
