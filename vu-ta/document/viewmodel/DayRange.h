// A run of day numbers, both ends included.
#pragma once

#include <algorithm>
#include <limits>

struct DayRange {
    unsigned first = std::numeric_limits<unsigned>::max();
    unsigned last = 0;

    constexpr bool isEmpty() const { return last < first; }

    /// Grows to take in the other range.
    constexpr void include(DayRange other)
    {
        first = std::min(first, other.first);
        last = std::max(last, other.last);
    }

    bool operator==(const DayRange&) const = default;
};
