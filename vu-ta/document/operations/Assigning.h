// Giving tasks to resources. Each change is one undo step.
#pragma once

#include "planstore/model/Handles.h"

#include <vector>

/// The tasks whose assignment names the resource, its own tasks among them.
std::vector<CITask> collectAssignedTasks(const CIResource& resource);

/// Whether the dragged task would get another resource from the target, which is a resource or one of its tasks.
bool wouldChangeResource(const CIObject& dragged, const CIObject& target);

/// An empty resource unassigns. A summary task passes the resource on to its direct leaves; a milestone takes none.
void assignTaskToResource(const CITask& task, const CIResource& resource);

/// Makes the task, or a copy of it, one of the resource's own tasks.
void dropItems(const CITask& task, const CIResource& resource, bool copy);

/// Points the assignment of the task, made if need be, at the resource. It opens no bracket.
void pointAssignmentAt(const CITask& task, const CIResource& resource);
