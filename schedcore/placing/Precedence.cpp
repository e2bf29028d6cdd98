/*
 * Turns the sound links and the task tree into a graph and counts for each node the predecessors
 * still to come. When a task is reported as placed, its times are merged into its successors, and
 * a successor whose count drops to zero becomes ready. Gates run through the same counting, but
 * takeReady() passes them on itself and returns only tasks.
 */
#include "schedcore/placing/Precedence.h"

#include <utility>

namespace sched {
namespace {

// A summary with links has two gates: this one for all of its links, and the next for the strong ones.
constexpr Index GatesPerSummary = 2;

constexpr Index strongGateOf(Index gate)
{
    return gate + 1;
}

// The links must be added before the children, since addChild() looks up the gates that addLink()
// creates. Parents come before children, so a parent's gate is settled when its children ask for
// it.
class EdgeList {
public:
    EdgeList(const Plan& plan, const Outline& outline, const std::vector<bool>& waits)
        : m_plan(plan),
          m_outline(outline),
          m_waits(waits),
          m_nodeCount(countOf(plan.tasks)),
          m_gateOf(plan.tasks.size(), NoIndex)
    {
        m_edges.reserve(plan.tasks.size() + plan.links.size());
        for (Index index = 0; index < countOf(plan.links); ++index)
            if (outline.links[index] == LinkState::Sound) addLink(plan.links[index]);
        for (Index task = 0; task < countOf(plan.tasks); ++task)
            if (plan.tasks[task].isSubtask()) addChild(task);
    }

    Index nodeCount() const { return m_nodeCount; }
    const Array<Edge>& edges() const { return m_edges; }

private:
    void addLink(const Link& link)
    {
        const Role& role = m_outline.roles[link.successor];
        if (role.isLeaf()) {
            // A weak link does not hold back a fixed task or a milestone, so it gets no edge
            // there.
            if (m_waits[link.successor] && (link.strong || role.yieldsToWeakLinks()))
                m_edges.push_back({link.predecessor, link.successor});
            return;
        }
        Index& gate = m_gateOf[link.successor];
        // Gates are numbered in pairs behind the tasks: with five tasks, the first summary gets 5
        // and 6, the next 7 and 8.
        if (gate == NoIndex) gate = std::exchange(m_nodeCount, m_nodeCount + GatesPerSummary);
        m_edges.push_back({link.predecessor, gate});
        if (link.strong) m_edges.push_back({link.predecessor, strongGateOf(gate)});
    }

    void addChild(Index task)
    {
        const Index parent = m_plan.tasks[task].parent;
        // This edge makes the summary wait for its child.
        m_edges.push_back({task, parent});

        const Index outer = m_gateOf[parent];
        if (outer == NoIndex) return;
        const Role& role = m_outline.roles[task];
        if (role.isLeaf()) {
            if (m_waits[task]) m_edges.push_back({role.yieldsToWeakLinks() ? outer : strongGateOf(outer), task});
        } else if (const Index inner = m_gateOf[task]; inner != NoIndex) {
            // Chaining the gates lets links into an outer summary reach the leaves of the inner
            // one.
            m_edges.push_back({outer, inner});
            m_edges.push_back({strongGateOf(outer), strongGateOf(inner)});
        } else {
            // Without links of its own, the summary hands the outer gate straight to its children.
            m_gateOf[task] = outer;
        }
    }

    const Plan& m_plan;
    const Outline& m_outline;
    const std::vector<bool>& m_waits;
    Index m_nodeCount;
    Array<Index> m_gateOf; // of a summary: its own gate, or else the nearest one above it
    Array<Edge> m_edges;
};

} // namespace

Precedence::Precedence(const Plan& plan, const Outline& outline, const std::vector<bool>& waits)
    : m_taskCount(countOf(plan.tasks))
{
    const EdgeList list{plan, outline, waits};
    m_graph = Digraph{list.nodeCount(), list.edges()};
    m_nodes.resize(list.nodeCount());
    for (const Edge& edge : list.edges())
        ++m_nodes[edge.to].pending;
    // A gate without predecessors, such as a strong gate with only weak links beside it, must
    // start as ready too, or the tasks behind it would never come up.
    for (Index node = 0; node < countOf(m_nodes); ++node)
        if (m_nodes[node].pending == 0 && (node >= m_taskCount || waits[node])) m_ready.push_back(node);
}

std::optional<Index> Precedence::takeReady()
{
    while (!m_ready.empty()) {
        const Index node = m_ready.back();
        m_ready.pop_back();
        if (node < m_taskCount) return node;
        setPlaced(node, m_nodes[node].awaited);
    }
    return std::nullopt;
}

// To be called once for each task, since every call counts down `pending`. Duplicate links do no
// harm: they were counted as often as they are passed here.
void Precedence::setPlaced(Index task, const Times& times)
{
    for (const Index successor : m_graph.successorsOf(task)) {
        Node& node = m_nodes[successor];
        node.awaited.include(times);
        if (--node.pending == 0) m_ready.push_back(successor);
    }
}

} // namespace sched
