// The dates of the scheduling tests, which play in January 2030, and their text for comparing and for failure messages.
#pragma once

#include "basekit/Calendar.h"

#include <string>

namespace test {

// Day 7 is a Monday. Days beyond 31 run on into February.
constexpr unsigned january(unsigned dayOfMonth)
{
    constexpr unsigned NewYearsEve = 18262;
    return NewYearsEve + dayOfMonth;
}

constexpr unsigned at(unsigned dayOfMonth, unsigned offset = 0)
{
    return january(dayOfMonth) * MinutesPerDay + offset;
}

// "7+0 8+239"
inline std::string spanText(unsigned start, unsigned end)
{
    const auto text = [](unsigned minute) {
        return std::to_string(static_cast<int>(minute / MinutesPerDay - january(0))) + "+" +
               std::to_string(minute % MinutesPerDay);
    };
    return text(start) + " " + text(end);
}

} // namespace test
