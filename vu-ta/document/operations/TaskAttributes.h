// Setting those attributes of a task that commands and dialogs offer as a choice. Each is one undo step.
#pragma once

#include "planstore/model/Enumerations.h"
#include "planstore/model/Handles.h"

class DocumentHost;

void setTaskPriority(const CITask& task, ePriority priority);

/// A dynamic summary task that becomes fixed stays on the day for which it was calculated.
void setTaskScheduleType(const CITask& task, eScheduleType type);

/// A sprint has a fixed start, and a standard task no sprint assignments.
void setTaskType(const CITask& task, eTaskType type);

/// Where that costs the task its assignment, the frame asks first.
void toggleMilestone(const CITask& task, DocumentHost* frame);
