/*
 * Places all tasks of a plan and records their times and bookings in a Schedule. Held bookings go
 * onto the timelines first, then come tasks that wait for nothing, then the project tasks as their
 * predecessors finish, and finally the reservations. Precedence tells which project task is ready;
 * it is then placed at once, or it competes for free time among the fixed tasks or in the resource
 * queues. Each placing reports its times back to Precedence, which may make further tasks ready,
 * and each booking refreshes the queue of its resource.
 */
#include "schedcore/placing/Schedule.h"

#include "schedcore/placing/Array.h"
#include "schedcore/placing/Layout.h"
#include "schedcore/placing/Precedence.h"
#include "schedcore/placing/Queues.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <queue>
#include <tuple>

namespace sched {
namespace {

// Remembers the last Full task that ran out of a resource's time. Free time only shrinks during a run, so whatever
// asks for more than was found then need not search again.
struct Shortage {
    Minute from = Never;
    unsigned percent = 0;
    Minute found = 0;

    bool rulesOut(const Demand& demand, Minute start) const
    {
        // After a search from 1000 at 50 percent that found 300 minutes, a demand for 360 from
        // 1200 at 50 percent is ruled out. One for 300 is not, nor is one at 100 percent, which
        // could take more from each day.
        return !countsDays(demand.type) && start >= from && demand.percent <= percent && demand.work > found;
    }
};

Minute endOf(const Layout& layout, std::span<const DayPiece> pieces)
{
    // A task that counts days may have nothing booked on its last day; it then lasts to the end of
    // that day.
    const bool endsWithBooking = !pieces.empty() && pieces.back().day == layout.lastDay;
    return endsWithBooking ? lastMinuteOf(pieces.back()) : endOfDay(layout.lastDay);
}

class Placer {
public:
    Placer(const Plan& plan, Schedule& schedule)
        : m_plan(plan),
          m_schedule(schedule),
          m_roles(schedule.outline.roles),
          m_shortages(plan.resources.size()),
          m_waits(findWaitingTasks()),
          m_precedence(plan, schedule.outline, m_waits),
          m_queues(plan, schedule.outline, schedule.timelines)
    {}

    // The order decides who gets the free time. Held bookings must be on the timelines before
    // anything else searches them, and reservations come last, so they get what the project tasks
    // have left.
    void run()
    {
        forEachTask([&](Index task) { return isHeld(task); }, &Placer::bookHeld);
        forEachTask([&](Index task) { return !m_waits[task] && !m_plan.tasks[task].isReservation; }, &Placer::place);
        placeProjectTasks();
        forEachTask([&](Index task) { return m_plan.tasks[task].isReservation; }, &Placer::place);
    }

private:
    // Negated priority, StartTime, task: the lowest comes first.
    using FixedKey = std::tuple<Minute, unsigned, Index>;

    template <class Test>
    void forEachTask(Test test, void (Placer::*action)(Index))
    {
        for (Index task = 0; task < countOf(m_roles); ++task)
            if (test(task)) (this->*action)(task);
    }

    // Held pieces of a task that does not book are ignored.
    bool isHeld(Index task) const { return m_roles[task].books && !m_plan.tasks[task].held.empty(); }

    // Whether the days of a task count from its earliest minute, whatever it manages to book.
    bool startsRegardless(Index task) const { return m_roles[task].isFixed && countsDays(demandOf(task).type); }

    // Most held tasks need not wait, since their bookings tell their times; their successors are ready at once.
    std::vector<bool> findWaitingTasks() const
    {
        std::vector<bool> waits(m_roles.size());
        for (Index task = 0; task < countOf(m_roles); ++task)
            waits[task] =
                !m_roles[task].isLeaf() || (m_roles[task].inProject && (!isHeld(task) || startsRegardless(task)));
        return waits;
    }

    void placeProjectTasks()
    {
        for (;;) {
            // All ready tasks are sorted in before one is chosen, so that the choice is made among
            // all the candidates.
            if (const std::optional<Index> task = m_precedence.takeReady()) {
                placeOrEnqueue(*task);
            } else if (!m_fixed.empty() && !m_queues.nextIsStranded()) {
                place(std::get<2>(m_fixed.top()));
                // Popping afterwards is fine, since place() adds nothing to m_fixed.
                m_fixed.pop();
            } else if (!m_queues.empty()) {
                place(m_queues.takeNext());
            } else {
                return;
            }
        }
    }

    void placeOrEnqueue(Index index)
    {
        const Task& task = m_plan.tasks[index];
        const Minute earliest = earliestOf(index);
        // These do not compete for free time: they book nothing, have their bookings already, or
        // cannot fit. Placing them at once lets their successors come up early.
        if (!m_roles[index].books || isHeld(index) || isHopeless(demandOf(index), calendarOf(index), earliest))
            place(index);
        else if (m_roles[index].kind == TaskKind::Fixed)
            m_fixed.emplace(-static_cast<Minute>(task.priority), task.startTime, index);
        else
            m_queues.addReady(index, earliest);
    }

    // Must run once for each task, because setPlaced() counts down what its successors wait for.
    // It comes last, as it passes on the finished times.
    void place(Index task)
    {
        const Times times = m_roles[task].isLeaf() ? placeLeaf(task) : placeSummary(task);
        Placement& placement = m_schedule.placements[task];
        placement.start = static_cast<unsigned>(times.start);
        placement.end = static_cast<unsigned>(times.end);
        m_precedence.setPlaced(task, times);
    }

    Times placeSummary(Index index) const
    {
        const Task& task = m_plan.tasks[index];
        Times times = m_precedence.awaited(index);
        // Only `start` is given, so this can move the start forward to StartTime but leaves end
        // and release alone.
        if (m_roles[index].isFixed) times.include({.start = task.startTime});
        if (task.isSprint) {
            const SprintWindow window{task};
            // A sprint lasts at least for its window, and its successors wait until the window is
            // over even when its tasks finish sooner.
            times.include({.end = window.end, .release = window.end + 1});
        }
        return times;
    }

    Times placeLeaf(Index task)
    {
        const Role& role = m_roles[task];
        std::optional<Times> times;
        // The order of the cases matters: a held task also has `books` set and would otherwise be
        // booked a second time.
        if (role.kind == TaskKind::Milestone)
            times = placeMilestone(task);
        else if (isHeld(task))
            times = placeHeld(task);
        else if (role.books)
            times = book(task);
        else if (role.kind == TaskKind::Reservation)
            times = Times{windowOf(task).start, windowOf(task).end};
        else
            times = placeFloating(task);

        if (!times) {
            m_schedule.placements[task].hasNoTimeLeft = true;
            // The task still gets times, so that the tasks behind it are released and the run can
            // finish.
            times = Times{earliestOf(task), earliestOf(task)};
        }
        times->release = releaseOf(m_plan.tasks[task], role, times->end);
        return *times;
    }

    Times placeMilestone(Index task) const
    {
        // Uses the predecessors' end and not their release. If one ends in the last minute of day
        // 7, its release is on day 8, but the milestone stays on day 7.
        const unsigned day = std::max(dayOf(m_plan.tasks[task].startTime), dayOf(m_precedence.awaited(task).end));
        return {startOfDay(day), endOfDay(day)};
    }

    std::optional<Times> placeFloating(Index index)
    {
        const Task& task = m_plan.tasks[index];
        const Minute earliest = earliestOf(index);
        const Minute working = calendarOf(index).firstWorkingMinute(earliest);
        // A start that equals the task's own StartTime is kept even outside working time. One that
        // came from elsewhere moves to the next working minute, if there is one.
        const Minute start = earliest == task.startTime || working == Never ? earliest : working;
        if (task.work == 0) return Times{start, start};

        const Layout layout = layOutAlone(index, start);
        if (!layout.fits) return std::nullopt;
        return Times{start, endOf(layout, m_unbooked)};
    }

    Times placeHeld(Index task)
    {
        const std::span<const DayPiece> pieces = m_schedule.bookingsOf(task);
        const Times booked{firstMinuteOf(pieces.front()), lastMinuteOf(pieces.back())};
        if (!countsDays(demandOf(task).type)) return booked;

        // The bookings alone do not tell the times here, as days without a booking count too. The
        // days are therefore laid out again on an empty timeline, and the share wanted on them is
        // compared with what is held.
        const Minute start = startsRegardless(task) ? startOf(task) : booked.start;
        const Layout layout = layOutAlone(task, start);
        if (!layout.fits) return booked;
        m_schedule.placements[task].isShortOfShare = totalMinutes(pieces) < layout.wanted;
        return {start, endOf(layout, pieces)};
    }

    std::optional<Times> book(Index task)
    {
        const Index resource = m_plan.tasks[task].resource;
        const Timeline& timeline = m_schedule.timelines[resource];
        const Demand demand = demandOf(task);
        const Minute start = startOf(task);
        if (isHopeless(demand, timeline.calendar(), start) || m_shortages[resource].rulesOut(demand, start))
            return std::nullopt;

        const Index firstPiece = countOf(m_schedule.pieces);
        const Layout layout = layOut(demand, timeline.calendar(), start, {timeline, start}, m_schedule.pieces);
        if (!layout.fits) {
            // Takes back the pieces of the failed attempt, which belong to no task. If there were
            // 40 before and 47 now, 40 remain; on success, the task's range would be 40 to 47.
            m_schedule.pieces.resize(firstPiece);
            // Only a search for a fixed amount of work runs through all remaining days, so only
            // its `taken` tells how much there was to find.
            if (!countsDays(demand.type)) m_shortages[resource] = {start, demand.percent, layout.taken};
            return std::nullopt;
        }

        Placement& placement = m_schedule.placements[task];
        placement.booked = {firstPiece, countOf(m_schedule.pieces)};
        // Can be true only for types that count days, as the others fit only when they got all
        // they wanted.
        placement.isShortOfShare = layout.taken < layout.wanted;
        occupy(task);
        return Times{start, endOf(layout, m_schedule.bookingsOf(task))};
    }

    // The schedule's pieces begin with a copy of the held ones, so their range is the same in both.
    void bookHeld(Index task)
    {
        // Replaces the whole placement, so it has to happen before place() fills in the times.
        m_schedule.placements[task] = {.booked = m_plan.tasks[task].held, .isHeld = true};
        occupy(task);
    }

    // The placement's range must be set by now, as the bookings are read through it. Without the
    // refresh, the queues would go on choosing by a first free minute that may just have been
    // taken.
    void occupy(Index task)
    {
        const Index resource = m_plan.tasks[task].resource;
        m_schedule.timelines[resource].book(m_schedule.bookingsOf(task));
        m_queues.refresh(resource);
    }

    // As if nothing else were booked; the pieces go to m_unbooked.
    Layout layOutAlone(Index task, Minute start)
    {
        // The buffer is shared by all calls, so its pieces must be read before the next one.
        m_unbooked.clear();
        const Demand demand = demandOf(task);
        if (isHopeless(demand, calendarOf(task), start)) return {};
        return layOut(demand, calendarOf(task), start, Timeline::Cursor{start}, m_unbooked);
    }

    Minute earliestOf(Index task) const
    {
        const Role& role = m_roles[task];
        if (role.kind == TaskKind::Reservation) return windowOf(task).start;

        Minute earliest = m_precedence.awaited(task).release;
        // For a queued task, StartTime only decides its place in the queue. With a release of 500
        // and a StartTime of 800, a fixed task starts from 800 at the earliest, while a queued one
        // may start from 500.
        if (role.kind != TaskKind::Queued) earliest = std::max(earliest, Minute{m_plan.tasks[task].startTime});
        // Fixed tasks may lie before the start of the project or of their group.
        if (!role.isFixed) earliest = std::max({earliest, m_schedule.outline.projectStart, Minute{role.groupStart}});
        return std::min(earliest, LastMinute);
    }

    // Of a task that books; Never when there is no such minute.
    Minute startOf(Index task) const
    {
        const Timeline& timeline = m_schedule.timelines[m_plan.tasks[task].resource];
        const Minute earliest = earliestOf(task);
        // Other tasks start where the resource is free, while these count their days from the
        // earliest minute even if it is taken. FixedDays first moves on to working time.
        if (!startsRegardless(task)) return timeline.firstFreeMinute(earliest);
        const bool countsWorkingDays = demandOf(task).type == eAllocationType::FixedDays;
        return countsWorkingDays ? timeline.calendar().firstWorkingMinute(earliest) : earliest;
    }

    Demand demandOf(Index index) const
    {
        const Task& task = m_plan.tasks[index];
        const unsigned percent = task.percent == 0 ? FullPercent : task.percent;
        // A reservation has no length of its own: it wants its share on each day of the sprint,
        // whether worked or not.
        if (task.isReservation)
            return {eAllocationType::FixedDuration, windowOf(index).days * MinutesPerWorkingDay, percent};
        return {task.allocationType, task.work, percent};
    }

    SprintWindow windowOf(Index reservation) const
    {
        return SprintWindow{m_plan.tasks[m_plan.tasks[reservation].parent]};
    }

    // Tasks without a resource follow the default calendar.
    const WorkingCalendar& calendarOf(Index task) const
    {
        const Index resource = m_plan.tasks[task].resource;
        return resource == NoIndex ? m_defaultCalendar : m_schedule.timelines[resource].calendar();
    }

    const Plan& m_plan;
    Schedule& m_schedule;
    const Array<Role>& m_roles;
    const WorkingCalendar m_defaultCalendar;
    Array<Shortage> m_shortages; // one for each resource
    Array<DayPiece> m_unbooked;
    // The order of these members matters: findWaitingTasks() needs the plan and the roles, and
    // m_precedence is built from its result.
    std::vector<bool> m_waits;
    Precedence m_precedence;
    std::priority_queue<FixedKey, Array<FixedKey>, std::greater<>> m_fixed;
    Queues m_queues;
};

} // namespace

Schedule placeTasks(const Plan& plan)
{
    Schedule schedule{.outline = outlineOf(plan), .pieces = plan.heldPieces};
    // Placements and timelines are accessed by task and resource index, so both arrays must be
    // complete before the Placer runs.
    schedule.placements.resize(plan.tasks.size());
    schedule.timelines.reserve(plan.resources.size());
    for (const Resource& resource : plan.resources)
        schedule.timelines.emplace_back(WorkingCalendar{resource.periods, resource.entryDay});
    Placer{plan, schedule}.run();
    return schedule;
}

// `end` is the last minute in use, so successors may start one later: 600 after an end of 599. A
// task without work uses no minute and releases them at its end itself. A milestone fills its day
// even without work, so they start on the next.
Minute releaseOf(const Task& task, const Role& role, Minute end)
{
    const bool takesNoTime = task.work == 0 && role.kind != TaskKind::Milestone;
    return takesNoTime ? end : end + 1;
}

} // namespace sched
