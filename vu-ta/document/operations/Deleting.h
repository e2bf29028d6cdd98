// Deleting tasks and resources. Each is one undo step, and does nothing at all when the object or its parent is
// read-only. What refers to a deleted object lets go of it in the same step, as the model does on every removal; while
// a locked object refers to it, the deletion is refused with a word to the user.
#pragma once

#include "planstore/model/Handles.h"

#include <string>

/// Whether the object and its parent may change, without which a deletion passes over it without a word.
bool mayBeDeleted(const CIObject& object);

/// A locked object of a shared project cannot let go of what it refers to, so that stays: true, after a word to the
/// user that names the locked object, when the object is held so. Subtasks that take their parent's place do not count.
bool isHeldByLockedReferrer(const CIObject& object, bool childrenStay = false);

/// While one lives, that word goes to the Output pane rather than into a box, and the innermost scope keeps the first
/// one: a script cannot answer a box, so its call fails with the text instead.
class [[nodiscard]] QuietRefusals {
public:
    QuietRefusals();
    QuietRefusals(const QuietRefusals&) = delete;
    QuietRefusals& operator=(const QuietRefusals&) = delete;
    ~QuietRefusals();

    /// Empty while nothing was refused.
    const std::wstring& firstRefusal() const { return m_first; }

private:
    friend bool isHeldByLockedReferrer(const CIObject& object, bool childrenStay);

    QuietRefusals* const m_outer;
    std::wstring m_first;
};

/// With `keepChildren` the subtasks take the task's place.
void deleteItems(const CITask& task, bool keepChildren);

/// Asks first when tasks are assigned to the resource.
void deleteResourceConfirmed(const CIResource& resource);
