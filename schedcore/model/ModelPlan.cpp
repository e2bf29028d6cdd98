/*
 * Turns the object tree under a root into flat arrays whose entries refer to each other by number,
 * and keeps the objects themselves in parallel arrays. PlanReader works in passes: it numbers the
 * resources, walks the task trees to number the tasks, reads the tasks in that order, and finally
 * replaces the ids in the links by numbers. A number is also a position, so whatever adds to one
 * of the parallel arrays has to add to the others in the same step. CalendarReader serves the
 * resources of a plan as well as a single resource read on its own.
 */
#include "schedcore/model/ModelPlan.h"

#include "schedcore/model/IdIndex.h"
#include "schedcore/placing/Array.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace sched {
namespace {

std::shared_ptr<const WorkingWeek> readWeek(const CIICalendar& calendar)
{
    // A weekday for which the calendar has no entry keeps its default minutes.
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
    // The second condition leaves a period alone that starts after OpenEndDay: its end stays
    // before its start, where LastBookableDay would turn it into a long open one.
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
        // A reference without a calendar still yields a period, one whose week is null.
        if (!calendar) return nullptr;
        // A calendar met for the first time gets a null entry here, and the next line fills it
        // through the reference. Since readWeek never returns null, null can stand for "not read
        // yet".
        std::shared_ptr<const WorkingWeek>& week = m_weeks[calendar];
        if (!week) week = readWeek(*calendar);
        return week;
    }

    // Needed only while reading: the periods share ownership of their weeks, so these outlive the
    // reader.
    std::unordered_map<CICalendar, std::shared_ptr<const WorkingWeek>> m_weeks;
};

class PlanReader {
public:
    // Keeps references to the target and to the plan inside it, so the target must stay in place
    // until reading is done.
    PlanReader(ModelPlan& target, Hold hold, unsigned referenceDay, Results results)
        : m_target(target), m_plan(target.plan), m_hold(hold), m_referenceDay(referenceDay), m_results(results)
    {}

    void read(const CIIRoot& root)
    {
        // Resources come first, because their numbers serve as owners of the tasks visited below
        // and are looked up again for the assignments.
        if (const CIResourceRoot resources = root.getResourceRoot()) readResources(*resources);
        if (const CIProjectRoot project = root.getProjectRoot()) {
            m_plan.startDay = project->getStartDay();
            visitTree(project->tasks(), NoIndex);
        }
        // Reached with 0 both when there is no project root and when the project has no start day
        // of its own; the root's day then takes its place.
        if (m_plan.startDay == 0) m_plan.startDay = root.getStartDay();
        for (Index owner = 0; owner < countOf(m_target.resources); ++owner)
            visitTree(m_target.resources[owner]->tasks(), owner);
        m_target.database = root.getDB();
        readTasks();
        // Has to follow the visits, which give out the task numbers, and readTasks, which collects
        // the links.
        resolveLinks();
    }

private:
    // A task in the order in which the plan holds it. Its number is its place in that order.
    struct Visit {
        CITask task;
        Index parent;
        Index owner;
        bool isReservation = false;
        CIResourceAssignment assignment; // taken some tasks ahead of the reading
    };

    void readResources(const CIIResourceRoot& root)
    {
        CalendarReader calendars;
        for (const CIResource& resource : root.resources()) {
            // A second resource with the same id is skipped before anything is pushed, so a number
            // in m_resourceIndex stays the position in both resource arrays.
            if (!m_resourceIndex.add(resource->getUIDRef())) continue;
            m_target.resources.push_back(resource);
            m_plan.resources.push_back(
                {.periods = calendars.periodsOf(*resource),
                 .entryDay = resource->getEntryDate(),
                 .rates = {resource->getCostPerHour(), resource->getCostPerTask()},
                 .externRates = {resource->getExternCostPerHour(), resource->getExternCostPerTask()}});
        }
    }

    // Gives the tasks their numbers: each comes before its sprint's reservations, and they before its children.
    void visitTree(ChildList<CIITask> topLevel, Index owner)
    {
        constexpr unsigned ChildrenAhead = 2;
        struct Level {
            ChildList<CIITask> tasks;
            Index parent;
            unsigned count = tasks.size();
            unsigned next = 0;
        };
        // An explicit stack instead of recursion, so a deep tree uses heap rather than call stack.
        // In Level, `tasks` must be declared before `count`, which is initialised from it.
        std::vector<Level> path{{std::move(topLevel), NoIndex}};
        while (!path.empty()) {
            // Valid only until the path grows or shrinks, which is why it is fetched anew in every
            // round.
            Level& level = path.back();
            if (level.next == level.count) {
                path.pop_back();
                continue;
            }
            level.tasks.announce(level.next + ChildrenAhead);
            // Advances before descending, so that the level goes on with the next sibling when its
            // child's level has been popped.
            const Index index = visit(level.tasks.at(level.next++), level.parent, owner);
            // Children of a skipped task are not visited through it. That also ends the walk where
            // a damaged tree leads back to a task it already contains.
            if (index == NoIndex) continue;
            visitReservations(index, owner);
            // Looks the task up by number again, since the reservations may have made m_visits
            // reallocate. For a sprint numbered 5 with two new reservations, these get 6 and 7,
            // and its first new child gets 8.
            path.push_back({m_visits[index].task->tasks(), index});
        }
    }

    void visitReservations(Index sprint, Index owner)
    {
        // Reservations get no level of their own, so tasks below them are not walked. One that
        // already has a number keeps its place and is not marked.
        for (const CISprintAssignment& member : m_visits[sprint].task->sprintAssigns())
            if (const Index index = visit(member->getReservation(), sprint, owner); index != NoIndex)
                m_visits[index].isReservation = true;
    }

    Index visit(CITask object, Index parent, Index owner)
    {
        // Taken before the push, it is the position the task will have. m_taskIndex counts in step
        // with m_visits, as an object that is empty or known is added to neither.
        const Index index = countOf(m_visits);
        if (!object || !m_taskIndex.add(object->getUIDRef())) return NoIndex;
        m_visits.push_back({.task = std::move(object), .parent = parent, .owner = owner});
        return index;
    }

    // The tasks and what they hold lie all over memory, and in a large plan each would be waited for in turn. So
    // each is brought into the cache in steps, while the tasks before it are read: the task itself, then the entries
    // of its assignment and links, then those objects, then the assignment's allocations where they are unpacked.
    void readTasks()
    {
        const Index count = countOf(m_visits);
        if (count == 0) return;
        // Measured on the first task and used for all of them; the return above makes sure there
        // is one.
        const std::uintptr_t taskLines = linesSpanning(m_visits[0].task->getObjectBytes());
        const auto announceTask = [&](Visit& visit) {
            prefetchLines(reinterpret_cast<std::uintptr_t>(visit.task.get()), taskLines);
        };
        const auto announceEntries = [](Visit& visit) { visit.task->announceParts(Announce::Entries); };
        const auto announceChildren = [](Visit& visit) { visit.task->announceParts(Announce::Children); };
        const auto takeAssignment = [this](Visit& visit) { this->takeAssignment(visit); };
        // A step is taken for the task `distance` ahead of the one read; before the first is read, for all up to it.
        const auto ahead = [&](Index at, Index distance, const auto& step) {
            // With a distance of 2, the first round takes tasks 0 to 2, the next takes task 3,
            // then 4, and so on. So each step reaches every task exactly once, and no later than
            // the task is read. For takeAssignment this is more than a hint: readTask relies on
            // the assignment being there.
            for (Index task = at == 0 ? 0 : at + distance; task <= at + distance && task < count; ++task)
                step(m_visits[task]);
        };
        for (Index at = 0; at < count; ++at) {
            ahead(at, 2 * LookAhead, announceTask);
            ahead(at, LookAhead, announceEntries);
            ahead(at, LookAhead / 2, announceChildren);
            ahead(at, LookAhead / 4, takeAssignment);
            readTask(m_visits[at], at);
        }
        m_visits = {};
    }

    void takeAssignment(Visit& visit) const
    {
        visit.assignment = visit.task->getAssignment();
        // Only with AllTasks is it certain at this point that the allocations will be unpacked.
        if (visit.assignment && m_hold == Hold::AllTasks) {
            const ByteVector& allocations = visit.assignment->getAllocations();
            if (!allocations.empty()) prefetchLines(reinterpret_cast<std::uintptr_t>(allocations.data()), 2);
        }
    }

    void readTask(Visit& visit, Index index)
    {
        const CIITask& object = *visit.task;
        Task task{.parent = visit.parent,
                  .owner = visit.owner,
                  .work = workMinutes(object.getWork()),
                  .progress = std::min(object.getProgress(), FullPercent),
                  .startTime = object.getStartTime(),
                  .calculatedStart = object.getCalculatedStartTime(),
                  .allocationType = object.getAllocationType(),
                  .priority = object.getPriority(),
                  .hasFixedStart = object.getScheduleType() == eScheduleType::FixedStart,
                  .isMilestone = object.getIsMileStone(),
                  .isSprint = object.getType() == eTaskType::Sprint,
                  .isReservation = visit.isReservation};
        TaskSource source{.assignment = std::move(visit.assignment), .isWritable = object.isWritable()};
        readLinks(object, index);
        // One entry for every task or none at all, so the results can be indexed by task number.
        if (m_results == Results::Read)
            m_target.results.push_back({.calculatedEnd = object.getCalculatedEndTime(),
                                        .calculatedProgress = object.getCalculatedProgress(),
                                        .targetTime = object.getTargetTime(),
                                        .checksTargetTime = object.getCheckTargetTime()});
        source.task = std::move(visit.task);
        if (source.assignment) {
            // 0 means not measured yet. The first assignment found sets it, and without
            // assignments it stays 0.
            if (m_target.assignmentLines == 0)
                m_target.assignmentLines = linesSpanning(source.assignment->getObjectBytes());
            // Changes both the task and its source, so it must run before they are stored below.
            readAssignment(source, task);
        }

        m_plan.tasks.push_back(task);
        m_target.tasks.push_back(std::move(source));
    }

    void readAssignment(TaskSource& source, Task& task)
    {
        const CIIResourceAssignment& assignment = *source.assignment;
        const ByteVector& allocations = assignment.getAllocations();
        // NoIndex when the assignment's resource was not read; the task stays in the plan.
        task.resource = m_resourceIndex.find(assignment.getResourceUID());
        task.percent = std::min(assignment.getPercentage(), FullPercent);
        task.isNew = allocations.empty();
        // Must precede the test below. A writable task with a read-only assignment counts as not
        // writable, and is therefore held under ReadOnlyTasks.
        source.isWritable = source.isWritable && assignment.isWritable();

        if (m_hold == Hold::AllTasks || (m_hold == Hold::ReadOnlyTasks && !source.isWritable)) {
            // Pieces that were unpacked are held even if damage is reported; the flag only records
            // it. They are copied into the plan at once, as m_unpacked serves one task after
            // another.
            source.hasDamagedAllocations = !m_unpacked.unpackAllocations(allocations, m_referenceDay);
            task.held = appendOrdered(m_unpacked.getPieces(), m_plan.heldPieces);
        }
    }

    // A predecessor can stand further down, so links are resolved when all tasks are known.
    void readLinks(const CIITask& object, Index task)
    {
        for (const CIDependency& link : object.dependencies()) {
            // Link and predecessor id are pushed as a pair, so that resolveLinks can match them by
            // position.
            m_plan.links.push_back({.successor = task, .strong = link->getStrong()});
            m_predecessorIds.push_back(link->getPredecessorUID());
        }
    }

    void resolveLinks()
    {
        // A link whose predecessor was not numbered is kept, with NoIndex as its predecessor.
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
    Array<Visit> m_visits;
};

} // namespace

ModelPlan readPlan(const CIRoot& root, Hold hold, unsigned referenceDay, Results results)
{
    ModelPlan result;
    // An empty root gives an empty plan. The reader is a temporary that is gone before `result`,
    // which it refers to, is returned.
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
    // Rounds to the nearest minute, since a fraction of a day can come out just below a whole one:
    // 99.9999 minutes become 100, where a plain cast would give 99. The days must not be negative,
    // or the cast to unsigned would wrap.
    return static_cast<unsigned>(std::lround(days * MinutesPerWorkingDay));
}

// Returns positions rather than pointers, so a range stays valid while `all` grows. With 10 pieces
// in `all`, adding three gives {10, 13}, and adding none gives the empty range {10, 10}. The
// pieces must not lie in `all` itself, since the insertion may move its contents.
PieceRange appendOrdered(std::span<const DayPiece> pieces, Array<DayPiece>& all)
{
    const auto time = [](const DayPiece& piece) { return std::tuple{piece.day, piece.start}; };
    const Index begin = countOf(all);
    all.insert(all.end(), pieces.begin(), pieces.end());
    // Sorts only the part just added, so ranges handed out earlier keep their contents. Pieces
    // already in order cost no more than the check.
    if (!std::ranges::is_sorted(pieces, {}, time)) std::ranges::sort(all.begin() + begin, all.end(), {}, time);
    return {begin, countOf(all)};
}

} // namespace sched
