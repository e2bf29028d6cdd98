// Making and undoing dependencies by dropping one task on another.
#pragma once

#include "planstore/model/Handles.h"

/// Whether a drop is offered. Longer cycles are not refused; the project check reports them.
bool canLinkTasks(const CITask& predecessor, const CITask& successor);

/// Makes the successor depend on the predecessor, strongly while Shift is held. A link that exists only takes the new
/// strength, and one that runs the other way is removed instead. One undo step.
void linkDraggedItems(const CITask& predecessor, const CITask& successor);
