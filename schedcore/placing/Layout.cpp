/*
 * Walks the days from a start and takes a task's minutes from what is free, or tells beforehand
 * that the calendar cannot hold them. layOut() picks one of two walks: one goes on until the work
 * is used up, the other counts days and accepts whatever is free on them. Both append to the
 * caller's pieces and leave `fits` false when they pass LastBookableDay.
 */
#include "schedcore/placing/Layout.h"

#include <algorithm>

namespace sched {
namespace {

// Up to this much work, walking the days costs less than adding up the calendar.
constexpr unsigned OrdinaryWork = 100 * MinutesPerWorkingDay;

Minute daysOf(const Demand& demand)
{
    return (Minute{demand.work} + MinutesPerWorkingDay - 1) / MinutesPerWorkingDay;
}

unsigned firstWorkingDay(const WorkingCalendar& calendar, unsigned day)
{
    return dayOf(calendar.firstWorkingMinute(startOfDay(day)));
}

Layout layOutWork(const Demand& demand, const WorkingCalendar& calendar, unsigned day, Timeline::Cursor& free,
                  Array<DayPiece>& pieces)
{
    Layout layout{.wanted = demand.work};
    while (!layout.fits && day <= LastBookableDay) {
        const unsigned workingTime = calendar.workingTime(day);
        if (workingTime == 0) {
            day = firstWorkingDay(calendar, day);
            continue;
        }
        const auto left = static_cast<unsigned>(layout.wanted - layout.taken);
        // The percentage limits what one day gives, and `left` keeps the last day from taking more
        // than is still open: with 100 minutes left and a share of 240, at most 100 are taken.
        layout.taken += free.take(day, workingTime, std::min(shareOf(workingTime, demand.percent), left), pieces);
        layout.fits = layout.taken == layout.wanted;
        layout.lastDay = day;
        day = free.nextOpenDay(day);
    }
    return layout;
}

Layout layOutDays(const Demand& demand, const WorkingCalendar& calendar, unsigned day, Timeline::Cursor& free,
                  Array<DayPiece>& pieces)
{
    Layout layout;
    for (unsigned left = demand.work; left > 0; ++day) {
        // FixedDays counts only days with working time. FixedDuration counts the others too,
        // without wanting anything on them.
        if (demand.type == eAllocationType::FixedDays) day = firstWorkingDay(calendar, day);
        if (day > LastBookableDay) return layout;

        const unsigned fraction = std::min(left, MinutesPerWorkingDay);
        left -= fraction;
        layout.lastDay = day;
        if (const unsigned workingTime = calendar.workingTime(day); workingTime > 0) {
            // A partial last day wants the same part of its share, but at least a minute: half of
            // MinutesPerWorkingDay turns a share of 240 into 120.
            const unsigned share = std::max(shareOf(workingTime, demand.percent) * fraction / MinutesPerWorkingDay, 1U);
            layout.wanted += share;
            layout.taken += free.take(day, workingTime, share, pieces);
        }
    }
    // Getting through the days is enough, so `taken` may be below `wanted`.
    layout.fits = true;
    return layout;
}

} // namespace

bool isHopeless(const Demand& demand, const WorkingCalendar& calendar, Minute earliest)
{
    if (calendar.firstWorkingMinute(earliest) == Never) return true;
    if (demand.work <= OrdinaryWork) return false;

    const unsigned day = dayOf(earliest);
    switch (demand.type) {
    case eAllocationType::FixedDays: return daysOf(demand) > calendar.workingDaysFrom(day);
    // The first day counts as well: three days from day 10 end on day 12.
    case eAllocationType::FixedDuration: return day + daysOf(demand) - 1 > LastBookableDay;
    default: return demand.work > calendar.capacityFrom(day, demand.percent);
    }
}

Layout layOut(const Demand& demand, const WorkingCalendar& calendar, Minute start, Timeline::Cursor free,
              Array<DayPiece>& pieces)
{
    return (countsDays(demand.type) ? layOutDays : layOutWork)(demand, calendar, dayOf(start), free, pieces);
}

} // namespace sched
