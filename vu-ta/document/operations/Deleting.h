// Deleting tasks and resources. Each is one undo step, and does nothing at all when the object or its parent is
// read-only. What refers to a deleted object lets go of it in the same step, as the model does on every removal; while
// a locked object refers to it, the deletion is refused with a word to the user.
#pragma once

#include "planstore/model/Handles.h"

/// Whether the object and its parent may change, without which a deletion passes over it without a word.
bool mayBeDeleted(const CIObject& object);

/// A locked object of a shared project cannot let go of what it refers to, so that stays: true, after a word to the
/// user that names the locked object, when the object is held so. Subtasks that take their parent's place do not count.
/// While a script's call runs, the word goes to the Output pane and to the script instead of into a box.
bool isHeldByLockedReferrer(const CIObject& object, bool childrenStay = false);

/// With `keepChildren` the subtasks take the task's place.
void deleteItems(const CITask& task, bool keepChildren);

/// Asks first when tasks are assigned to the resource.
void deleteResourceConfirmed(const CIResource& resource);
