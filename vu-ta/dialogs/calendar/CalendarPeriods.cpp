/*
 * Works on calendar periods as plain values: they are read from a resource, edited and checked in
 * memory, and written back. Moving one end of a period also moves the facing end of a neighbour,
 * so that the two meet. Writing compares the old periods with the new ones and touches just the
 * differences.
 */
#include "vu-ta/dialogs/calendar/CalendarPeriods.h"

#include <algorithm>
#include <ranges>

namespace {

CalendarPeriod periodOf(const CICalendarReference& reference)
{
    return {reference->getStartDay(), reference->getEndDay(), reference->getCalendar()};
}

/// The first other period that contains the day, or else the last of those for which `distanceTo` is least and
/// positive. Null when there is none.
template <class Distance>
CalendarPeriod* findNeighbour(std::span<CalendarPeriod> periods, std::size_t index, unsigned day, Distance distanceTo)
{
    CalendarPeriod* nearest = nullptr;
    for (CalendarPeriod& other : periods) {
        if (&other == &periods[index]) continue;
        if (other.contains(day)) return &other;
        // With `<=`, the later of two equally near periods wins.
        if (distanceTo(other) > 0 && (!nearest || distanceTo(other) <= distanceTo(*nearest))) nearest = &other;
    }
    return nearest;
}

// Widened before subtracting, since unsigned values would wrap: from 5 to 3 gives -2 and not a
// huge number.
long long daysBetween(unsigned from, unsigned to)
{
    return static_cast<long long>(to) - from;
}

} // namespace

std::vector<CalendarPeriod> readCalendarPeriods(const CIResource& resource)
{
    std::vector<CalendarPeriod> periods;
    for (const CICalendarReference& reference : resource->calendarReferences())
        periods.push_back(periodOf(reference));
    return periods;
}

void writeCalendarPeriods(const CIResource& resource, std::span<const CalendarPeriod> periods)
{
    std::vector<CICalendarReference> obsolete = resource->calendarReferences().toVector();
    std::vector<CalendarPeriod> missing;
    for (const CalendarPeriod& period : periods) {
        // A matched reference leaves `obsolete`, so it serves one period: two equal periods need
        // two references.
        if (const auto match = std::ranges::find(obsolete, period, periodOf); match != obsolete.end())
            obsolete.erase(match);
        else
            missing.push_back(period);
    }

    for (const CICalendarReference& reference : obsolete | std::views::reverse)
        resource->removeCalendarReference(reference);
    for (const CalendarPeriod& period : missing) {
        const CICalendarReference reference = resource->createCalendarReference();
        if (!reference) return;
        reference->setStartDay(period.startDay);
        reference->setEndDay(period.endDay);
        reference->setCalendar(period.calendar);
    }
}

CalendarPeriod proposeNextPeriod(std::span<const CalendarPeriod> periods)
{
    CalendarPeriod next{.endDay = OpenEndDay};
    // Ends of 10 and 20 propose a start of 21. Open periods are skipped, as no day follows them.
    for (const CalendarPeriod& period : periods)
        if (period.endDay < OpenEndDay) next.startDay = std::max(next.startDay, period.endDay + 1);
    return next;
}

void movePeriodStart(std::span<CalendarPeriod> periods, std::size_t index, unsigned day)
{
    periods[index].startDay = day;
    // With 1 to 10 and 11 to 20, moving the second start to 15 finds the first 5 days away and
    // ends it at 14.
    const auto distanceTo = [day](const CalendarPeriod& other) { return daysBetween(other.endDay, day); };
    // Day 0 has no day before it, and `day - 1` would wrap.
    if (CalendarPeriod* before = findNeighbour(periods, index, day, distanceTo); before && day != 0)
        before->endDay = day - 1;
}

void movePeriodEnd(std::span<CalendarPeriod> periods, std::size_t index, unsigned day)
{
    periods[index].endDay = day;
    // Moving the end of 1 to 10 to 12 lands in 11 to 20, which then starts at 13.
    const auto distanceTo = [day](const CalendarPeriod& other) { return daysBetween(day, other.startDay); };
    if (CalendarPeriod* after = findNeighbour(periods, index, day, distanceTo)) after->startDay = day + 1;
}

std::optional<std::pair<CalendarPeriod, CalendarPeriod>> findOverlap(std::span<const CalendarPeriod> periods)
{
    // Each pair is tried both ways, which also finds a period inside another: 1 to 20 and 5 to 8
    // give 5 to 8 first, then 1 to 20.
    for (const CalendarPeriod& period : periods)
        for (const CalendarPeriod& other : periods)
            if (&other != &period && (other.contains(period.startDay) || other.contains(period.endDay)))
                return std::pair(period, other);
    return std::nullopt;
}
