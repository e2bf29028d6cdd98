// Deleting tasks and resources together with what refers to them. Each is one undo step, and does nothing at all when
// the object or its parent is read-only.
#pragma once

#include "planstore/model/Handles.h"

/// With `keepChildren` the subtasks take the task's place. Dependencies on whatever is deleted go too, and so do the
/// entries of part files' lists.
void deleteItems(const CITask& task, bool keepChildren);

/// Asks first when tasks are assigned to the resource. Its assignments and its places in sprints go with it, and issues
/// no longer name it.
void deleteResourceConfirmed(const CIResource& resource);
