// A directed graph over the nodes 0 to n - 1, held in two arrays.
#pragma once

#include "schedcore/placing/Array.h"
#include "schedcore/placing/Plan.h"

#include <span>

namespace sched {

struct Edge {
    Index from;
    Index to;
};

class Digraph {
public:
    Digraph() = default;
    Digraph(Index nodeCount, std::span<const Edge> edges);

    std::span<const Index> successorsOf(Index node) const
    {
        return std::span{m_targets}.subspan(m_firstEdge[node], m_firstEdge[node + 1] - m_firstEdge[node]);
    }

    // For each node a number that it shares with exactly those nodes that lie on a cycle with it.
    Array<Index> strongComponents() const;

private:
    Array<Index> m_firstEdge{0}; // of each node in m_targets, and the end of the last one's
    Array<Index> m_targets;
};

} // namespace sched
