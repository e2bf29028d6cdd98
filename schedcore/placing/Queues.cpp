/*
 * Keeps for each resource its queued tasks in a fixed order, with a tree of the earliest minutes
 * of those that are ready. A second tree holds, for each resource, the first free minute at which
 * one of them could start. addReady() and refresh() keep that second tree up to date, and
 * takeNext() reads from it the resource and then the task.
 */
#include "schedcore/placing/Queues.h"

#include <algorithm>
#include <compare>
#include <utility>

namespace sched {
namespace {

// The members in the order in which they decide.
struct QueueKey {
    Minute sprintStart;
    Index story;
    unsigned place;
    Minute negatedPreviousStart; // a task just moved in front of another comes from further back
    Index task;

    // Compares the members in the order of their declaration, so moving one changes the queue. The
    // task index at the end rules out ties.
    auto operator<=>(const QueueKey&) const = default;
};

// `tasks` are one resource's, in tree order.
void sortIntoPlannersOrder(Array<Index>& tasks, const Plan& plan, const Outline& outline)
{
    Array<QueueKey> keys;
    keys.reserve(tasks.size());
    unsigned latestPlace = 0;
    for (const Index index : tasks) {
        const Task& task = plan.tasks[index];
        const Role& role = outline.roles[index];
        latestPlace = std::max(latestPlace, task.startTime);
        // Never puts tasks outside any sprint behind those of the sprints.
        keys.push_back({.sprintStart = role.sprint == NoIndex ? Never : plan.tasks[role.sprint].startTime,
                        .story = role.story,
                        .place = task.isNew ? latestPlace : task.startTime,
                        .negatedPreviousStart = task.isNew ? 0 : -Minute{task.calculatedStart},
                        .task = index});
    }
    std::ranges::sort(keys);
    std::ranges::transform(keys, tasks.begin(), &QueueKey::task);
}

} // namespace

Queues::Queues(const Plan& plan, const Outline& outline, const Array<Timeline>& timelines)
    : m_plan(plan), m_timelines(timelines), m_positions(plan.tasks.size()), m_nextMinutes(countOf(plan.resources))
{
    Array<Array<Index>> tasksByResource(plan.resources.size());
    for (Index task = 0; task < countOf(plan.tasks); ++task)
        if (outline.roles[task].kind == TaskKind::Queued) tasksByResource[plan.tasks[task].resource].push_back(task);

    m_queues.reserve(tasksByResource.size());
    for (Array<Index>& tasks : tasksByResource) {
        sortIntoPlannersOrder(tasks, plan, outline);
        const Index length = countOf(tasks);
        for (Index position = 0; position < length; ++position)
            m_positions[tasks[position]] = position;
        m_queues.push_back({std::move(tasks), MinTree{length}});
    }
}

void Queues::addReady(Index task, Minute earliest)
{
    const Index resource = m_plan.tasks[task].resource;
    MinTree& ready = m_queues[resource].earliest;
    const bool isFirst = earliest < ready.minimum();
    ready.set(m_positions[task], earliest);
    // Only the earliest ready task determines the resource's next minute, so a later one changes
    // nothing.
    if (isFirst) refresh(resource);
}

void Queues::refresh(Index resource)
{
    const Minute earliest = m_queues[resource].earliest.minimum();
    const Minute next = earliest == MinTree::Empty ? earliest : m_timelines[resource].firstFreeMinute(earliest);
    // Stranded lies below all real minutes, so such tasks are taken first.
    m_nextMinutes.set(resource, next == Never ? Stranded : next);
}

// Must not be called when empty(). If ready tasks could start from 100 and 250 but the first free
// minute is 300, both qualify, and the one further ahead in the queue is taken.
Index Queues::takeNext()
{
    const Minute minute = m_nextMinutes.minimum();
    const Index resource = m_nextMinutes.firstUpTo(minute);
    Queue& queue = m_queues[resource];
    // Every task that may start by that minute has it as its first free one.
    const Index position = queue.earliest.firstUpTo(minute == Stranded ? Never : minute);
    queue.earliest.set(position, MinTree::Empty);
    refresh(resource);
    return queue.tasks[position];
}

} // namespace sched
