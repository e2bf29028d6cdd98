// New tasks and resources with their defaults. Each is one undo step, selects the new row, and gives an empty handle
// when there is no project or no writable place.
#pragma once

#include "planstore/model/Handles.h"

/// Also brings the resource view to the front and has the main window start editing the name.
CIResource createNewResource();

/// One of the resource's own tasks: a fixed day, today.
CITask createNewTask(const CIResource& resource);

/// A task of the plan, under `parent` or else beside the current task, and right after that where they are siblings.
CITask insertNewTask(const CITask& parent = {});

/// Gives a new or just opened project the two roots that it needs, and moves a start day from where older files kept
/// it. True when anything was changed. It needs no manager and opens no bracket.
bool repairProjectStructure(const CIRoot& root);
