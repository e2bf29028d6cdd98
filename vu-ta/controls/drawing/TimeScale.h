// The horizontal scale of a chart. Positions are content coordinates: client x plus the scroll position.
#pragma once

#include "basekit/Calendar.h"

#include <algorithm>
#include <cstdint>

struct TimeScale {
    static constexpr unsigned UnitsPerPixel = 16;

    unsigned firstDay = 0; // the day at x = 0
    unsigned lastDay = 0;
    unsigned dayWidth16 = 12 * UnitsPerPixel; // the width of a day in sixteenths of a pixel
    bool noReadOnlyLook = false;              // bars of read-only tasks look like any other

    /// Whole pixels, at least 1.
    constexpr int pixelsPerDay() const { return widthOfDays(1); }

    constexpr int widthOfDays(std::int64_t days) const { return toPixels(days * dayWidth()); }
    constexpr int widthOfMinutes(unsigned minutes) const
    {
        const std::int64_t whole = minutes / MinutesPerDay * dayWidth();
        return toPixels(whole + minutes % MinutesPerDay * dayWidth() / MinutesPerDay);
    }

    /// Where a day starts; negative before the first day.
    constexpr int dayToX(std::int64_t day) const { return widthOfDays(day - firstDay); }

    /// The day at a position, at least day 0.
    constexpr unsigned xToDay(int x) const
    {
        const std::int64_t units = firstDay * dayWidth() + std::int64_t{x} * UnitsPerPixel;
        return static_cast<unsigned>(std::max<std::int64_t>(units, 0) / dayWidth());
    }

    bool operator==(const TimeScale&) const = default;

private:
    // The zoom limits come from the configuration file, where they may be 0.
    constexpr std::int64_t dayWidth() const { return std::max(dayWidth16, UnitsPerPixel); }

    static constexpr int toPixels(std::int64_t units)
    {
        constexpr std::int64_t Limit = 1 << 29; // leaves callers room to add and subtract results
        return static_cast<int>(std::clamp(units / UnitsPerPixel, -Limit, Limit));
    }
};
