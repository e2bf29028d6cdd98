// Keeps computed start times within the dates that a plan can hold.
#pragma once

#include "basekit/Calendar.h"

#include <algorithm>
#include <cstdint>

constexpr std::int64_t LastStartMinute = std::int64_t{Calendar::LastDay} * MinutesPerDay;

constexpr unsigned clampStartMinute(std::int64_t minute, std::int64_t earliest = 0)
{
    return static_cast<unsigned>(std::min(std::max(minute, earliest), LastStartMinute));
}
