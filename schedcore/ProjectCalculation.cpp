/*
 * Runs the scheduler over a project: it reads the model into a plan, places the tasks, keeps the
 * resulting timelines as the resources' availabilities and, where asked, writes results back to
 * the model. The entry points differ in which tasks they ask readPlan to hold and in what they
 * write. The root and reference day of the latest run are remembered, and reloadAvailabilities
 * works from them, so a run or init with a root has to come first.
 */
#include "schedcore/ProjectCalculation.h"

#include "basekit/Calendar.h"
#include "basekit/DebugMessenger.h"
#include "schedcore/model/ModelPlan.h"
#include "schedcore/model/WriteBack.h"
#include "schedcore/placing/Outline.h"
#include "schedcore/placing/Schedule.h"

#include <algorithm>
#include <string>
#include <utility>

using namespace sched;

std::set<DBUID> g_debugTasks;

namespace {

void applyMove(ModelPlan& source, const CITask& movedTask, unsigned startMinute)
{
    // The model's tasks and the plan's tasks share their indexes. Only the plan is changed here,
    // so the move reaches the model no earlier than the write-back; a task that is not found or
    // not writable leaves the plan as it was.
    const auto found = std::ranges::find(source.tasks, movedTask, &TaskSource::task);
    if (found == source.tasks.end() || !found->isWritable) return;
    Task& task = source.plan.tasks[found - source.tasks.begin()];
    task.startTime = startMinute;
    task.isNew = false;
}

void traceTask(const CIITask& task, const Placement& placement, std::span<const DayPiece> bookings)
{
    auto& messenger = BaseKit::DebugMessenger::getInstance();
    const std::wstring id = uidToHexString(task.getUIDRef());
    const wchar_t* remark = placement.isHeld ? L" (held)" : placement.hasNoTimeLeft ? L" (no working time left)" : L"";
    messenger.writeObjectMessage(id, L"\"%s\" from %s to %s%s", task.getName(),
                                 Calendar::getTimeString(placement.start), Calendar::getTimeString(placement.end),
                                 remark);
    for (const DayPiece& piece : bookings)
        messenger.writeObjectMessage(id, L"%u minutes from +%u on %s", piece.amount, piece.start,
                                     Calendar::getString(piece.day));
}

Schedule placeAndTrace(const ModelPlan& source)
{
    Schedule schedule = placeTasks(source.plan);
    // Tracing belongs to each placement, so a run that has to place twice also traces twice.
    if (g_debugTasks.empty()) return schedule;
    for (Index index = 0; index < countOf(source.tasks); ++index)
        if (const CIITask& task = *source.tasks[index].task; g_debugTasks.contains(task.getUIDRef()))
            traceTask(task, schedule.placements[index], schedule.bookingsOf(index));
    return schedule;
}

} // namespace

void ProjectCalculation::init(const CIRoot& root, unsigned referenceDay)
{
    m_root = root;
    m_availabilities.clear();
    SpareBlocks::clear();
    updateCalculatedValues(referenceDay);
}

void ProjectCalculation::calculateProject(ProjectCalculationResult& result, unsigned referenceDay, const CIRoot& root,
                                          const CITask& movedTask, unsigned startMinute, bool trial, bool)
{
    result = {};
    if (!root) return;
    m_root = root;
    m_referenceDay = referenceDay;

    ModelPlan source = readPlan(root, trial ? Hold::Nothing : Hold::ReadOnlyTasks, referenceDay);
    if (movedTask) applyMove(source, movedTask, startMinute);
    Schedule schedule = placeAndTrace(source);
    // A project start taken from the tasks can move with the start times stored; one run must be enough.
    if (!trial && source.plan.startDay == 0) {
        // A start day of 0 means that the plan has none of its own. If the first placement began
        // on day 100 but the start times about to be stored would give day 103, the tasks are
        // placed again from 103, so that the next run finds the same start.
        source.plan.startDay = derivedStartDayAfter(source, schedule);
        if (source.plan.startDay != dayOf(schedule.outline.projectStart)) schedule = placeAndTrace(source);
    }
    keepAvailabilities(source, schedule, trial);
    if (trial)
        result.conflictDetected = writeConflicts(source, schedule, referenceDay);
    else
        writeScheduleAndValues(source, schedule);
}

void ProjectCalculation::updateCalculatedValues(unsigned referenceDay)
{
    m_referenceDay = referenceDay;
    const ModelPlan source = readPlan(m_root, Hold::AllTasks, referenceDay);
    Schedule schedule = placeAndTrace(source);
    keepAvailabilities(source, schedule, false);
    writeCalculatedValues(source, schedule);
}

void ProjectCalculation::calculateParentTasks(const CIRoot& root, unsigned referenceDay)
{
    if (!root) return;
    m_root = root;
    updateCalculatedValues(referenceDay);
}

void ProjectCalculation::reloadAvailabilities()
{
    // Places the tasks as updateCalculatedValues does, but leaves the model unwritten.
    const ModelPlan source = readPlan(m_root, Hold::AllTasks, m_referenceDay);
    Schedule schedule = placeAndTrace(source);
    keepAvailabilities(source, schedule, false);
}

AvailabilityArray& ProjectCalculation::getAvailability(const CIResource& resource)
{
    const DBUID id = resource ? resource->getUID() : DBUID{};
    // A missing resource is looked up under the default id. An entry created here has its calendar
    // but no bookings, in the current timeline and the mirror alike.
    if (const auto known = m_availabilities.find(id); known != m_availabilities.end()) return known->second;
    return m_availabilities.try_emplace(id, Timeline{readWorkingCalendar(resource)}).first->second;
}

void ProjectCalculation::moveUnscheduledTasks(const CIRoot& root, unsigned day)
{
    const ModelPlan source = readPlan(root, Hold::Nothing);
    const Outline outline = outlineOf(source.plan);
    // The day is capped so that its minute number stays within range.
    const auto minute = static_cast<unsigned>(startOfDay(std::min(day, dayOf(LastMinute))));
    for (Index index = 0; index < countOf(source.tasks); ++index) {
        const Task& task = source.plan.tasks[index];
        const Role& role = outline.roles[index];
        // Outline and plan were both read before the loop, so a start time set here does not
        // affect the tasks that follow.
        if (role.kind == TaskKind::Floating && !role.isFixed && task.resource == NoIndex && task.progress == 0)
            source.tasks[index].task->setStartTime(minute);
    }
}

void ProjectCalculation::alignMilestoneTask(const CITask& task)
{
    if (!task) return;
    // The start alone decides the day: a task that runs into later days is cut back to the end of
    // its first one. Stored and calculated times are set alike, so they agree without a new run.
    const unsigned day = dayOf(task->getStartTime());
    const auto start = static_cast<unsigned>(startOfDay(day));
    const auto end = static_cast<unsigned>(endOfDay(day));
    task->setStartTime(start);
    task->setEndTime(end);
    task->setCalculatedStartTime(start);
    task->setCalculatedEndTime(end);
}

// Comes before the writing, so that a listener that repaints sees the new bookings.
void ProjectCalculation::keepAvailabilities(const ModelPlan& source, Schedule& schedule, bool mirror)
{
    std::map<DBUID, AvailabilityArray> kept;
    for (Index index = 0; index < countOf(source.resources); ++index) {
        const CIResource& resource = source.resources[index];
        // The timeline is moved out, so the schedule's own must not be used afterwards. The
        // resource's other timeline survives, because its entry is reused.
        getAvailability(resource).setTimeline(std::move(schedule.timelines[index]), mirror);
        // Moving the map node keeps references to the entry valid. Entries of resources that are
        // no longer in the plan are destroyed with the old map, and references to them end there.
        kept.insert(m_availabilities.extract(resource->getUIDRef()));
    }
    m_availabilities = std::move(kept);
}
