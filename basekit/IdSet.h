// A set of object ids whose order does not matter.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/IdTable.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>

/// Its ids lie in one array: a calculation that moves most of 100,000 tasks notes some 300,000 changes, and a set of
/// nodes spent more time on making a node for each new id than the rest of the update spent on the ids.
class IdSet {
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };
    using Table = IdTable<Nothing>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DBUID;
        using difference_type = std::ptrdiff_t;
        using reference = const DBUID&;
        using pointer = const DBUID*;

        const_iterator() = default;
        explicit const_iterator(Table::const_iterator at) : m_at(at) {}
        reference operator*() const { return m_at->id; }
        pointer operator->() const { return &m_at->id; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        Table::const_iterator m_at;
    };
    using iterator = const_iterator;
    using value_type = DBUID;

    IdSet() = default;
    IdSet(std::initializer_list<DBUID> ids)
    {
        for (const DBUID& id : ids)
            insert(id);
    }

    std::size_t size() const { return m_ids.size(); }
    bool empty() const { return m_ids.empty(); }
    const_iterator begin() const { return const_iterator{m_ids.begin()}; }
    const_iterator end() const { return const_iterator{m_ids.end()}; }
    bool contains(const DBUID& id) const { return m_ids.contains(id); }

    /// Whether the id is new here.
    bool insert(const DBUID& id) { return m_ids.tryEmplace(id).second; }
    template <class Iterator>
    void insert(Iterator first, Iterator last)
    {
        for (; first != last; ++first)
            insert(*first);
    }
    /// Whether the id was here.
    bool erase(const DBUID& id) { return m_ids.erase(id); }
    void clear() { m_ids.clear(); }

    bool operator==(const IdSet&) const = default;

private:
    Table m_ids;
};
