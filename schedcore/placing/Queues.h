// The resources' queues: decides which of the ready queued tasks is placed next.
#pragma once

#include "schedcore/placing/Array.h"
#include "schedcore/placing/MinTree.h"
#include "schedcore/placing/Outline.h"
#include "schedcore/placing/Plan.h"
#include "schedcore/placing/Timeline.h"

namespace sched {

class Queues {
public:
    // There is one timeline for each resource.
    Queues(const Plan& plan, const Outline& outline, const Array<Timeline>& timelines);

    void addReady(Index task, Minute earliest);
    // To be called whenever something was booked on the resource.
    void refresh(Index resource);

    bool empty() const { return m_nextMinutes.minimum() == MinTree::Empty; }
    // Whether the next task is one for which its resource has no free minute left.
    bool nextIsStranded() const { return m_nextMinutes.minimum() == Stranded; }
    // The task with the earliest first free minute. Ties go to the resource listed first, then to the planner's order.
    Index takeNext();

private:
    static constexpr Minute Stranded = -1;

    struct Queue {
        Array<Index> tasks; // in the planner's order
        MinTree earliest;   // of those that are ready
    };

    const Plan& m_plan;
    const Array<Timeline>& m_timelines;
    Array<Queue> m_queues;
    Array<Index> m_positions; // of each task in its queue
    MinTree m_nextMinutes;    // of each resource: the first minute at which a ready task can start
};

} // namespace sched
