// The part of ProjectCheck that sums a project up from its stored values.
#include "schedcore/ProjectCheck.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "schedcore/model/ModelPlan.h"
#include "schedcore/placing/Outline.h"
#include "schedcore/placing/Precedence.h"
#include "schedcore/placing/Totals.h"

#include <string>
#include <utility>
#include <vector>

using namespace sched;

namespace {

// Work and progress go through Totals::ofLeaf, and the costs are taken as stored, so no cost is
// calculated anew.
Totals storedTotalsOf(const CIITask& leaf, unsigned progress)
{
    Totals totals = Totals::ofLeaf(workMinutes(leaf.getCalculatedWork()), progress);
    totals.cost = leaf.getCalculatedCost();
    totals.externCost = leaf.getCalculatedExternCost();
    return totals;
}

void count(const Task& task, const Role& role, ProjectStatistics& statistics)
{
    ++statistics.taskCount;
    ++(role.hasSubtasks ? statistics.groupTaskCount : statistics.simpleTaskCount);
    // Goes by the role, since a task with subtasks can carry the milestone flag too.
    if (role.kind == TaskKind::Milestone) ++statistics.milestoneCount;
    if (role.isLeaf() && task.progress == FullPercent) ++statistics.finishedTaskCount;
}

ProjectStatistics statisticsOf(const ModelPlan& source, const Outline& outline)
{
    ProjectStatistics statistics;
    Totals totals;
    Times times;
    for (Index index = 0; index < countOf(source.tasks); ++index) {
        const Role& role = outline.roles[index];
        if (!role.inProject) continue;
        const Task& task = source.plan.tasks[index];
        const CIITask& object = *source.tasks[index].task;
        count(task, role, statistics);
        // Groups widen the time span but stay out of the sums, where their work would count a
        // second time beside that of their subtasks.
        times.include({task.calculatedStart, object.getCalculatedEndTime()});
        if (role.isLeaf()) totals.add(storedTotalsOf(object, task.progress));
    }

    statistics.totalWork = static_cast<double>(totals.work);
    // The weighted sum is minutes times percent, so dividing by FullPercent gives the work done.
    // Leaves of 480 minutes at 50 percent and 960 at 100 percent give 240 + 960 done of 1440, and
    // 240 remain.
    statistics.remainingWork = statistics.totalWork - static_cast<double>(totals.weightedProgressSum) / FullPercent;
    statistics.totalCost = totals.cost;
    statistics.totalExternCost = totals.externCost;
    statistics.progress = totals.progress();
    // Without project tasks nothing was included in the times, so their start is no real minute
    // and 0 takes its place.
    statistics.startTime = statistics.taskCount > 0 ? static_cast<unsigned>(times.start) : 0;
    statistics.endTime = static_cast<unsigned>(times.end);
    return statistics;
}

// In minutes, one for each resource.
std::vector<double> bookedWorkOf(const Plan& plan, const Outline& outline)
{
    std::vector<double> work(plan.resources.size());
    // The test of books guards the index below, since a task without a resource has NoIndex there.
    // The held pieces must have been read, for which showStatistic asks for Hold::AllTasks.
    for (Index index = 0; index < countOf(plan.tasks); ++index)
        if (const Task& task = plan.tasks[index]; outline.roles[index].inProject && outline.roles[index].books)
            work[task.resource] += static_cast<double>(totalMinutes(task.held.in(plan.heldPieces)));
    return work;
}

std::wstring workText(double minutes)
{
    // Half of MinutesPerWorkingDay reads as 0.50 days.
    return formatText(L"%.2f days", minutes / MinutesPerWorkingDay);
}

std::vector<std::wstring> linesOf(const ProjectStatistics& statistics)
{
    // Without tasks the times are 0, which would print as if it were a real date, so a dash
    // replaces it.
    const auto dateText = [&](unsigned minute) {
        return statistics.taskCount > 0 ? Calendar::getString(dayOf(minute), true) : std::wstring{L"-"};
    };
    return {L"Project start: " + dateText(statistics.startTime),
            L"Project end: " + dateText(statistics.endTime),
            formatText(L"Tasks: %u", statistics.taskCount),
            formatText(L"Group tasks: %u", statistics.groupTaskCount),
            formatText(L"Simple tasks: %u (%u finished)", statistics.simpleTaskCount, statistics.finishedTaskCount),
            formatText(L"Milestones: %u", statistics.milestoneCount),
            L"Total work: " + workText(statistics.totalWork),
            L"Remaining work: " + workText(statistics.remainingWork),
            formatText(L"Progress: %u%%", statistics.progress),
            formatText(L"Cost: %.2f", statistics.totalCost),
            formatText(L"Extern cost: %.2f", statistics.totalExternCost)};
}

} // namespace

ProjectStatistics ProjectCheck::getStatistic(const CIRoot& root) const
{
    // The stored values are enough here, so no bookings are held; showStatistic needs them for the
    // booked work.
    const ModelPlan source = readPlan(root, Hold::Nothing);
    return statisticsOf(source, outlineOf(source.plan));
}

void ProjectCheck::showStatistic(CIDB*, const CIRoot& root)
{
    if (!m_messages || !root) return;
    const ModelPlan source = readPlan(root, Hold::AllTasks);
    const Outline outline = outlineOf(source.plan);
    // These lines concern the project as a whole and name no object, unlike the resource lines
    // below.
    for (std::wstring& line : linesOf(statisticsOf(source, outline)))
        m_messages->add({.text = std::move(line)});

    const std::vector<double> bookedWork = bookedWorkOf(source.plan, outline);
    // Each resource gets a line, even with nothing booked.
    for (Index index = 0; index < countOf(bookedWork); ++index) {
        const CIIResource& resource = *source.resources[index];
        m_messages->add({.text = formatText(L"Booked work of %s: %s", resource.getName(), workText(bookedWork[index])),
                         .object = resource.getUID()});
    }
}
