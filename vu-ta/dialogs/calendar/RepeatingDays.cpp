/*
 * Classifies a pair of day numbers and turns the first two kinds into free days. The kind is
 * derived anew from the fields at each call, so it cannot go stale when they change.
 */
#include "vu-ta/dialogs/calendar/RepeatingDays.h"

#include "basekit/Calendar.h"

#include <algorithm>

namespace {

unsigned anniversary(unsigned day, unsigned year)
{
    const SYSTEMTIME date = Calendar::getSystemTime(day);
    return Calendar::getDay(year, date.wMonth, date.wDay);
}

} // namespace

RepeatingDays::Kind RepeatingDays::kind() const
{
    // Must come first: two reversed days of one year would otherwise count as Continuous.
    if (lastDay < firstDay) return Kind::EndsBeforeStart;
    const SYSTEMTIME first = Calendar::getSystemTime(firstDay);
    const SYSTEMTIME last = Calendar::getSystemTime(lastDay);
    if (first.wYear == last.wYear) return Kind::Continuous;
    return first.wMonth == last.wMonth && first.wDay == last.wDay ? Kind::Yearly : Kind::NoPattern;
}

std::vector<FreeDay> RepeatingDays::expand() const
{
    std::vector<FreeDay> days;
    const auto add = [&](unsigned day) {
        if (!skipWeekends || Calendar::isWorkingDay(day)) days.push_back({day, name});
    };
    if (kind() == Kind::Continuous) {
        for (unsigned day = firstDay; day <= lastDay; ++day)
            add(day);
    } else if (kind() == Kind::Yearly) {
        for (unsigned year = Calendar::getYear(firstDay); year <= Calendar::getYear(lastDay); ++year)
            add(anniversary(firstDay, year));
    }
    return days;
}

void RepeatingDays::alignLastDay()
{
    // 3 May 2021 and 10 June 2023 give 3 May 2023. The max keeps an earlier last day from pulling
    // the year back.
    lastDay = anniversary(firstDay, Calendar::getYear(std::max(firstDay, lastDay)));
}
