// Moving tasks in the hierarchy and in time. Each move is one undo step.
#pragma once

#include "planstore/model/Handles.h"

/// Puts the item, or a copy, where the reference stands. With `copy`, `item` then holds the copy.
void moveItemTo(CITask& item, const CITask& reference, bool copy);

/// One place among the siblings. A resource's own tasks have no such order.
void moveTaskUp(const CITask& task);
void moveTaskDown(const CITask& task);

/// What "earlier" means depends on the task: a story moves up in its sprint, a sprint or a dynamic assigned task
/// passes its neighbour in time, and others move by a day.
void moveTaskEarlier(const CITask& task);
void moveTaskLater(const CITask& task);
