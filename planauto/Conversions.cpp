/*
 * Converts between the day and minute counts of the calendar and the DATE of Automation, with
 * SYSTEMTIME as the step between, and checks costs and work. Input that cannot be used comes back
 * as an empty optional.
 */
#include "planauto/Conversions.h"

#include "basekit/Calendar.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

DATE toVariantTime(SYSTEMTIME time)
{
    DATE date = 0;
    SystemTimeToVariantTime(&time, &date);
    return date;
}

std::optional<SYSTEMTIME> toSystemTime(DATE date)
{
    SYSTEMTIME time{};
    // Infinities and NaN are turned away before the system call sees them.
    if (!std::isfinite(date) || !VariantTimeToSystemTime(date, &time)) return std::nullopt;
    return time;
}

} // namespace

DATE dayToVariantTime(unsigned day)
{
    return toVariantTime(Calendar::getSystemTime(day));
}

DATE minutesToVariantTime(unsigned minutes)
{
    SYSTEMTIME time = Calendar::getSystemTime(minutes / MinutesPerDay);
    // 1530 minutes are day 1 at 01:30: 1530 % 1440 leaves 90, which holds one hour, and 1530 % 60
    // is 30.
    time.wHour = static_cast<WORD>(minutes % MinutesPerDay / MinutesPerHour);
    time.wMinute = static_cast<WORD>(minutes % MinutesPerHour);
    return toVariantTime(time);
}

std::optional<unsigned> variantTimeToDay(DATE date)
{
    const std::optional<SYSTEMTIME> time = toSystemTime(date);
    return time ? std::optional(Calendar::getDay(*time)) : std::nullopt;
}

std::optional<unsigned> variantTimeToMinutes(DATE date)
{
    const std::optional<SYSTEMTIME> time = toSystemTime(date);
    return time ? std::optional(Calendar::getMinutes(*time)) : std::nullopt;
}

std::optional<double> validCost(double cost)
{
    return std::isfinite(cost) ? std::optional(cost) : std::nullopt;
}

std::optional<double> validWork(double days)
{
    // The limit applies to the work in minutes, which must fit 32 bits, though the result stays in
    // days. NaN fails the first comparison.
    const bool fits = days >= 0 && days * MinutesPerWorkingDay <= std::numeric_limits<std::uint32_t>::max();
    return fits ? std::optional(days) : std::nullopt;
}
