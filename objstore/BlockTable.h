// The blocks of a block file by their offsets: a hash table that keeps its entries in one array.
#pragma once

#include "basekit/ProbedSlots.h"
#include "objstore/BlockIndex.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

// Open addressing (ProbedSlots), as in IdTable. Every offset but NoBlock is a key; a free slot holds NoBlock. An
// insertion or erasure moves entries: a pointer to a value holds only until the next one.
template <class Value>
class BlockTable {
public:
    std::size_t size() const { return m_slots.size(); }

    Value* find(BlockOffset offset)
    {
        // NoBlock would meet the first free slot and take it for its own.
        if (offset == NoBlock) return nullptr;
        Slot* slot = m_slots.find(offset);
        return slot ? &slot->value : nullptr;
    }
    const Value* find(BlockOffset offset) const { return const_cast<BlockTable&>(*this).find(offset); }

    // The value under the offset, added as it is given when there was none.
    Value& operator[](BlockOffset offset)
    {
        Slot& slot = m_slots.claim(offset);
        if (slot.offset != offset) {
            slot = {offset, Value{}};
            m_slots.added();
        }
        return slot.value;
    }

    void erase(BlockOffset offset)
    {
        if (offset != NoBlock) m_slots.erase(offset, [](Slot&) {});
    }

    void clear() { m_slots.clear(); }

    // Starts to bring the offset's first slot into the cache, ahead of its insertion.
    void prefetch(BlockOffset offset) const { m_slots.prefetch(offset); }

    // Room for that many entries without growing.
    void reserve(std::size_t count) { m_slots.reserve(count); }

private:
    struct Slot {
        BlockOffset offset = NoBlock;
        Value value{};
    };
    struct Keys {
        using Key = BlockOffset;
        static std::size_t home(BlockOffset offset, std::size_t slots)
        {
            // Offsets of neighbouring blocks differ in their low bits only; the multiplication spreads them.
            return static_cast<std::size_t>((std::uint64_t{offset} * 0x9E37'79B9'7F4A'7C15) >>
                                            (64 - std::countr_zero(slots)));
        }
        static bool isFree(const Slot& slot) { return slot.offset == NoBlock; }
        static BlockOffset keyOf(const Slot& slot) { return slot.offset; }
        static void move(Slot& free, Slot& used) { free = std::move(used); }
        static void vacate(Slot& slot) { slot = {}; }
    };

    ProbedSlots<Slot, Keys> m_slots;
};
