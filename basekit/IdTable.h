// A hash table from ids to values that keeps its entries in one array.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/ProbedSlots.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

// Open addressing (ProbedSlots). Any id is a key, the null id too. An insertion or erasure moves entries: a pointer to
// a value holds only until the next one.
template <class Value>
class IdTable {
public:
    // The id decides which slot the entry lies in, so code that walks the table may change the
    // value but must leave the id alone.
    struct Entry {
        DBUID id;
        Value value{};
    };

private:
    // The flag is needed because any id may be a key, so no id is left over to mark a free slot.
    struct Slot {
        Entry entry;
        bool used = false;
    };
    struct Keys {
        using Key = DBUID;
        // The mask works as a remainder only because the slot count is a power of two: with 16
        // slots, a hash of 37 gives 37 & 15 = 5.
        static std::size_t home(const DBUID& id, std::size_t slots) { return std::hash<DBUID>{}(id) & (slots - 1); }
        static bool isFree(const Slot& slot) { return !slot.used; }
        static const DBUID& keyOf(const Slot& slot) { return slot.entry.id; }
        static void move(Slot& free, Slot& used)
        {
            free.entry = std::move(used.entry);
            free.used = true;
            // The old slot stays marked as used: during an erasure it becomes the next hole, which
            // a further move fills or vacate frees. Its value is emptied here because vacate
            // resets only the flag.
            used.entry.value = {};
        }
        static void vacate(Slot& slot) { slot.used = false; }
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

        // Moves on to the first used slot, so that begin equals end in a table without entries.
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
    // A plain member move would take the slots but leave their count behind, and a look-up in the
    // emptied table would then probe slots that are gone. The exchange leaves the other table
    // empty and ready for use.
    IdTable(IdTable&& other) noexcept : m_slots(std::exchange(other.m_slots, {})) {}
    IdTable& operator=(const IdTable&) = default;
    IdTable& operator=(IdTable&& other) noexcept
    {
        m_slots = std::exchange(other.m_slots, {});
        return *this;
    }
    ~IdTable() = default;
    IdTable(std::initializer_list<Entry> entries)
    {
        // If an id is listed twice, its first entry stays.
        reserve(entries.size());
        for (const Entry& entry : entries)
            tryEmplace(entry.id, entry.value);
    }

    std::size_t size() const { return m_slots.size(); }
    bool empty() const { return m_slots.empty(); }

    iterator begin() { return {slots().data(), slots().data() + slots().size()}; }
    iterator end() { return {slots().data() + slots().size(), slots().data() + slots().size()}; }
    const_iterator begin() const { return {slots().data(), slots().data() + slots().size()}; }
    const_iterator end() const { return {slots().data() + slots().size(), slots().data() + slots().size()}; }

    Value* find(const DBUID& id)
    {
        Slot* slot = m_slots.find(id);
        return slot ? &slot->entry.value : nullptr;
    }
    const Value* find(const DBUID& id) const { return const_cast<IdTable&>(*this).find(id); }
    bool contains(const DBUID& id) const { return find(id) != nullptr; }
    // Starts to bring the id's slot into the cache, for a loop that looks up many ids in turn.
    void prefetch(const DBUID& id) const { m_slots.prefetch(id); }

    // The value under the id, and whether it was added, with the given value, just now.
    template <class Given = Value>
    std::pair<Value*, bool> tryEmplace(const DBUID& id, Given&& value = {})
    {
        // Room is made before the id is looked up, so even a call for an id that is present can
        // move entries: with 10 entries in 16 slots, an eleventh would need 33 <= 32, so the table
        // grows to 32 slots.
        Slot& slot = m_slots.claim(id);
        // The given value is not moved from in this case; the caller still has it.
        if (slot.used) return {&slot.entry.value, false};
        slot.entry.id = id;
        slot.entry.value = std::forward<Given>(value);
        slot.used = true;
        m_slots.added();
        return {&slot.entry.value, true};
    }
    Value& operator[](const DBUID& id) { return *tryEmplace(id).first; }

    // Takes the entry out of the table; the caller lets go of its value.
    [[nodiscard]] Value take(const DBUID& id)
    {
        Value taken{};
        m_slots.erase(id, [&](Slot& slot) { taken = std::exchange(slot.entry.value, {}); });
        return taken;
    }
    bool erase(const DBUID& id)
    {
        // An absent id and a stored empty value look the same in what take returns, so presence is
        // checked first.
        if (!contains(id)) return false;
        // The value is destroyed after the gap is closed and the count lowered, so a destructor
        // that looks into this table finds it consistent.
        static_cast<void>(take(id));
        return true;
    }

    void clear() { m_slots.clear(); }

    // Room for that many entries without growing.
    void reserve(std::size_t count) { m_slots.reserve(count); }

    bool operator==(const IdTable& other) const
    {
        // Slot order depends on the table's size and past insertions, so entries are looked up and
        // not compared in turn. With equal sizes and unique ids, one direction is enough.
        if (size() != other.size()) return false;
        for (const Entry& entry : *this) {
            const Value* found = other.find(entry.id);
            if (!found || !(*found == entry.value)) return false;
        }
        return true;
    }

private:
    std::vector<Slot>& slots() { return m_slots.all(); }
    const std::vector<Slot>& slots() const { return m_slots.all(); }

    ProbedSlots<Slot, Keys> m_slots;
};
