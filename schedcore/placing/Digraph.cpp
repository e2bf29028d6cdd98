#include "schedcore/placing/Digraph.h"

#include <algorithm>
#include <numeric>

namespace sched {

Digraph::Digraph(Index nodeCount, std::span<const Edge> edges) : m_firstEdge(nodeCount + 1), m_targets(edges.size())
{
    for (const Edge& edge : edges)
        ++m_firstEdge[edge.from];
    std::partial_sum(m_firstEdge.begin(), m_firstEdge.end(), m_firstEdge.begin());
    for (const Edge& edge : edges)
        m_targets[--m_firstEdge[edge.from]] = edge.to;
}

// Tarjan's algorithm, with a stack of its own because a chain of links can be as long as the plan.
Array<Index> Digraph::strongComponents() const
{
    struct Visit {
        Index node;
        Index number;
        Index nextEdge;
    };
    const Index nodeCount = countOf(m_firstEdge) - 1;
    Array<Index> component(nodeCount, NoIndex);
    Array<Index> lowest(nodeCount, NoIndex); // the lowest visit number that a node is known to reach
    Array<Index> unassigned;
    Array<Visit> path;
    Index visits = 0;

    const auto enter = [&](Index node) {
        lowest[node] = visits;
        path.push_back({node, visits++, m_firstEdge[node]});
        unassigned.push_back(node);
    };
    const auto closeComponent = [&](Index root) {
        for (; component[root] == NoIndex; unassigned.pop_back())
            component[unassigned.back()] = root;
    };

    for (Index root = 0; root < nodeCount; ++root) {
        if (lowest[root] == NoIndex) enter(root);
        while (!path.empty()) {
            Visit& visit = path.back();
            if (visit.nextEdge == m_firstEdge[visit.node + 1]) {
                if (lowest[visit.node] == visit.number) closeComponent(visit.node);
                path.pop_back();
            } else if (const Index target = m_targets[visit.nextEdge]; lowest[target] == NoIndex) {
                enter(target); // the edge comes up again on the way back
            } else {
                if (component[target] == NoIndex) lowest[visit.node] = std::min(lowest[visit.node], lowest[target]);
                ++visit.nextEdge;
            }
        }
    }
    return component;
}

} // namespace sched
