#include "schedcore/model/WriteBack.h"

#include "schedcore/placing/Totals.h"

#include <algorithm>
#include <vector>

namespace sched {
namespace {

bool storesItsStart(const Role& role, const Placement& placement)
{
    if (role.kind == TaskKind::Summary) return !role.isFixed;
    return (role.kind == TaskKind::Queued || role.kind == TaskKind::Reservation) && !placement.hasNoTimeLeft;
}

bool isStored(std::span<const DayPiece> bookings, const CIIResourceAssignment& assignment, unsigned referenceDay)
{
    std::vector<DayPiece> stored;
    appendOrdered(DayNodeArray{assignment.getAllocations(), referenceDay}.getPieces(), stored);
    return std::ranges::equal(stored, bookings);
}

} // namespace

void writeCalculatedValues(const ModelPlan& source, const Schedule& schedule)
{
    const std::vector<Totals> totals = totalsOf(source.plan, schedule);
    for (Index index = 0; index < countOf(source.tasks); ++index) {
        CIITask& task = *source.tasks[index].task;
        const std::span<const DayPiece> bookings = schedule.bookingsOf(index);
        task.setCalculatedStartTime(schedule.placements[index].start);
        task.setCalculatedEndTime(schedule.placements[index].end);
        task.setAllocationStartTime(bookings.empty() ? 0 : static_cast<unsigned>(firstMinuteOf(bookings.front())));
        task.setAllocationEndTime(bookings.empty() ? 0 : static_cast<unsigned>(lastMinuteOf(bookings.back())));
        task.setCalculatedWork(static_cast<double>(totals[index].work) / MinutesPerWorkingDay);
        task.setCalculatedCost(totals[index].cost);
        task.setCalculatedExternCost(totals[index].externCost);
        task.setCalculatedProgress(totals[index].progress());
    }
}

void writeStoredSchedule(const ModelPlan& source, const Schedule& schedule)
{
    ByteVector packed;
    for (Index index = 0; index < countOf(source.tasks); ++index) {
        const TaskSource& target = source.tasks[index];
        if (!target.isWritable) continue;
        const Role& role = schedule.outline.roles[index];
        const Placement& placement = schedule.placements[index];
        target.task->setStartTime(storesItsStart(role, placement) ? placement.start
                                                                  : source.plan.tasks[index].startTime);
        if (role.isLeaf()) target.task->setEndTime(placement.end);
        if (target.assignment) {
            packAllocations(schedule.bookingsOf(index), packed);
            target.assignment->setAllocations(packed);
        }
    }
}

bool writeConflicts(const ModelPlan& source, const Schedule& schedule, unsigned referenceDay)
{
    bool found = false;
    for (Index index = 0; index < countOf(source.tasks); ++index) {
        const TaskSource& target = source.tasks[index];
        const bool conflicts = !target.isWritable && target.assignment &&
                               !isStored(schedule.bookingsOf(index), *target.assignment, referenceDay);
        target.task->setConflictDetected(conflicts);
        found = found || conflicts;
    }
    return found;
}

} // namespace sched
