// The blocks of a block file by their offsets: a hash table that keeps its entries in one array.
#pragma once

#include "objstore/BlockIndex.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Open addressing with linear probing, at most half full, as in IdTable. Every offset but NoBlock is a key; a free
// slot holds NoBlock. An insertion or erasure moves entries: a pointer to a value holds only until the next one.
template <class Value>
class BlockTable {
public:
    std::size_t size() const { return m_size; }

    Value* find(BlockOffset offset)
    {
        // NoBlock would meet the first free slot and take it for its own.
        if (m_size == 0 || offset == NoBlock) return nullptr;
        Slot& slot = m_slots[slotOf(offset)];
        return slot.offset == offset ? &slot.value : nullptr;
    }
    const Value* find(BlockOffset offset) const { return const_cast<BlockTable&>(*this).find(offset); }

    // The value under the offset, added as it is given when there was none.
    Value& operator[](BlockOffset offset)
    {
        if (2 * (m_size + 1) > m_slots.size()) grow(m_size + 1);
        Slot& slot = m_slots[slotOf(offset)];
        if (slot.offset != offset) {
            slot = {offset, Value{}};
            ++m_size;
        }
        return slot.value;
    }

    void erase(BlockOffset offset)
    {
        if (m_size == 0 || offset == NoBlock) return;
        std::size_t hole = slotOf(offset);
        if (m_slots[hole].offset != offset) return;
        // Moves back each entry of the run after the hole that may stand there, so that no probe meets a gap.
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t next = (hole + 1) & mask; m_slots[next].offset != NoBlock; next = (next + 1) & mask) {
            const std::size_t home = homeOf(m_slots[next].offset);
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                m_slots[hole] = std::move(m_slots[next]);
                hole = next;
            }
        }
        m_slots[hole] = {};
        --m_size;
    }

    void clear()
    {
        m_slots.clear();
        m_size = 0;
    }

    // Room for that many entries without growing.
    void reserve(std::size_t count)
    {
        if (2 * count > m_slots.size()) grow(count);
    }

private:
    struct Slot {
        BlockOffset offset = NoBlock;
        Value value{};
    };

    static constexpr std::size_t MinimumSlots = 16;

    std::size_t homeOf(BlockOffset offset) const
    {
        // Offsets of neighbouring blocks differ in their low bits only; the multiplication spreads them.
        return static_cast<std::size_t>((std::uint64_t{offset} * 0x9E37'79B9'7F4A'7C15) >> m_shift);
    }

    // The one that holds the offset, or else the free one where it belongs. There is always a free one.
    std::size_t slotOf(BlockOffset offset) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = homeOf(offset);
        while (m_slots[slot].offset != NoBlock && m_slots[slot].offset != offset)
            slot = (slot + 1) & mask;
        return slot;
    }

    void grow(std::size_t count)
    {
        std::size_t slots = MinimumSlots;
        while (slots < 2 * count)
            slots *= 2;
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slots));
        m_shift = 64 - std::countr_zero(slots);
        for (Slot& slot : old)
            if (slot.offset != NoBlock) m_slots[slotOf(slot.offset)] = std::move(slot);
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    int m_shift = 64;
};
