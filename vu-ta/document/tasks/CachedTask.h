// What lists, charts, dialogs and commands want to know of one task: the values they show and what may be edited.
#pragma once

#include "planstore/model/CIITask.h"
#include "planstore/model/Handles.h"

#include <optional>
#include <string>

/// Each fact is read from the model when it is first asked for and then kept, so make a new one for each cell, tooltip
/// or command. Without a task every answer is 0, false or the empty text. Times are minute numbers, work is in days.
/// The rules say nothing of locks: test isReadOnly as well.
class CachedTask {
public:
    explicit CachedTask(CITask task = {});
    void reset(CITask task) { *this = CachedTask(std::move(task)); }

    const CITask& getTask() const { return m_task; }
    bool isValid() const { return static_cast<bool>(m_task); }
    /// Also true without a task.
    bool isReadOnly() const { return m_readOnly; }

    bool hasChildTasks() const;
    /// A user story: its parent is a sprint.
    bool hasSprintParent() const;
    bool isSprint() const;
    bool isMilestone() const;
    /// Its parent is a resource, which is not the same as having an assignment.
    bool isAssigned() const;
    bool isAssignedOrFixedStart() const;
    /// It has an assignment that names a resource.
    bool hasLinkedObject() const;
    /// It has a fixed start and could not be placed there.
    bool hasDayMismatch() const;

    /// The start that views show: the fixed start, else the calculated one. Read from the model on each call.
    unsigned getDisplayStartTime() const;
    /// The same, kept from the first call on.
    unsigned getCachedDisplayStartTime() const;
    unsigned getCalculatedStartTime() const;
    unsigned getCalculatedEndTime() const;
    /// Calendar days, the first and the last included.
    unsigned getDurationDays() const;
    unsigned getDisplayProgress() const;
    double getDisplayWork() const;
    double getCalculatedCost() const;
    double getCalculatedExternCost() const;
    unsigned getAssignmentPercentage() const;

    std::wstring getName() const;
    std::wstring getAllocationTypeText() const;
    std::wstring getScheduleTypeText() const;
    std::wstring getResourceInitialsText() const;
    std::wstring getAssignmentPercentageText() const;

    bool canEditAllocationType() const;
    bool canEditStartType() const;
    bool canEditStartDate() const;
    /// The end is always calculated.
    bool canEditEndDate() const { return false; }
    bool canEditPercent() const;
    bool canToggleMilestone() const;
    bool canChangeProgress() const;
    bool canAssignResource() const;
    bool canChangeWork() const;

    bool canUpgrade() const;
    bool canDowngrade() const;
    bool canMoveUp() const;
    bool canMoveDown() const;
    bool canDecreaseWork() const;
    bool canDecreaseProgress() const;
    bool canIncreaseProgress() const;

private:
    /// Among the children of a task or of the project root; the index is -1 under any other parent.
    struct Position {
        int index = -1;
        int siblings = 0;
    };

    struct Cache {
        std::optional<bool> hasChildTasks, hasSprintParent, isSprint, isMilestone, isAssigned, isFixedStart;
        std::optional<bool> hasLinkedObject;
        std::optional<unsigned> displayStart, calculatedStart, calculatedEnd, progress, percentage;
        std::optional<double> work, cost, externCost;
        std::optional<Position> position;
    };

    template <class T, class Read>
    T cached(std::optional<T>& entry, Read read) const;
    bool isFixedStart() const;
    Position getPosition() const;

    CITask m_task;
    bool m_readOnly;
    mutable Cache m_cache;
};
