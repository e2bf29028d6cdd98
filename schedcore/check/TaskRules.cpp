/*
 * Judges each task of a plan by its stored times, links, bookings and sprint. readStoredTimes
 * works out from when successors may start, checkLinks hands that on to the successors and their
 * subtasks, and the checks of single tasks compare against it, so the order in run matters. The
 * placed schedule supplies the outline, the timelines and the state of the bookings. Parents stand
 * before their subtasks in the plan, and several loops rely on that.
 */
#include "schedcore/check/Rules.h"

#include "schedcore/placing/Array.h"
#include "schedcore/placing/Layout.h"
#include "schedcore/placing/Outline.h"
#include "schedcore/placing/Precedence.h"
#include "schedcore/placing/Schedule.h"

#include <algorithm>
#include <set>
#include <utility>

namespace sched {
namespace {

using enum CheckErrorNumber;

// What the predecessors of a task, and those of the summaries above it, ask of it.
struct Predecessors {
    Times times;
    bool unfinished = false;
};

// One booked piece on a resource's timeline. Both end minutes belong to it.
struct Booking {
    Minute first;
    Minute last;
    Index task;
};

// The times are the stored ones. The plan is placed around its stored bookings only to learn what those leave undone.
class TaskChecker {
public:
    TaskChecker(const ModelPlan& source, unsigned referenceDay)
        : m_source(source),
          m_plan(source.plan),
          m_results(source.results),
          m_referenceDay(referenceDay),
          m_schedule(placeTasks(source.plan)),
          m_roles(m_schedule.outline.roles),
          m_times(m_plan.tasks.size()),
          m_predecessors(m_plan.tasks.size()),
          m_findings(m_plan.tasks.size())
    {}

    // Moves the findings out, so it is called on a temporary and only once.
    Array<Findings> run() &&
    {
        readStoredTimes();
        checkLinks();
        checkOverlaps();
        for (Index task = 0; task < countOf(m_roles); ++task) {
            checkAssignment(task);
            checkWork(task);
            checkPredecessors(task);
            checkBookings(task);
            checkDates(task);
            checkSprint(task);
        }
        return std::move(m_findings);
    }

private:
    const CIITask& objectOf(Index task) const { return *m_source.tasks[task].task; }

    void readStoredTimes()
    {
        // Backwards, so that each parent is reached after its subtasks have passed their release
        // up. Only the release goes up; a parent keeps the start and end stored for it.
        for (Index index = countOf(m_roles); index-- > 0;) {
            const Task& task = m_plan.tasks[index];
            Times& times = m_times[index];
            times.start = task.calculatedStart;
            times.end = m_results[index].calculatedEnd;
            // Successors of a sprint with subtasks wait for the end of its window, even if its
            // tasks are released sooner: with a window ending at minute 9999, the release is at
            // least 10000.
            if (m_roles[index].isLeaf())
                times.release = releaseOf(task, m_roles[index], times.end);
            else if (task.isSprint)
                times.release = std::max(times.release, SprintWindow{task}.end + 1);
            if (task.isSubtask()) m_times[task.parent].include({.release = times.release});
        }
    }

    void checkLinks()
    {
        // The links of one task stand together, so a predecessor's last successor tells a repeat.
        Array<Index> lastSuccessor(m_roles.size(), NoIndex);
        for (Index index = 0; index < countOf(m_plan.links); ++index) {
            const Link& link = m_plan.links[index];
            const LinkState state = m_schedule.outline.links[index];
            Findings& findings = m_findings[link.successor];
            findings.addIf(state == LinkState::NoPredecessor, PredecessorMissing);
            findings.addIf(state == LinkState::OnCycle, DependencyCycle);
            // Other links may have no valid predecessor to index with. For two equal links from P
            // to S, the first exchange returns NoIndex and the second returns S, which marks the
            // repeat.
            if (state == LinkState::Sound || state == LinkState::OnCycle)
                findings.addIf(std::exchange(lastSuccessor[link.predecessor], link.successor) == link.successor,
                               DuplicateDependency);
            // Links on a cycle pass no times on, in keeping with the rule's text that they are
            // ignored.
            if (state == LinkState::Sound)
                inherit(link.successor, {m_times[link.predecessor], !isFinished(link.predecessor)});
        }
        // Forwards and after all links, so a parent already has the demands on the groups above it
        // when its subtasks take them over.
        for (Index task = 0; task < countOf(m_roles); ++task)
            if (m_plan.tasks[task].isSubtask()) inherit(task, m_predecessors[m_plan.tasks[task].parent]);
    }

    void inherit(Index task, const Predecessors& more)
    {
        m_predecessors[task].times.include(more.times);
        m_predecessors[task].unfinished |= more.unfinished;
    }

    bool isFinished(Index task) const
    {
        const bool isLeaf = m_roles[task].isLeaf();
        return (isLeaf ? m_plan.tasks[task].progress : m_results[task].calculatedProgress) >= FullPercent;
    }

    void checkOverlaps()
    {
        Array<Array<Index>> heldByResource(m_plan.resources.size());
        for (Index task = 0; task < countOf(m_roles); ++task)
            if (m_schedule.placements[task].isHeld) heldByResource[m_plan.tasks[task].resource].push_back(task);

        Array<Booking> bookings;
        for (const Array<Index>& tasks : heldByResource) {
            bookings.clear();
            for (const Index task : tasks)
                for (const DayPiece& piece : m_schedule.bookingsOf(task))
                    bookings.push_back({firstMinuteOf(piece), lastMinuteOf(piece), task});
            markOverlaps(bookings);
        }
    }

    // Compares with the booking that reaches furthest so far, not just with the previous one. With
    // 0 to 100, 10 to 20 and 50 to 60, the third clashes with the first but not with its
    // neighbour, and all three tasks get marked.
    void markOverlaps(Array<Booking>& bookings)
    {
        std::ranges::sort(bookings, {}, &Booking::first);
        // Ends before minute 0, so the first booking clashes with nothing and this placeholder's
        // task is never used.
        Booking furthest{.last = -1};
        for (const Booking& booking : bookings) {
            if (booking.first <= furthest.last) {
                m_findings[booking.task].add(BookedTwice);
                m_findings[furthest.task].add(BookedTwice);
            }
            if (booking.last > furthest.last) furthest = booking;
        }
    }

    void checkAssignment(Index index)
    {
        const Task& task = m_plan.tasks[index];
        const TaskKind kind = m_roles[index].kind;
        Findings& findings = m_findings[index];
        findings.addIf(kind == TaskKind::ResourceTask && task.resource != task.owner, ForeignResourceTask);
        if (task.resource == NoIndex) {
            const CIResourceAssignment& assignment = m_source.tasks[index].assignment;
            // The plan found no resource, yet the assignment names one. An assignment with a null
            // UID counts as unassigned and passes.
            findings.addIf(assignment && !assignment->getResourceUID().isNull(), ResourceMissing);
        } else if (kind == TaskKind::Summary) {
            findings.add(GroupAssigned);
        } else if (kind == TaskKind::Milestone) {
            findings.add(MilestoneAssigned);
        } else {
            findings.addIf(task.percent == 0, ZeroPercent);
        }
    }

    void checkWork(Index index)
    {
        const Task& task = m_plan.tasks[index];
        const Role& role = m_roles[index];
        Findings& findings = m_findings[index];
        findings.addIf(task.isMilestone && role.hasSubtasks, MilestoneHasSubtasks);
        if (!role.inProject || !role.isLeaf() || isFinished(index)) return;

        // Compares days, so a task that ends on the reference day is not late yet.
        findings.addIf(dayOf(m_times[index].end) < m_referenceDay, ProgressInsufficient);
        if (role.kind == TaskKind::Milestone) return;
        // A task with neither work nor resource gets only NoWork of these two.
        findings.addIf(task.work > 0 && task.resource == NoIndex, NoResource);
        findings.addIf(task.work == 0, NoWork);
    }

    void checkPredecessors(Index task)
    {
        // The links of a group are judged at its leaves, which have inherited them.
        if (!m_roles[task].isLeaf()) return;
        const Predecessors& before = m_predecessors[task];
        const Minute start = m_times[task].start;
        // A milestone is compared by day: if the last predecessor ends during day 12, it may stand
        // on day 12 but not on day 11. Other tasks must not start before the release.
        const bool tooEarly = m_roles[task].kind == TaskKind::Milestone ? dayOf(start) < dayOf(before.times.end)
                                                                        : start < before.times.release;
        m_findings[task].addIf(tooEarly, StartsBeforePredecessorEnds);
        m_findings[task].addIf(before.unfinished && m_plan.tasks[task].progress > 0, StartedTooEarly);
    }

    void checkBookings(Index index)
    {
        const Task& task = m_plan.tasks[index];
        const Placement& placement = m_schedule.placements[index];
        const bool isDamaged = m_source.tasks[index].hasDamagedAllocations;
        // Only where this holds must the booked minutes equal the work.
        const bool booksItsWork = m_roles[index].books && !task.isReservation && !countsDays(task.allocationType);
        Findings& findings = m_findings[index];
        findings.addIf(isDamaged, AllocationsDamaged);
        findings.addIf(placement.hasNoTimeLeft, NoWorkingTimeLeft);
        findings.addIf(placement.isShortOfShare && !task.isReservation, ResourceNotFree);
        if (!placement.isHeld) {
            // Damaged allocations or a lack of time already explain why nothing is held, so
            // NotScheduled would add nothing.
            findings.addIf(booksItsWork && !isDamaged && !placement.hasNoTimeLeft, NotScheduled);
            return;
        }

        const std::span<const DayPiece> pieces = m_schedule.bookingsOf(index);
        const WorkingCalendar& calendar = m_schedule.timelines[task.resource].calendar();
        const auto isOutside = [&](const DayPiece& piece) {
            // The start counts within the day's working time. With 480 working minutes, a piece of
            // 80 minutes from 400 just fits, and one of 81 does not.
            return unsigned{piece.start} + piece.amount > calendar.workingTime(piece.day);
        };
        findings.addIf(std::ranges::any_of(pieces, isOutside), BookedOutsideWorkingTime);
        findings.addIf(booksItsWork && totalMinutes(pieces) != task.work, BookingDiffersFromWork);
    }

    void checkDates(Index index)
    {
        const Role& role = m_roles[index];
        if (role.kind == TaskKind::Reservation) return;
        const Times& times = m_times[index];
        const StoredResults& stored = m_results[index];
        // A milestone stands for its whole day.
        const Minute latestStart = role.kind == TaskKind::Milestone ? endOfDay(dayOf(times.start)) : times.start;
        Findings& findings = m_findings[index];
        findings.addIf(role.inProject && latestStart < m_schedule.outline.projectStart, StartsBeforeProject);
        findings.addIf(latestStart < role.groupStart, StartsBeforeGroup);
        // By day, so a calculated start at a later minute of the fixed day is accepted.
        findings.addIf(role.isFixed && dayOf(times.start) != dayOf(m_plan.tasks[index].startTime), FixedStartMissed);
        findings.addIf(stored.checksTargetTime && times.end > stored.targetTime, TargetDateMissed);
    }

    void checkSprint(Index index)
    {
        const Role& role = m_roles[index];
        // The members have to be known before the sprint's tasks are checked, which holds as those
        // have higher indices.
        if (m_plan.tasks[index].isSprint) noteMembers(index);
        if (role.sprint == NoIndex) return;
        // Groups inside a sprint have to end in time too, while membership is asked only of leaves
        // with a resource.
        m_findings[index].addIf(m_times[index].end > SprintWindow{m_plan.tasks[role.sprint]}.end, EndsAfterSprint);

        const Index resource = m_plan.tasks[index].resource;
        if (!role.isLeaf() || role.kind == TaskKind::Milestone || resource == NoIndex) return;
        const bool isMember = m_members.contains({role.sprint, m_source.resources[resource].get()});
        // A sprint without any assignment accepts every resource.
        m_findings[index].addIf(!isMember && objectOf(role.sprint).getSprintAssignCount() > 0, NotSprintMember);
    }

    void noteMembers(Index sprint)
    {
        for (const CISprintAssignment& member : objectOf(sprint).sprintAssigns())
            m_members.emplace(sprint, member->getResource().get());
    }

    const ModelPlan& m_source;
    const Plan& m_plan;
    const Array<StoredResults>& m_results;
    unsigned m_referenceDay;
    // Has to be declared before m_roles, which refers into it and is initialised after it.
    const Schedule m_schedule;
    const Array<Role>& m_roles;
    Array<Times> m_times;
    Array<Predecessors> m_predecessors;
    std::set<std::pair<Index, const CIIResource*>> m_members; // of the sprints met so far
    Array<Findings> m_findings;
};

} // namespace

Array<Findings> checkTasks(const ModelPlan& source, unsigned referenceDay)
{
    return TaskChecker{source, referenceDay}.run();
}

} // namespace sched
