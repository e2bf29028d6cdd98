/*
 * Holds the reactions as a readable list of rows and turns it at compile time into an array
 * indexed by change type, so that a look-up costs one subtraction and one bounds check. That
 * matters because reactionTo is asked for each queued event, and a calculation can queue very
 * many. The list may be in any order, and a new change type needs a row only if the default
 * reaction does not suit it.
 */
#include "vu-ta/document/ChangeReactions.h"

#include <array>

namespace {

using enum eChangeType;
using namespace Reaction;

struct Row {
    eChangeType change;
    ChangeReaction reaction;
};

// For changes that must neither start a calculation nor make a task an exception to the filter.
constexpr ChangeReaction OnlyRepaint{.keepsTaskShown = false};

// A change that is not listed repaints its row and keeps its task shown.
constexpr Row Rows[] = {
    {UndoRedo, {ReloadAvailabilities, eModelUpdate::All}},

    {TaskWork, {Calculate | AlignSprints}},
    {TaskStartTime, {Calculate | AlignSprints, eModelUpdate::SortResourceRows}},
    {TaskIsMileStone, {Calculate, eModelUpdate::TaskRows}},
    {TaskAllocationType, {Calculate}},
    {TaskScheduleType, {Calculate}},
    {TaskPriority, {Calculate}},
    {TaskType, {Calculate, eModelUpdate::TaskNodes}},
    {TaskTask, {Calculate, eModelUpdate::Nodes}},
    {TaskAssignment, {Calculate, eModelUpdate::Nodes}},
    {TaskDependency, {Calculate, eModelUpdate::Dependencies}},
    {TaskSprintAssign, {Calculate, eModelUpdate::Nodes}},
    {DependencyStrong, {Calculate, eModelUpdate::Dependencies}},
    {DependencyLinking, {Calculate, eModelUpdate::Dependencies}},
    {DependencyPredecessor, {Calculate, eModelUpdate::Dependencies}},
    {ResourceAssignmentPercentage, {Calculate}},
    {ResourceAssignmentResource, {Calculate}},
    {SprintAssignmentResource, {Calculate, eModelUpdate::TaskNodes}},
    {SprintAssignmentReservation, {Calculate, eModelUpdate::TaskNodes}},
    {ResourceTask, {Calculate, eModelUpdate::ResourceNodes}},
    {RootStartDay, {Calculate}},
    {ProjectRootStartDay, {Calculate}},
    {ProjectRootTask, {Calculate, eModelUpdate::Nodes}},

    {TaskProgress, {UpdateValues, eModelUpdate::SprintBoard}},
    {TaskTargetTime, {UpdateValues}},
    {TaskCheckTargetTime, {UpdateValues}},
    {ResourceCostPerHour, {UpdateValues}},
    {ResourceCostPerTask, {UpdateValues}},
    {ResourceExternCostPerHour, {UpdateValues}},
    {ResourceExternCostPerTask, {UpdateValues}},

    {ResourceEntryDate, {ReloadAvailabilities}},
    {ResourceCalendarReference, {ReloadAvailabilities}},
    {CalendarReferenceStartDay, {ReloadAvailabilities}},
    {CalendarReferenceEndDay, {ReloadAvailabilities}},
    {CalendarReferenceCalendar, {ReloadAvailabilities}},
    {CalendarFreeDays, {ReloadAvailabilities}},
    {CalendarAvailability, {ReloadAvailabilities}},
    {CalendarEntryDate, {ReloadAvailabilities}},
    {DailyAvailabilityWorkingTime, {ReloadAvailabilities}},
    {FreeDaySetFreeDayEntry, {ReloadAvailabilities}},
    {ResourceRootCalendar, {ReloadAvailabilities}},
    {ResourceRootFreeDaySet, {ReloadAvailabilities}},
    {ResourceRootResource, {ReloadAvailabilities, eModelUpdate::ResourceNodes}},

    // Results of the calculation and the check
    {TaskCalculatedStartTime, OnlyRepaint},
    {TaskCalculatedEndTime, OnlyRepaint},
    {TaskCalculatedProgress, OnlyRepaint},
    {TaskCalculatedCost, OnlyRepaint},
    {TaskCalculatedExternCost, OnlyRepaint},
    {TaskCalculatedWork, OnlyRepaint},
    {TaskAllocationStartTime, OnlyRepaint},
    {TaskAllocationEndTime, OnlyRepaint},
    {ResourceAssignmentAllocations, OnlyRepaint},
    {ItemChildCheckState, OnlyRepaint},
    {ItemCheckState, OnlyRepaint},
    {ItemCheckErrors, OnlyRepaint},
    {ItemConflictDetected, OnlyRepaint},

    // Overtime and issues have no bearing on the schedule
    {ResourceAssignmentOvertimeAllocation, OnlyRepaint},
    {TaskIssue, OnlyRepaint},
};

// Counts from UndoRedo, which has slot 0; the value after it has slot 1. The value just before it
// gives -1, which wraps to the largest size_t, so a single upper bound check in reactionTo catches
// values on both sides.
constexpr std::size_t slotOf(eChangeType change)
{
    return static_cast<std::size_t>(static_cast<int>(change) - static_cast<int>(UndoRedo));
}

// Evaluated by the compiler, so a row whose change lies outside the array stops the build instead
// of writing past the end.
constexpr auto ReactionBySlot = [] {
    // The empty braces give each slot the member defaults: no reaction, no update flags and
    // keepsTaskShown true. Slots without a row keep these.
    std::array<ChangeReaction, ChangeTypeCount + 1> table{};
    // If a change were listed twice, the later row would win.
    for (const Row& row : Rows)
        table[slotOf(row.change)] = row.reaction;
    return table;
}();

} // namespace

ChangeReaction reactionTo(eChangeType change)
{
    const std::size_t slot = slotOf(change);
    // A change outside the array does not keep its task shown, unlike one inside it that merely
    // has no row.
    return slot < ReactionBySlot.size() ? ReactionBySlot[slot] : OnlyRepaint;
}
