/*
 * Computes work, cost and progress for the leaves and sums them up into their summaries. Leaves
 * draw on the finished schedule, because some of them count what was booked rather than what was
 * planned. Progress stays a pair of sums until it is asked for, so that rolling up loses nothing
 * to rounding.
 */
#include "schedcore/placing/Totals.h"

#include "schedcore/placing/Array.h"
#include "schedcore/placing/Layout.h"

#include <algorithm>
#include <cmath>

namespace sched {
namespace {

// Rounded as the model will store it, so that a summary shows the sum of what its children show.
double costOf(std::int64_t work, const Rates& rates)
{
    // Halves round up: 100 minutes at 10 an hour come to 16.666 and are stored as 16.67.
    constexpr double Hundredths = 100;
    const double cost = static_cast<double>(work) / MinutesPerHour * rates.perHour + rates.perTask;
    return std::floor(cost * Hundredths + 0.5) / Hundredths;
}

std::int64_t workOf(const Task& task, const Role& role, std::span<const DayPiece> bookings)
{
    if (role.kind == TaskKind::Milestone) return 0;
    // Such a task has no fixed amount of work, so the minutes it was given count.
    const bool getsWhatIsFree = role.books && (task.isReservation || countsDays(task.allocationType));
    return getsWhatIsFree ? totalMinutes(bookings) : task.work;
}

Totals totalsOfLeaf(const Plan& plan, const Schedule& schedule, Index index)
{
    const Task& task = plan.tasks[index];
    const Role& role = schedule.outline.roles[index];
    Totals totals = Totals::ofLeaf(workOf(task, role, schedule.bookingsOf(index)), task.progress);
    // A milestone has no work but would still be charged the fixed rates.perTask without this
    // check.
    if (role.inProject && role.kind != TaskKind::Milestone && task.resource != NoIndex) {
        totals.cost = costOf(totals.work, plan.resources[task.resource].rates);
        totals.externCost = costOf(totals.work, plan.resources[task.resource].externRates);
    }
    return totals;
}

} // namespace

Totals Totals::ofLeaf(std::int64_t work, unsigned progress)
{
    return {.work = work, .leaves = 1, .progressSum = progress, .weightedProgressSum = work * progress};
}

void Totals::add(const Totals& other)
{
    work += other.work;
    cost += other.cost;
    externCost += other.externCost;
    leaves += other.leaves;
    progressSum += other.progressSum;
    weightedProgressSum += other.weightedProgressSum;
}

unsigned Totals::progress() const
{
    if (leaves == 0) return 0;
    if (progressSum == std::int64_t{leaves} * FullPercent) return FullPercent;
    // Without any work the leaves count equally. The cap matters when an unfinished leaf has no
    // work: 100 minutes at 100 percent and 0 minutes at 0 percent average 100, but 99 is shown.
    const std::int64_t mean = work > 0 ? weightedProgressSum / work : progressSum / leaves;
    return std::min(static_cast<unsigned>(mean), FullPercent - 1);
}

Array<Totals> totalsOf(const Plan& plan, const Schedule& schedule)
{
    Array<Totals> totals(plan.tasks.size());
    // Runs backwards because parents stand before their subtasks: a summary must be complete
    // before it is added to its own parent.
    for (Index index = countOf(totals); index-- > 0;) {
        const Task& task = plan.tasks[index];
        if (schedule.outline.roles[index].isLeaf()) totals[index] = totalsOfLeaf(plan, schedule, index);
        if (task.isSubtask()) totals[task.parent].add(totals[index]);
    }
    return totals;
}

} // namespace sched
