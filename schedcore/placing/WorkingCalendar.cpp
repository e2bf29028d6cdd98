/*
 * Builds a resource's working time as a list of segments, each with one week or none, and answers
 * searches and sums on it. Segments without a week are skipped in one step, and sums count
 * weekdays instead of walking the days. Working time starts at minute 0 of a day, so an offset
 * below the day's working time is a working minute.
 */
#include "schedcore/placing/WorkingCalendar.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace sched {
namespace {

constexpr unsigned EndOfBookableDays = LastBookableDay + 1;

std::shared_ptr<const WorkingWeek> weekOn(unsigned day, std::span<const CalendarPeriod> periods)
{
    static const auto defaultWeek = std::make_shared<const WorkingWeek>();
    // The first match decides even if its week never works; the null then marks the whole segment
    // as free.
    for (const CalendarPeriod& period : periods)
        if (period.isValid() && period.firstDay <= day && day <= period.lastDay)
            return period.week->neverWorks() ? nullptr : period.week;
    return defaultWeek;
}

void sortAndDropRepeats(std::vector<unsigned>& days)
{
    std::ranges::sort(days);
    days.erase(std::unique(days.begin(), days.end()), days.end());
}

} // namespace

WorkingWeek::WorkingWeek(const Minutes& minutes, std::vector<unsigned> freeDays)
    : m_minutes(minutes), m_neverWorks(minutes == Minutes{}), m_freeDays(std::move(freeDays))
{
    for (unsigned& workingTime : m_minutes)
        workingTime = std::min(workingTime, MinutesPerDay);

    std::erase_if(m_freeDays, [](unsigned day) { return day > LastBookableDay; });
    if (m_freeDays.empty()) return;
    // Repeats must go, because capacity() subtracts the share of each entry and would count a
    // repeated day twice.
    sortAndDropRepeats(m_freeDays);
    m_firstFreeDay = m_freeDays.front();
    m_isFree.resize(m_freeDays.back() - m_firstFreeDay + 1);
    for (const unsigned day : m_freeDays)
        m_isFree[day - m_firstFreeDay] = true;
}

Minute WorkingWeek::capacity(unsigned firstDay, unsigned endDay, unsigned percent) const
{
    const auto shareOn = [&](unsigned day) { return Minute{shareOf(m_minutes[Calendar::getDayOfWeek(day)], percent)}; };
    Minute sum = 0;
    // Visits each weekday once and multiplies by how often it occurs. From day 0 up to 10, day 2
    // counts (8 + 6) / 7 = 2 times, for days 2 and 9, and day 3 only once.
    for (unsigned day = firstDay; day < std::min(endDay, firstDay + DaysPerWeek); ++day)
        sum += shareOn(day) * ((endDay - day + DaysPerWeek - 1) / DaysPerWeek);
    for (auto free = std::ranges::lower_bound(m_freeDays, firstDay); free != m_freeDays.end() && *free < endDay; ++free)
        sum -= shareOn(*free);
    return sum;
}

WorkingCalendar::WorkingCalendar(std::span<const CalendarPeriod> periods, unsigned entryDay)
{
    std::vector<unsigned> borders{std::min(entryDay, EndOfBookableDays), EndOfBookableDays};
    for (const CalendarPeriod& period : periods) {
        borders.push_back(std::min(period.firstDay, EndOfBookableDays));
        // Limited before adding 1, so that a last day of UINT_MAX does not wrap to 0.
        borders.push_back(std::min(period.lastDay, LastBookableDay) + 1);
    }
    sortAndDropRepeats(borders);

    unsigned firstDay = 0;
    // No period begins or ends between two borders, so the first day speaks for the segment. Entry
    // day 10 and a valid period from 5 to 20 give segments ending at 5, 10, 21 and
    // EndOfBookableDays, the first two without a week.
    for (const unsigned endDay : borders) {
        if (endDay > firstDay)
            m_segments.push_back({endDay, firstDay < entryDay ? nullptr : weekOn(firstDay, periods)});
        firstDay = endDay;
    }
    m_segments.push_back({UINT_MAX, nullptr});
}

Minute WorkingCalendar::firstWorkingMinute(Minute from) const
{
    while (dayOf(from) <= LastBookableDay) {
        const unsigned day = dayOf(from);
        const Segment& segment = segmentOf(day);
        if (segment.week && offsetOf(from) < segment.week->workingTime(day)) return from;
        from = startOfDay(segment.week ? day + 1 : segment.endDay);
    }
    return Never;
}

Minute WorkingCalendar::capacityFrom(unsigned day, unsigned percent) const
{
    Minute sum = 0;
    for (const Segment& segment : m_segments) {
        if (segment.endDay <= day) continue;
        if (segment.week) sum += segment.week->capacity(day, segment.endDay, percent);
        day = segment.endDay;
    }
    return sum;
}

const WorkingCalendar::Segment& WorkingCalendar::laterSegmentOf(unsigned day) const
{
    // The last segment is left out of the search and is the result when no other fits, even for
    // UINT_MAX.
    return *std::ranges::upper_bound(m_segments.begin(), m_segments.end() - 1, day, {}, &Segment::endDay);
}

} // namespace sched
