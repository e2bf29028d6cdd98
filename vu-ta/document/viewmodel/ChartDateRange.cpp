/*
 * Picks the days to show from an explicit range, else from tasks and resources together, and
 * reports whether the choice differs from the last one.
 */
#include "vu-ta/document/viewmodel/ChartDateRange.h"

#include "basekit/Calendar.h"

#include <utility>

namespace {

constexpr unsigned MarginDays = DaysPerWeek;
constexpr unsigned DefaultDays = 365;

DayRange yearFrom(unsigned day)
{
    return {day, day + DefaultDays};
}

} // namespace

ChartDateRange::ChartDateRange() : m_visible(yearFrom(Calendar::today())) {}

bool ChartDateRange::update(unsigned today, unsigned startDay)
{
    const DayRange range = explicitRange.isEmpty() ? fitToContent(today, startDay) : explicitRange;
    return std::exchange(m_visible, range) != range;
}

DayRange ChartDateRange::fitToContent(unsigned today, unsigned startDay) const
{
    DayRange content = taskExtent;
    content.include(resourceExtent);
    if (content.isEmpty()) return {today - MarginDays, today + DefaultDays};
    // Content that starts on day 3 would wrap below zero once the 7-day margin is subtracted.
    if (content.first < MarginDays) return yearFrom(startDay);
    return {content.first - MarginDays, content.last + MarginDays};
}
