// Tracks which tasks wait for which, and tells when a task is ready to be placed.
#pragma once

#include "schedcore/placing/Array.h"
#include "schedcore/placing/Digraph.h"
#include "schedcore/placing/Outline.h"
#include "schedcore/placing/Plan.h"
#include "schedcore/placing/Time.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace sched {

// The times of a task, or of several taken together.
struct Times {
    Minute start = Never;
    Minute end = 0;
    Minute release = 0; // when successors may start

    void include(const Times& other)
    {
        start = std::min(start, other.start);
        end = std::max(end, other.end);
        release = std::max(release, other.release);
    }
};

// A leaf waits for the links that bind it, a summary for its children.
class Precedence {
public:
    // The tasks for which `waits` is false are the caller's business: they never come up as ready.
    Precedence(const Plan& plan, const Outline& outline, const std::vector<bool>& waits);

    // Each task once, in no particular order.
    std::optional<Index> takeReady();
    // All that a ready task has waited for, taken together.
    const Times& awaited(Index task) const { return m_nodes[task].awaited; }
    void setPlaced(Index task, const Times& times);

private:
    // The tasks come first. After them come gates, which collect the links into a summary and pass them down, so that
    // such a link costs one edge and not one for each leaf.
    struct Node {
        Times awaited;
        Index pending = 0;
    };

    Index m_taskCount;
    Array<Node> m_nodes;
    Digraph m_graph;
    Array<Index> m_ready;
};

} // namespace sched
