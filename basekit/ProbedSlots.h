// The slots of a hash table that keeps its entries in one array: probing, growing and erasing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

constexpr std::uintptr_t CacheLineBytes = 64;

// The lines that an object of that many bytes can lie in, wherever it begins.
constexpr std::uintptr_t linesSpanning(std::size_t bytes)
{
    return bytes / CacheLineBytes + 1;
}

// Starts to bring `lines` cache lines from the address on into the cache, for a loop that visits places all over memory
// in turn. An address, not a pointer, since the last line may lie past the end of what is there; a prefetch of it is
// harmless. Inlined where it is called: as a function of its own it has no effect that the compiler sees, so that it
// drops every call.
[[gnu::always_inline]] inline void prefetchLines(std::uintptr_t address, std::uintptr_t lines)
{
    for (std::uintptr_t line = 0; line < lines; ++line)
        __builtin_prefetch(reinterpret_cast<const void*>(address + line * CacheLineBytes));
}

// Open addressing with linear probing, at most two thirds full, so that a look-up mostly reads one cache line where a
// table of nodes reads three. `Keys` tells what the slots hold:
//   Keys::Key                                   the key type
//   static std::size_t home(const Key&, std::size_t slotCount)   where the key's probe starts, below the count
//   static bool isFree(const Slot&)
//   static const Key& keyOf(const Slot&)        of a slot that is not free
//   static void move(Slot& free, Slot& used)    moves the entry, and leaves `used` with nothing to let go of
//   static void vacate(Slot&)                   makes the slot free
// An insertion or erasure moves entries: a reference to a slot holds only until the next one.
template <class Slot, class Keys>
class ProbedSlots {
public:
    using Key = typename Keys::Key;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::vector<Slot>& all() { return m_slots; }
    const std::vector<Slot>& all() const { return m_slots; }

    // The slot that holds the key, or null.
    Slot* find(const Key& key)
    {
        if (m_size == 0) return nullptr;
        Slot& slot = m_slots[slotOf(key)];
        return Keys::isFree(slot) ? nullptr : &slot;
    }
    const Slot* find(const Key& key) const { return const_cast<ProbedSlots&>(*this).find(key); }

    // Starts to bring the key's first slot into the cache, and the line after it, for a loop that looks up many keys in
    // turn: a probe that goes past the first line goes on in the next, and the fuller the table, the more often.
    // Inlined, as `prefetchLines` is.
    [[gnu::always_inline]] void prefetch(const Key& key) const
    {
        if (!m_slots.empty())
            prefetchLines(reinterpret_cast<std::uintptr_t>(&m_slots[Keys::home(key, m_slots.size())]), 2);
    }

    // The slot that holds the key, or else the free one where it belongs, which the caller fills and then counts with
    // `added`. There is room for one more entry afterwards.
    Slot& claim(const Key& key)
    {
        if (!fits(m_size + 1)) grow(m_size + 1);
        return m_slots[slotOf(key)];
    }
    void added() { ++m_size; }

    // Frees the slot of the key, if it has one, after `take` has had its entry.
    template <class Take>
    bool erase(const Key& key, Take&& take)
    {
        if (m_size == 0) return false;
        std::size_t hole = slotOf(key);
        if (Keys::isFree(m_slots[hole])) return false;
        take(m_slots[hole]);
        // Moves back each entry of the run after the hole that may stand there, so that no probe meets a gap.
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t next = (hole + 1) & mask; !Keys::isFree(m_slots[next]); next = (next + 1) & mask) {
            const std::size_t home = Keys::home(Keys::keyOf(m_slots[next]), m_slots.size());
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                Keys::move(m_slots[hole], m_slots[next]);
                hole = next;
            }
        }
        Keys::vacate(m_slots[hole]);
        --m_size;
        return true;
    }

    void clear()
    {
        m_slots.clear();
        m_size = 0;
    }

    // Room for that many entries without growing.
    void reserve(std::size_t count)
    {
        if (!fits(count)) grow(count);
    }

private:
    static constexpr std::size_t MinimumSlots = 16;

    // At most two thirds full, where a probe still mostly ends in the cache line where it starts.
    static bool fitsIn(std::size_t count, std::size_t slots) { return 3 * count <= 2 * slots; }
    bool fits(std::size_t count) const { return fitsIn(count, m_slots.size()); }

    // The one that holds the key, or else the free one where it belongs. There is always a free one.
    std::size_t slotOf(const Key& key) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = Keys::home(key, m_slots.size());
        while (!Keys::isFree(m_slots[slot]) && Keys::keyOf(m_slots[slot]) != key)
            slot = (slot + 1) & mask;
        return slot;
    }

    void grow(std::size_t count)
    {
        std::size_t slots = MinimumSlots;
        while (!fitsIn(count, slots))
            slots *= 2;
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slots));
        for (Slot& slot : old)
            if (!Keys::isFree(slot)) Keys::move(m_slots[slotOf(Keys::keyOf(slot))], slot);
    }

    std::vector<Slot> m_slots; // a power of two, or none
    std::size_t m_size = 0;
};
