// Minute numbers as the scheduler computes with them, and the limits of its time axis.
#pragma once

#include "basekit/Calendar.h"
#include "schedcore/DayNodeArray.h"

#include <algorithm>
#include <cstdint>

namespace sched {

// Wider than a stored minute number, so that no sum of times and work overflows.
using Minute = std::int64_t;

constexpr Minute LastMinute = UINT32_MAX;
// The answer of a search that finds no minute.
constexpr Minute Never = LastMinute + 1;
// 1 January 2300.
constexpr unsigned LastBookableDay = 116878;
constexpr unsigned FullPercent = 100;

constexpr unsigned dayOf(Minute minute)
{
    return static_cast<unsigned>(minute / MinutesPerDay);
}

constexpr unsigned offsetOf(Minute minute)
{
    return static_cast<unsigned>(minute % MinutesPerDay);
}

constexpr Minute startOfDay(unsigned day)
{
    return Minute{day} * MinutesPerDay;
}

constexpr Minute endOfDay(unsigned day)
{
    return std::min(startOfDay(day + 1) - 1, LastMinute);
}

// A stored piece can reach beyond its day; these two stay inside it.
constexpr Minute firstMinuteOf(const DayPiece& piece)
{
    return std::min(startOfDay(piece.day) + piece.start, endOfDay(piece.day));
}

constexpr Minute lastMinuteOf(const DayPiece& piece)
{
    return std::min(startOfDay(piece.day) + piece.start + piece.amount - 1, endOfDay(piece.day));
}

// What a task at this percentage may take of a day: never nothing of a working day.
constexpr unsigned shareOf(unsigned workingTime, unsigned percent)
{
    return workingTime == 0 ? 0 : std::max(workingTime * percent / FullPercent, 1U);
}

} // namespace sched
