// Numbers objects in the order in which they are added, and finds the number of an id.
#pragma once

#include "basekit/DBUID.h"
#include "schedcore/placing/Array.h"
#include "schedcore/placing/Plan.h"

#include <cstddef>
#include <functional>

namespace sched {

// A flat hash table. Built anew for every run, it is small enough to stay in the processor's cache, which the
// database's own index and the objects behind it are not.
class IdIndex {
public:
    // False when the id has a number already.
    bool add(const DBUID& id)
    {
        if (2 * m_ids.size() >= m_slots.size()) grow();
        Index& slot = m_slots[slotOf(id)];
        if (slot != NoIndex) return false;
        slot = countOf(m_ids);
        m_ids.push_back(id);
        return true;
    }

    // NoIndex for an id that was not added.
    Index find(const DBUID& id) const { return m_slots[slotOf(id)]; }

private:
    static constexpr std::size_t InitialSlots = 256;
    static constexpr std::size_t GrowthFactor = 4;

    // The one that holds the id, or else the empty one where it belongs.
    std::size_t slotOf(const DBUID& id) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = std::hash<DBUID>{}(id)&mask;
        while (m_slots[slot] != NoIndex && m_ids[m_slots[slot]] != id)
            slot = (slot + 1) & mask;
        return slot;
    }

    void grow()
    {
        m_slots.assign(GrowthFactor * m_slots.size(), NoIndex);
        for (Index index = 0; index < countOf(m_ids); ++index)
            m_slots[slotOf(m_ids[index])] = index;
    }

    Array<DBUID> m_ids;
    Array<Index> m_slots = Array<Index>(InitialSlots, NoIndex); // a power of two
};

} // namespace sched
