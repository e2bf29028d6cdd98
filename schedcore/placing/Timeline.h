// The booked and the free minutes of one resource.
#pragma once

#include "basekit/Export.h"
#include "schedcore/DayNodeArray.h"
#include "schedcore/placing/Array.h"
#include "schedcore/placing/Time.h"
#include "schedcore/placing/WorkingCalendar.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

namespace sched {

// Bookings are held as ranges that merge across nights and days off, so a busy year is one range, and neither the size
// nor the cost of a search depends on how far apart the days lie.
class SCHEDCORE_API Timeline {
    // Starts at a booked minute and ends at the next free one, or at NoEnd.
    struct Range {
        std::uint32_t begin;
        std::uint32_t end;
    };
    static constexpr std::uint32_t NoEnd = UINT32_MAX;

public:
    // Hands out free minutes in ascending order without booking them. The timeline must not change meanwhile.
    class SCHEDCORE_API Cursor {
    public:
        Cursor(const Timeline& timeline, Minute from) : m_ahead(timeline.rangesEndingAfter(from)), m_position(from) {}
        // On a timeline without bookings.
        explicit Cursor(Minute from) : m_position(from) {}

        // Appends at most `wanted` free minutes of the day and gives their number. Days must be asked for in order.
        unsigned take(unsigned day, unsigned workingTime, unsigned wanted, Array<DayPiece>& pieces);
        // The first day after this one on which something may be free.
        unsigned nextOpenDay(unsigned day) const { return std::max(day + 1, dayOf(m_position)); }

    private:
        std::span<const Range> m_ahead;
        Minute m_position;
    };

    explicit Timeline(WorkingCalendar calendar) : m_calendar(std::move(calendar)) {}

    const WorkingCalendar& calendar() const { return m_calendar; }
    // At or after `from`; Never when there is none.
    Minute firstFreeMinute(Minute from) const;
    // The pieces are ordered by day and start. What lies outside working time or is already booked has no effect.
    void book(std::span<const DayPiece> pieces);

private:
    std::span<const Range> rangesEndingAfter(Minute minute) const;
    void joinIncoming();
    void mergeIncoming();

    WorkingCalendar m_calendar;
    Array<Range> m_booked;   // ascending, with free time between them
    Array<Range> m_incoming; // of book(), kept for its capacity
};

} // namespace sched
