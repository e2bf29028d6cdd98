#include "schedcore/model/WriteBack.h"

#include "schedcore/placing/Array.h"
#include "schedcore/placing/Totals.h"

#include <algorithm>
#include <cstdint>

namespace sched {
namespace {

// Starts to bring the task's bookings into the cache, for a loop over the tasks some steps ahead: they lie in the order
// in which the tasks were placed, which is that of their resources' queues. Nothing for a number past the end.
void announceBookings(const Schedule& schedule, Index index)
{
    constexpr std::uintptr_t Lines = 2;
    if (index >= countOf(schedule.placements)) return;
    const PieceRange& booked = schedule.placements[index].booked;
    if (!booked.empty()) prefetchLines(reinterpret_cast<std::uintptr_t>(&schedule.pieces[booked.begin]), Lines);
}

bool storesItsStart(const Role& role, const Placement& placement)
{
    if (role.kind == TaskKind::Summary) return !role.isFixed;
    return (role.kind == TaskKind::Queued || role.kind == TaskKind::Reservation) && !placement.hasNoTimeLeft;
}

bool isStored(std::span<const DayPiece> bookings, const CIIResourceAssignment& assignment, unsigned referenceDay)
{
    Array<DayPiece> stored;
    appendOrdered(DayNodeArray{assignment.getAllocations(), referenceDay}.getPieces(), stored);
    return std::ranges::equal(stored, bookings);
}

void writeValues(CIITask& task, const Placement& placement, std::span<const DayPiece> bookings, const Totals& totals)
{
    task.setCalculatedStartTime(placement.start);
    task.setCalculatedEndTime(placement.end);
    task.setAllocationStartTime(bookings.empty() ? 0 : static_cast<unsigned>(firstMinuteOf(bookings.front())));
    task.setAllocationEndTime(bookings.empty() ? 0 : static_cast<unsigned>(lastMinuteOf(bookings.back())));
    task.setCalculatedWork(static_cast<double>(totals.work) / MinutesPerWorkingDay);
    task.setCalculatedCost(totals.cost);
    task.setCalculatedExternCost(totals.externCost);
    task.setCalculatedProgress(totals.progress());
}

unsigned storedStartOf(const ModelPlan& source, const Schedule& schedule, Index index)
{
    const bool stores =
        source.tasks[index].isWritable && storesItsStart(schedule.outline.roles[index], schedule.placements[index]);
    return stores ? schedule.placements[index].start : source.plan.tasks[index].startTime;
}

// `packed` is only kept from call to call for its capacity.
void writeSchedule(const ModelPlan& source, const Schedule& schedule, Index index, ByteVector& packed)
{
    const TaskSource& target = source.tasks[index];
    const Role& role = schedule.outline.roles[index];
    const Placement& placement = schedule.placements[index];
    // Even the planner's own StartTime can be new: that of a moved task.
    target.task->setStartTime(storedStartOf(source, schedule, index));
    if (role.isLeaf()) target.task->setEndTime(placement.end);
    if (!target.assignment) return;
    packAllocations(schedule.bookingsOf(index), packed);
    target.assignment->setAllocations(packed);
}

} // namespace

unsigned derivedStartDayAfter(const ModelPlan& source, const Schedule& schedule)
{
    Minute earliest = Never;
    for (Index index = 0; index < countOf(source.tasks); ++index)
        if (schedule.outline.roles[index].inProject)
            earliest = std::min(earliest, Minute{storedStartOf(source, schedule, index)});
    return earliest == Never ? 0 : dayOf(earliest);
}

void writeCalculatedValues(const ModelPlan& source, const Schedule& schedule)
{
    const Array<Totals> totals = totalsOf(source.plan, schedule);
    for (Index index = 0; index < countOf(source.tasks); ++index) {
        announce(source, index + LookAhead);
        announceBookings(schedule, index + LookAhead / 2);
        writeValues(*source.tasks[index].task, schedule.placements[index], schedule.bookingsOf(index), totals[index]);
    }
}

// One pass, since most of the time goes into fetching the objects from memory. A change looks its object up in the
// database, so while the tasks change, their entries there are announced too; a calculation that changes nothing needs
// none of them.
void writeScheduleAndValues(const ModelPlan& source, const Schedule& schedule)
{
    const Array<Totals> totals = totalsOf(source.plan, schedule);
    ByteVector packed;
    const auto modifications = [&] { return source.database ? source.database->getModificationCount() : 0; };
    bool changing = false;
    for (Index index = 0; index < countOf(source.tasks); ++index) {
        announce(source, index + 2 * LookAhead, source.assignmentLines);
        if (changing) announceEntries(source, index + LookAhead);
        announceAllocations(source, index + LookAhead / 2);
        announceBookings(schedule, index + LookAhead / 2);
        const unsigned before = modifications();
        if (source.tasks[index].isWritable) writeSchedule(source, schedule, index, packed);
        writeValues(*source.tasks[index].task, schedule.placements[index], schedule.bookingsOf(index), totals[index]);
        changing = modifications() != before;
    }
}

bool writeConflicts(const ModelPlan& source, const Schedule& schedule, unsigned referenceDay)
{
    bool found = false;
    for (Index index = 0; index < countOf(source.tasks); ++index) {
        announce(source, index + LookAhead);
        const TaskSource& target = source.tasks[index];
        const bool conflicts = !target.isWritable && target.assignment &&
                               !isStored(schedule.bookingsOf(index), *target.assignment, referenceDay);
        target.task->setConflictDetected(conflicts);
        found = found || conflicts;
    }
    return found;
}

} // namespace sched
