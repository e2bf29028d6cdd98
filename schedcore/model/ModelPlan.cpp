#include "schedcore/model/ModelPlan.h"

#include "schedcore/model/IdIndex.h"
#include "schedcore/placing/Array.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace sched {
namespace {

std::shared_ptr<const WorkingWeek> readWeek(const CIICalendar& calendar)
{
    WorkingWeek::Minutes minutes = WorkingWeek::DefaultMinutes;
    for (unsigned weekday = 0; weekday < DaysPerWeek; ++weekday)
        if (const CIDailyAvailability entry = calendar.getAvailability(weekday))
            minutes[weekday] = entry->getWorkingTime();

    std::vector<unsigned> freeDays;
    if (const CIFreeDaySet set = calendar.getFreeDays())
        for (const CICalendarEntry& entry : set->freeDayEntries())
            freeDays.push_back(entry->getDate());
    return std::make_shared<const WorkingWeek>(minutes, std::move(freeDays));
}

// A period without an end is stored with a day that lies before the last one that can be booked.
unsigned lastDayOf(const CIICalendarReference& period)
{
    const unsigned end = period.getEndDay();
    return end == OpenEndDay && period.getStartDay() <= end ? LastBookableDay : end;
}

// Reads each calendar once, however many resources use it.
class CalendarReader {
public:
    std::vector<CalendarPeriod> periodsOf(const CIIResource& resource)
    {
        std::vector<CalendarPeriod> periods;
        for (const CICalendarReference& reference : resource.calendarReferences())
            periods.push_back({reference->getStartDay(), lastDayOf(*reference), weekOf(reference->getCalendar())});
        return periods;
    }

private:
    std::shared_ptr<const WorkingWeek> weekOf(const CICalendar& calendar)
    {
        if (!calendar) return nullptr;
        std::shared_ptr<const WorkingWeek>& week = m_weeks[calendar];
        if (!week) week = readWeek(*calendar);
        return week;
    }

    std::unordered_map<CICalendar, std::shared_ptr<const WorkingWeek>> m_weeks;
};

class PlanReader {
public:
    PlanReader(ModelPlan& target, Hold hold, unsigned referenceDay, Results results)
        : m_target(target), m_plan(target.plan), m_hold(hold), m_referenceDay(referenceDay), m_results(results)
    {}

    void read(const CIIRoot& root)
    {
        if (const CIResourceRoot resources = root.getResourceRoot()) readResources(*resources);
        if (const CIProjectRoot project = root.getProjectRoot()) {
            m_plan.startDay = project->getStartDay();
            readTree(project->tasks(), NoIndex);
        }
        if (m_plan.startDay == 0) m_plan.startDay = root.getStartDay();
        for (Index owner = 0; owner < countOf(m_target.resources); ++owner)
            readTree(m_target.resources[owner]->tasks(), owner);
        resolveLinks();
    }

private:
    void readResources(const CIIResourceRoot& root)
    {
        CalendarReader calendars;
        for (const CIResource& resource : root.resources()) {
            if (!m_resourceIndex.add(resource->getUIDRef())) continue;
            m_target.resources.push_back(resource);
            m_plan.resources.push_back(
                {.periods = calendars.periodsOf(*resource),
                 .entryDay = resource->getEntryDate(),
                 .rates = {resource->getCostPerHour(), resource->getCostPerTask()},
                 .externRates = {resource->getExternCostPerHour(), resource->getExternCostPerTask()}});
        }
    }

    void readTree(ChildList<CIITask> topLevel, Index owner)
    {
        struct Level {
            ChildList<CIITask> tasks;
            Index parent;
            unsigned count = tasks.size();
            unsigned next = 0;
        };
        std::vector<Level> path{{std::move(topLevel), NoIndex}};
        while (!path.empty()) {
            Level& level = path.back();
            if (level.next == level.count) {
                path.pop_back();
                continue;
            }
            const Index index = readTask(level.tasks.at(level.next++), level.parent, owner);
            if (index == NoIndex) continue;
            readReservations(index, owner);
            path.push_back({m_target.tasks[index].task->tasks(), index});
        }
    }

    void readReservations(Index sprint, Index owner)
    {
        for (const CISprintAssignment& member : m_target.tasks[sprint].task->sprintAssigns())
            if (const Index index = readTask(member->getReservation(), sprint, owner); index != NoIndex)
                m_plan.tasks[index].isReservation = true;
    }

    Index readTask(CITask object, Index parent, Index owner)
    {
        const Index index = countOf(m_plan.tasks);
        if (!object || !m_taskIndex.add(object->getUIDRef())) return NoIndex;

        Task task{.parent = parent,
                  .owner = owner,
                  .work = workMinutes(object->getWork()),
                  .progress = std::min(object->getProgress(), FullPercent),
                  .startTime = object->getStartTime(),
                  .calculatedStart = object->getCalculatedStartTime(),
                  .allocationType = object->getAllocationType(),
                  .priority = object->getPriority(),
                  .hasFixedStart = object->getScheduleType() == eScheduleType::FixedStart,
                  .isMilestone = object->getIsMileStone(),
                  .isSprint = object->getType() == eTaskType::Sprint};
        TaskSource source{.assignment = object->getAssignment(), .isWritable = object->isWritable()};
        readLinks(*object, index);
        if (m_results == Results::Read)
            m_target.results.push_back({.calculatedEnd = object->getCalculatedEndTime(),
                                        .calculatedProgress = object->getCalculatedProgress(),
                                        .targetTime = object->getTargetTime(),
                                        .checksTargetTime = object->getCheckTargetTime()});
        source.task = std::move(object);
        if (source.assignment) readAssignment(source, task);

        m_plan.tasks.push_back(task);
        m_target.tasks.push_back(std::move(source));
        return index;
    }

    void readAssignment(TaskSource& source, Task& task)
    {
        const CIIResourceAssignment& assignment = *source.assignment;
        const ByteVector& allocations = assignment.getAllocations();
        task.resource = m_resourceIndex.find(assignment.getResourceUID());
        task.percent = std::min(assignment.getPercentage(), FullPercent);
        task.isNew = allocations.empty();
        source.isWritable = source.isWritable && assignment.isWritable();

        if (m_hold == Hold::AllTasks || (m_hold == Hold::ReadOnlyTasks && !source.isWritable)) {
            source.hasDamagedAllocations = !m_unpacked.unpackAllocations(allocations, m_referenceDay);
            task.held = appendOrdered(m_unpacked.getPieces(), m_plan.heldPieces);
        }
    }

    // A predecessor can stand further down, so links are resolved when all tasks are known.
    void readLinks(const CIITask& object, Index task)
    {
        for (const CIDependency& link : object.dependencies()) {
            m_plan.links.push_back({.successor = task, .strong = link->getStrong()});
            m_predecessorIds.push_back(link->getPredecessorUID());
        }
    }

    void resolveLinks()
    {
        for (Index link = 0; link < countOf(m_plan.links); ++link)
            m_plan.links[link].predecessor = m_taskIndex.find(m_predecessorIds[link]);
    }

    ModelPlan& m_target;
    Plan& m_plan;
    Hold m_hold;
    unsigned m_referenceDay;
    Results m_results;
    DayNodeArray m_unpacked;
    IdIndex m_resourceIndex;
    IdIndex m_taskIndex;
    Array<DBUID> m_predecessorIds; // one for each link
};

} // namespace

ModelPlan readPlan(const CIRoot& root, Hold hold, unsigned referenceDay, Results results)
{
    ModelPlan result;
    if (root) PlanReader{result, hold, referenceDay, results}.read(*root);
    return result;
}

WorkingCalendar readWorkingCalendar(const CIResource& resource)
{
    if (!resource) return WorkingCalendar{};
    return WorkingCalendar{CalendarReader{}.periodsOf(*resource), resource->getEntryDate()};
}

unsigned workMinutes(double days)
{
    return static_cast<unsigned>(std::lround(days * MinutesPerWorkingDay));
}

PieceRange appendOrdered(std::span<const DayPiece> pieces, Array<DayPiece>& all)
{
    const auto time = [](const DayPiece& piece) { return std::tuple{piece.day, piece.start}; };
    const Index begin = countOf(all);
    all.insert(all.end(), pieces.begin(), pieces.end());
    if (!std::ranges::is_sorted(pieces, {}, time)) std::ranges::sort(all.begin() + begin, all.end(), {}, time);
    return {begin, countOf(all)};
}

} // namespace sched
