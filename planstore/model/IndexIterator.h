// Lets range-for and the range algorithms walk anything that has size() and an at(index) which gives a handle.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

// Null handles are passed over. The size is read anew at every step, so changing the source during a walk is safe,
// although removing an entry makes the walk miss the next one.
template <class Source, class Handle>
class IndexIterator {
public:
    using value_type = Handle;
    using difference_type = std::ptrdiff_t;

    IndexIterator() = default;
    explicit IndexIterator(const Source& source) : m_source(&source) { ++*this; }

    const Handle& operator*() const { return m_current; }
    bool operator==(std::default_sentinel_t) const { return !m_current; }

    IndexIterator& operator++()
    {
        m_current = {};
        while (!m_current && m_next < m_source->size())
            m_current = m_source->at(m_next++);
        return *this;
    }
    void operator++(int) { ++*this; }

private:
    const Source* m_source = nullptr;
    unsigned m_next = 0;
    Handle m_current;
};
