// The entries of a child list or of a single child.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/sptr.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class ModelObject;

struct TypedRef {
    DBUID id;
    sptr<ModelObject> cached; // null until the id has been resolved
};

// A vector from which the first entry, too, is taken in constant time: lists are deleted front to back.
class ChildEntries {
public:
    std::span<TypedRef> all() { return std::span{m_entries}.subspan(m_first); }
    std::size_t size() const { return m_entries.size() - m_first; }
    bool empty() const { return size() == 0; }
    TypedRef& operator[](std::size_t index) { return m_entries[m_first + index]; }

    std::optional<std::size_t> find(const DBUID& id) const
    {
        for (std::size_t index = 0; index < size(); ++index)
            if (m_entries[m_first + index].id == id) return index;
        return std::nullopt;
    }

    void append(TypedRef entry) { m_entries.push_back(std::move(entry)); }
    // Keeps, in their order, the entries of which `keeps` says so, asking of each in turn from the first; the others
    // are let go of only after the last has been asked.
    template <class Keeps>
    void keepIf(Keeps&& keeps)
    {
        auto kept = at(0);
        for (auto entry = kept; entry != m_entries.end(); ++entry) {
            if (!keeps(*entry)) continue;
            if (kept != entry) std::iter_swap(kept, entry);
            ++kept;
        }
        m_entries.erase(kept, m_entries.end());
    }
    void insert(std::size_t index, TypedRef entry) { m_entries.insert(at(std::min(index, size())), std::move(entry)); }

    TypedRef take(std::size_t index)
    {
        TypedRef entry = std::move((*this)[index]);
        if (index == 0)
            ++m_first;
        else
            m_entries.erase(at(index));
        if (m_first > size()) {
            m_entries.erase(m_entries.begin(), at(0));
            m_first = 0;
        }
        return entry;
    }

private:
    std::vector<TypedRef>::iterator at(std::size_t index)
    {
        return m_entries.begin() + static_cast<std::ptrdiff_t>(m_first + index);
    }

    std::vector<TypedRef> m_entries;
    std::size_t m_first = 0;
};
