/*
 * Derives from the plan each task's role, the start of the project and the state of each link. The
 * roles come first, because the project start and the link states are read from them. Links that
 * pass the simple checks then go into a graph together with the task tree, and those that lie on a
 * cycle are marked so that they no longer count as Sound.
 */
#include "schedcore/placing/Outline.h"

#include "schedcore/placing/Array.h"
#include "schedcore/placing/Digraph.h"

#include <algorithm>

namespace sched {
namespace {

bool booksAsLeaf(const Plan& plan, const Task& task)
{
    // A reservation takes its length from its sprint.
    const bool hasWork = task.isReservation ? plan.tasks[task.parent].isSprint : task.work > 0;
    return hasWork && task.resource != NoIndex && task.percent > 0 && task.allocationType != eAllocationType::None;
}

// The first match wins, so a milestone with subtasks is a Summary, and a task below a resource is
// a ResourceTask even when it books.
TaskKind kindOf(const Task& task, bool hasSubtasks, bool books)
{
    if (task.isReservation) return TaskKind::Reservation;
    if (hasSubtasks || task.isSprint) return TaskKind::Summary;
    if (task.isMilestone) return TaskKind::Milestone;
    if (task.owner != NoIndex) return TaskKind::ResourceTask;
    if (!books) return TaskKind::Floating;
    return task.hasFixedStart ? TaskKind::Fixed : TaskKind::Queued;
}

Array<Role> rolesOf(const Plan& plan)
{
    Array<Role> roles(plan.tasks.size());
    // Needs a pass of its own: the kind of a parent depends on children that stand behind it in
    // the array.
    for (const Task& task : plan.tasks)
        if (task.isSubtask()) roles[task.parent].hasSubtasks = true;

    for (Index index = 0; index < countOf(roles); ++index) {
        const Task& task = plan.tasks[index];
        Role& role = roles[index];
        const bool books = booksAsLeaf(plan, task);
        role.kind = kindOf(task, role.hasSubtasks, books);
        role.books = books && role.isLeaf() && role.kind != TaskKind::Milestone;
        role.inProject = task.owner == NoIndex && !task.isReservation;
        // Sprints and leaves outside the project keep to their StartTime as if it were fixed.
        role.isFixed = task.hasFixedStart || task.isSprint || (role.isLeaf() && !role.inProject);
        if (!task.isSubtask()) continue;

        const Task& parent = plan.tasks[task.parent];
        const Role& above = roles[task.parent];
        role.sprint = parent.isSprint ? task.parent : above.sprint;
        role.story = parent.isSprint ? index : above.story;
        // The parent's role is complete by now, thanks to the tree order, and already carries what
        // lies above it. With a fixed grandparent at 1000 and a parent that is not fixed, the
        // result is 1000.
        role.groupStart = std::max(above.groupStart, above.isFixed ? parent.startTime : 0);
    }
    return roles;
}

Minute projectStartOf(const Plan& plan, const Array<Role>& roles)
{
    // A set start day wins over the tasks' own times. Without one, the earliest StartTime in the
    // project counts, rounded down to its day, or 0 if there is no project task.
    if (plan.startDay > 0) return startOfDay(std::min(plan.startDay, dayOf(LastMinute)));
    Minute earliest = Never;
    for (Index index = 0; index < countOf(roles); ++index)
        if (roles[index].inProject) earliest = std::min(earliest, Minute{plan.tasks[index].startTime});
    return earliest == Never ? 0 : startOfDay(dayOf(earliest));
}

// In the graph of "comes before", each task is two nodes, so that the tree can take part in a cycle.
constexpr Index startNode(Index task)
{
    return 2 * task;
}

constexpr Index endNode(Index task)
{
    return 2 * task + 1;
}

// A parent starts before its children and ends after them. If task 0 is the parent of task 1 and
// also its predecessor, the nodes run 1, 2, 3 and back to 1, so that link is on a cycle. All links
// within a cycle are marked, not just one of them.
void markCycles(const Plan& plan, Array<LinkState>& states)
{
    Array<Edge> edges;
    edges.reserve(3 * plan.tasks.size() + plan.links.size());
    for (Index index = 0; index < countOf(plan.tasks); ++index) {
        edges.push_back({startNode(index), endNode(index)});
        if (const Index parent = plan.tasks[index].parent; parent != NoIndex) {
            edges.push_back({startNode(parent), startNode(index)});
            edges.push_back({endNode(index), endNode(parent)});
        }
    }
    for (Index index = 0; index < countOf(states); ++index)
        if (const Link& link = plan.links[index]; states[index] == LinkState::Sound)
            edges.push_back({endNode(link.predecessor), startNode(link.successor)});

    const Array<Index> component = Digraph{2 * countOf(plan.tasks), edges}.strongComponents();
    for (Index index = 0; index < countOf(states); ++index) {
        const Link& link = plan.links[index];
        if (states[index] == LinkState::Sound &&
            component[endNode(link.predecessor)] == component[startNode(link.successor)])
            states[index] = LinkState::OnCycle;
    }
}

LinkState stateOf(const Link& link, const Array<Role>& roles)
{
    if (!roles[link.successor].inProject) return LinkState::OutsideProject;
    // Must precede the next line, which uses the predecessor as an index.
    if (link.predecessor == NoIndex) return LinkState::NoPredecessor;
    return roles[link.predecessor].kind == TaskKind::Reservation ? LinkState::OutsideProject : LinkState::Sound;
}

} // namespace

Outline outlineOf(const Plan& plan)
{
    Outline outline{.roles = rolesOf(plan)};
    outline.projectStart = projectStartOf(plan, outline.roles);
    outline.links.reserve(plan.links.size());
    for (const Link& link : plan.links)
        outline.links.push_back(stateOf(link, outline.roles));
    markCycles(plan, outline.links);
    return outline;
}

// Part of a day is dropped, but one day always remains. Ten days from noon on day 5 cover days 5
// to 14. `end` reads the other two members, so it must be declared after them.
SprintWindow::SprintWindow(const Task& sprint)
    : days(std::max(sprint.work / MinutesPerWorkingDay, 1U)),
      start(startOfDay(dayOf(sprint.startTime))),
      end(endOfDay(dayOf(start) + days - 1))
{}

} // namespace sched
