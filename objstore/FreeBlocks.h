// The free blocks of a block file, for the best fit of a new one.
#pragma once

#include "objstore/BlockIndex.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

// By capacity, equal ones in the order of release. A large commit gives back and takes a hundred thousand blocks, of
// a few hundred capacities: a queue for each capacity spares the allocation and the freeing of a node for each block.
class FreeBlocks {
public:
    struct Fit {
        std::uint32_t capacity;
        BlockOffset offset;
    };

    // The smallest capacity that holds the size, and of the blocks of that capacity the first released.
    std::optional<Fit> bestFit(std::uint32_t size) const
    {
        const auto queue = m_byCapacity.lower_bound(size);
        if (queue == m_byCapacity.end()) return std::nullopt;
        return Fit{queue->first, queue->second.front()};
    }

    void add(std::uint32_t capacity, BlockOffset offset) { m_byCapacity[capacity].push(offset); }

    // Takes the block that bestFit gave for that capacity.
    void takeFirst(std::uint32_t capacity)
    {
        const auto queue = m_byCapacity.find(capacity);
        if (queue != m_byCapacity.end() && queue->second.pop()) m_byCapacity.erase(queue);
    }

    void clear() { m_byCapacity.clear(); }

private:
    class Queue {
    public:
        BlockOffset front() const { return m_offsets[m_first]; }
        void push(BlockOffset offset) { m_offsets.push_back(offset); }
        // True when it is empty afterwards. The taken ones are dropped once they are half of it.
        bool pop()
        {
            if (++m_first == m_offsets.size()) return true;
            if (2 * m_first >= m_offsets.size()) {
                m_offsets.erase(m_offsets.begin(), m_offsets.begin() + static_cast<std::ptrdiff_t>(m_first));
                m_first = 0;
            }
            return false;
        }

    private:
        std::vector<BlockOffset> m_offsets;
        std::size_t m_first = 0;
    };

    std::map<std::uint32_t, Queue> m_byCapacity; // no queue is empty
};
