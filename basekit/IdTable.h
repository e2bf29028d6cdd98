// A hash table from ids to values that keeps its entries in one array.
#pragma once

#include "basekit/DBUID.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

// Open addressing with linear probing, at most half full, so that a look-up mostly reads one cache line where a
// table of nodes reads three. Any id is a key, the null id too. An insertion or erasure moves entries: a pointer to a
// value holds only until the next one.
template <class Value>
class IdTable {
public:
    struct Entry {
        DBUID id;
        Value value{};
    };

private:
    struct Slot {
        Entry entry;
        bool used = false;
    };

public:
    template <bool Const>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const Entry&, Entry&>;
        using pointer = std::conditional_t<Const, const Entry*, Entry*>;

        Iterator() = default;
        reference operator*() const { return m_slot->entry; }
        pointer operator->() const { return &m_slot->entry; }
        Iterator& operator++()
        {
            ++m_slot;
            skipFree();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        friend IdTable;
        using Position = std::conditional_t<Const, const Slot*, Slot*>;

        Iterator(Position slot, Position end) : m_slot(slot), m_end(end) { skipFree(); }
        void skipFree()
        {
            while (m_slot != m_end && !m_slot->used)
                ++m_slot;
        }

        Position m_slot = nullptr;
        Position m_end = nullptr;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    IdTable() = default;
    IdTable(const IdTable&) = default;
    IdTable(IdTable&& other) noexcept
        : m_slots(std::exchange(other.m_slots, {})), m_size(std::exchange(other.m_size, 0))
    {}
    IdTable& operator=(const IdTable&) = default;
    IdTable& operator=(IdTable&& other) noexcept
    {
        m_slots = std::exchange(other.m_slots, {});
        m_size = std::exchange(other.m_size, 0);
        return *this;
    }
    ~IdTable() = default;
    IdTable(std::initializer_list<Entry> entries)
    {
        reserve(entries.size());
        for (const Entry& entry : entries)
            tryEmplace(entry.id, entry.value);
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    iterator begin() { return {m_slots.data(), m_slots.data() + m_slots.size()}; }
    iterator end() { return {m_slots.data() + m_slots.size(), m_slots.data() + m_slots.size()}; }
    const_iterator begin() const { return {m_slots.data(), m_slots.data() + m_slots.size()}; }
    const_iterator end() const { return {m_slots.data() + m_slots.size(), m_slots.data() + m_slots.size()}; }

    Value* find(const DBUID& id)
    {
        if (m_size == 0) return nullptr;
        Slot& slot = m_slots[slotOf(id)];
        return slot.used ? &slot.entry.value : nullptr;
    }
    const Value* find(const DBUID& id) const { return const_cast<IdTable&>(*this).find(id); }
    bool contains(const DBUID& id) const { return find(id) != nullptr; }
    // Starts to bring the id's slot into the cache, for a loop that looks up many ids in turn.
    void prefetch(const DBUID& id) const
    {
        if (!m_slots.empty()) __builtin_prefetch(&m_slots[homeOf(id)]);
    }

    // The value under the id, and whether it was added, with the given value, just now.
    template <class Given = Value>
    std::pair<Value*, bool> tryEmplace(const DBUID& id, Given&& value = {})
    {
        if (2 * (m_size + 1) > m_slots.size()) grow(m_size + 1);
        Slot& slot = m_slots[slotOf(id)];
        if (slot.used) return {&slot.entry.value, false};
        slot.entry.id = id;
        slot.entry.value = std::forward<Given>(value);
        slot.used = true;
        ++m_size;
        return {&slot.entry.value, true};
    }
    Value& operator[](const DBUID& id) { return *tryEmplace(id).first; }

    // Takes the entry out of the table; the caller lets go of its value.
    [[nodiscard]] Value take(const DBUID& id)
    {
        if (m_size == 0) return {};
        std::size_t hole = slotOf(id);
        if (!m_slots[hole].used) return {};
        Value taken = std::exchange(m_slots[hole].entry.value, {});
        // Moves back each entry of the run after the hole that may stand there, so that no probe meets a gap.
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t next = (hole + 1) & mask; m_slots[next].used; next = (next + 1) & mask) {
            const std::size_t home = homeOf(m_slots[next].entry.id);
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                m_slots[hole].entry = std::move(m_slots[next].entry);
                m_slots[next].entry.value = {};
                hole = next;
            }
        }
        m_slots[hole].used = false;
        --m_size;
        return taken;
    }
    bool erase(const DBUID& id)
    {
        if (!contains(id)) return false;
        static_cast<void>(take(id));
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
        if (2 * count > m_slots.size()) grow(count);
    }

    bool operator==(const IdTable& other) const
    {
        if (m_size != other.m_size) return false;
        for (const Entry& entry : *this) {
            const Value* found = other.find(entry.id);
            if (!found || !(*found == entry.value)) return false;
        }
        return true;
    }

private:
    static constexpr std::size_t MinimumSlots = 16;

    std::size_t homeOf(const DBUID& id) const { return std::hash<DBUID>{}(id) & (m_slots.size() - 1); }

    // The one that holds the id, or else the free one where it belongs. There is always a free one.
    std::size_t slotOf(const DBUID& id) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = homeOf(id);
        while (m_slots[slot].used && m_slots[slot].entry.id != id)
            slot = (slot + 1) & mask;
        return slot;
    }

    void grow(std::size_t count)
    {
        std::size_t slots = MinimumSlots;
        while (slots < 2 * count)
            slots *= 2;
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slots));
        for (Slot& slot : old) {
            if (!slot.used) continue;
            Slot& target = m_slots[slotOf(slot.entry.id)];
            target.entry = std::move(slot.entry);
            target.used = true;
        }
    }

    std::vector<Slot> m_slots; // a power of two, or none
    std::size_t m_size = 0;
};
