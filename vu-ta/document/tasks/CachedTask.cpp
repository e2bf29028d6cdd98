/*
 * Answers what a view of one task needs to know: which values to display, and which edits and
 * moves to offer. Most readings of the task pass through one helper that stores the first result,
 * and the can-methods combine those stored readings. An object therefore describes the task as it
 * was when each value was first asked for. Whether the task hangs below a resource or has child
 * tasks decides many of the answers.
 */
#include "vu-ta/document/tasks/CachedTask.h"

#include "basekit/Calendar.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/document/tasks/CellTexts.h"

#include <utility>

namespace {

constexpr unsigned Complete = 100; // percent

constexpr unsigned dayOf(unsigned minute)
{
    return minute / MinutesPerDay;
}

} // namespace

// The second initializer reads the member, as the parameter has been moved from by then; this
// needs `m_task` to be declared before `m_readOnly`. An empty task counts as read-only.
CachedTask::CachedTask(CITask task) : m_task(std::move(task)), m_readOnly(!m_task || !m_task->isWritable()) {}

// Without a task the result is the default of its type, such as false or 0, and `read` is not
// called. The lambdas passed in here may therefore use `m_task` unchecked. A filled entry is
// returned as it stands, even if the task has changed since.
template <class T, class Read>
T CachedTask::cached(std::optional<T>& entry, Read read) const
{
    if (!m_task) return {};
    if (!entry) entry = read();
    return *entry;
}

bool CachedTask::hasChildTasks() const
{
    return cached(m_cache.hasChildTasks, [this] { return m_task->getTaskCount() > 0; });
}

// A parent that is not a task yields an empty CachedTask, which answers false.
bool CachedTask::hasSprintParent() const
{
    return cached(m_cache.hasSprintParent, [this] { return CachedTask(CITask{m_task->getParent()}).isSprint(); });
}

bool CachedTask::isSprint() const
{
    return cached(m_cache.isSprint, [this] { return m_task->getType() == eTaskType::Sprint; });
}

bool CachedTask::isMilestone() const
{
    return cached(m_cache.isMilestone, [this] { return m_task->getIsMileStone(); });
}

// Assigned here means that the parent is a resource, unlike `hasLinkedObject`, which asks for the
// resource that belongs to the task.
bool CachedTask::isAssigned() const
{
    return cached(m_cache.isAssigned, [this] { return CIResource{m_task->getParent()} != nullptr; });
}

bool CachedTask::isFixedStart() const
{
    return cached(m_cache.isFixedStart, [this] { return m_task->getScheduleType() == eScheduleType::FixedStart; });
}

bool CachedTask::isAssignedOrFixedStart() const
{
    return isAssigned() || isFixedStart();
}

bool CachedTask::hasLinkedObject() const
{
    return cached(m_cache.hasLinkedObject, [this] { return assignedResourceOf(m_task) != nullptr; });
}

// Only a fixed start can disagree with the schedule. With child tasks any difference in minutes
// counts. Otherwise whole days are compared: an allocation start on another day counts, with 0
// meaning none, and so does a calculated start on a later day, but not one on an earlier day.
bool CachedTask::hasDayMismatch() const
{
    if (!isFixedStart()) return false;
    const unsigned start = getCachedDisplayStartTime();
    if (hasChildTasks()) return getCalculatedStartTime() != start;
    const unsigned allocationStart = m_task->getAllocationStartTime();
    return (allocationStart != 0 && dayOf(allocationStart) != dayOf(start)) ||
           dayOf(getCalculatedStartTime()) > dayOf(start);
}

// Read afresh at each call, whereas `getCachedDisplayStartTime` keeps the first value.
unsigned CachedTask::getDisplayStartTime() const
{
    if (!m_task) return 0;
    return m_task->getScheduleType() == eScheduleType::FixedStart ? m_task->getStartTime()
                                                                  : m_task->getCalculatedStartTime();
}

unsigned CachedTask::getCachedDisplayStartTime() const
{
    return cached(m_cache.displayStart, [this] { return getDisplayStartTime(); });
}

unsigned CachedTask::getCalculatedStartTime() const
{
    return cached(m_cache.calculatedStart, [this] { return m_task->getCalculatedStartTime(); });
}

unsigned CachedTask::getCalculatedEndTime() const
{
    return cached(m_cache.calculatedEnd, [this] { return m_task->getCalculatedEndTime(); });
}

// Both end days count: a task from day 10 to day 12 lasts 12 - 10 + 1 = 3 days, and one that
// starts and ends on the same day lasts 1.
unsigned CachedTask::getDurationDays() const
{
    return m_task ? dayOf(getCalculatedEndTime()) - dayOf(getCalculatedStartTime()) + 1 : 0;
}

unsigned CachedTask::getDisplayProgress() const
{
    return cached(m_cache.progress,
                  [this] { return hasChildTasks() ? m_task->getCalculatedProgress() : m_task->getProgress(); });
}

// A sprint shows its own work even when it has child tasks, which matches `canChangeWork`, where a
// sprint stays editable too.
double CachedTask::getDisplayWork() const
{
    return cached(m_cache.work,
                  [this] { return hasChildTasks() && !isSprint() ? m_task->getCalculatedWork() : m_task->getWork(); });
}

double CachedTask::getCalculatedCost() const
{
    return cached(m_cache.cost, [this] { return m_task->getCalculatedCost(); });
}

double CachedTask::getCalculatedExternCost() const
{
    return cached(m_cache.externCost, [this] { return m_task->getCalculatedExternCost(); });
}

unsigned CachedTask::getAssignmentPercentage() const
{
    return cached(m_cache.percentage, [this] {
        const CIResourceAssignment assignment = m_task->getAssignment();
        return assignment ? assignment->getPercentage() : 0;
    });
}

std::wstring CachedTask::getName() const
{
    return m_task ? m_task->getName() : std::wstring();
}

std::wstring CachedTask::getAllocationTypeText() const
{
    return m_task ? getEnumStringByValue(m_task->getAllocationType()) : L"";
}

// A milestone is shown as a fixed start, whatever schedule type it holds.
std::wstring CachedTask::getScheduleTypeText() const
{
    return m_task ? getEnumStringByValue(isMilestone() ? eScheduleType::FixedStart : m_task->getScheduleType()) : L"";
}

std::wstring CachedTask::getResourceInitialsText() const
{
    const CIResource resource = assignedResourceOf(m_task);
    return resource ? resource->getInitials() : std::wstring();
}

std::wstring CachedTask::getAssignmentPercentageText() const
{
    return m_task ? formatIntText(static_cast<int>(getAssignmentPercentage())) : std::wstring();
}

// `isAssigned` is false without a task, so the first line may use `m_task` before the check in the
// second.
bool CachedTask::canEditAllocationType() const
{
    if (isAssigned()) return m_task->getAllocationType() != eAllocationType::FixedDays;
    return m_task && !hasChildTasks() && !isSprint() && !isMilestone();
}

// Below a resource, and for a sprint, the type can be edited only while it is dynamic; once it is
// something else, this way is closed.
bool CachedTask::canEditStartType() const
{
    if (isAssigned() || isSprint()) return m_task->getScheduleType() == eScheduleType::Dynamic;
    return m_task && !isMilestone();
}

bool CachedTask::canEditStartDate() const
{
    return m_task && (!hasChildTasks() || isFixedStart() || hasSprintParent());
}

// Below a resource the percentage is open until it reaches 100; elsewhere it is open only for a
// task without children that is no milestone.
bool CachedTask::canEditPercent() const
{
    if (!m_task || !m_task->hasAssignment()) return false;
    return isAssigned() ? getAssignmentPercentage() != Complete : !hasChildTasks() && !isMilestone();
}

// The condition covers both calls before the question mark. A task below a resource or with
// children can thus only lose the milestone mark, not gain it.
bool CachedTask::canToggleMilestone() const
{
    return isAssigned() || hasChildTasks() ? isMilestone() : isValid();
}

bool CachedTask::canChangeProgress() const
{
    return !hasChildTasks() && (hasLinkedObject() || canToggleMilestone());
}

// A task with children or in a sprint must already have an assignment; any other needs only not to
// be a milestone.
bool CachedTask::canAssignResource() const
{
    if (!m_task || isAssigned() || isSprint()) return false;
    return hasChildTasks() || hasSprintParent() ? m_task->hasAssignment() : !isMilestone();
}

bool CachedTask::canChangeWork() const
{
    return isSprint() || (m_task && !hasChildTasks() && !isMilestone());
}

// A task below a resource gets the default position, and its siblings are not searched.
CachedTask::Position CachedTask::getPosition() const
{
    return cached(m_cache.position, [this] {
        if (isAssigned()) return Position{};
        const ChildList<CIITask> siblings = taskListOf(m_task->getParent());
        return Position{siblings.indexOf(m_task), static_cast<int>(siblings.size())};
    });
}

bool CachedTask::canUpgrade() const
{
    return m_task && CITask{m_task->getParent()};
}

// The task would go below the sibling before it, so there must be one, and it must not be a
// milestone: at index 2 the task at index 1 is checked. `canMoveUp` comes first because it keeps
// index - 1 from falling below 0. Without a parent task the milestone check is skipped.
bool CachedTask::canDowngrade() const
{
    if (!canMoveUp()) return false;
    const CITask parent{m_task->getParent()};
    return !parent || !CachedTask(parent->getTask(getPosition().index - 1)).isMilestone();
}

bool CachedTask::canMoveUp() const
{
    return getPosition().index > 0;
}

// Indexes count from 0: of 3 siblings, those at 0 and 1 can move down, the one at 2 cannot. A
// negative index is ruled out separately, as it would pass the second test.
bool CachedTask::canMoveDown() const
{
    const Position position = getPosition();
    return position.index >= 0 && position.index < position.siblings - 1;
}

bool CachedTask::canDecreaseWork() const
{
    return canChangeWork() && getDisplayWork() != 0;
}

// `canChangeProgress` excludes tasks with children, so the progress compared here is the task's
// own and not the calculated one.
bool CachedTask::canDecreaseProgress() const
{
    return canChangeProgress() && getDisplayProgress() != 0;
}

bool CachedTask::canIncreaseProgress() const
{
    return canChangeProgress() && getDisplayProgress() != Complete;
}
