// A row of slots that each hold a minute or nothing, searchable in logarithmic time.
#pragma once

#include "schedcore/placing/Array.h"
#include "schedcore/placing/Plan.h"
#include "schedcore/placing/Time.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace sched {

class MinTree {
public:
    static constexpr Minute Empty = std::numeric_limits<Minute>::max();

    explicit MinTree(Index slots) : m_firstLeaf(std::bit_ceil(slots)), m_nodes(2 * m_firstLeaf, Empty) {}

    Minute minimum() const { return m_nodes[Root]; }

    void set(Index slot, Minute minute)
    {
        Index node = m_firstLeaf + slot;
        m_nodes[node] = minute;
        for (node /= 2; node >= Root; node /= 2)
            m_nodes[node] = std::min(m_nodes[2 * node], m_nodes[2 * node + 1]);
    }

    // The first slot that holds at most `limit`, which must not be below the minimum.
    Index firstUpTo(Minute limit) const
    {
        Index node = Root;
        while (node < m_firstLeaf)
            node = m_nodes[2 * node] <= limit ? 2 * node : 2 * node + 1;
        return node - m_firstLeaf;
    }

private:
    static constexpr Index Root = 1;

    Index m_firstLeaf;
    Array<Minute> m_nodes; // each the minimum of the two at twice its index
};

} // namespace sched
