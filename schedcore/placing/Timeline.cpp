/*
 * Turns the pieces booked for tasks into the sorted ranges of a resource and finds the free
 * minutes between them. A booking is first joined in m_incoming and then merged into m_booked.
 * Stored ranges end at a free working minute or at NoEnd, so firstFreeMinute() can return an end
 * without asking the calendar again. Cursors hold a span into m_booked, which a booking can
 * invalidate.
 */
#include "schedcore/placing/Timeline.h"

namespace sched {

unsigned Timeline::Cursor::take(unsigned day, unsigned workingTime, unsigned wanted, Array<DayPiece>& pieces)
{
    const Minute dayStart = startOfDay(day);
    const Minute dayEnd = dayStart + workingTime;
    m_position = std::max(m_position, dayStart);

    unsigned taken = 0;
    while (taken < wanted) {
        for (; !m_ahead.empty() && m_ahead.front().begin <= m_position; m_ahead = m_ahead.subspan(1))
            m_position = std::max(m_position, Minute{m_ahead.front().end});
        if (m_position >= dayEnd) break;

        const Minute nextBooked = m_ahead.empty() ? Never : m_ahead.front().begin;
        // The next range now lies strictly ahead, so each round takes at least one minute. With
        // 480 working minutes, 120 to 240 booked and 200 wanted, the pieces are 0 to 120 and 240
        // to 320.
        const auto amount = std::min({dayEnd - m_position, nextBooked - m_position, Minute{wanted - taken}});
        pieces.push_back({day, static_cast<std::uint16_t>(m_position - dayStart), static_cast<std::uint16_t>(amount)});
        m_position += amount;
        taken += pieces.back().amount;
    }
    return taken;
}

Minute Timeline::firstFreeMinute(Minute from) const
{
    const Minute working = m_calendar.firstWorkingMinute(from);
    const std::span<const Range> ahead = rangesEndingAfter(working);
    if (ahead.empty() || ahead.front().begin > working) return working;
    return ahead.front().end == NoEnd ? Never : ahead.front().end;
}

void Timeline::book(std::span<const DayPiece> pieces)
{
    m_incoming.clear();
    for (const DayPiece& piece : pieces) {
        const unsigned workingTime = m_calendar.workingTime(piece.day);
        if (piece.start >= workingTime) continue;
        const unsigned stop = piece.start + piece.amount;
        const Minute dayStart = startOfDay(piece.day);
        // A piece that reaches the end of working time runs on to the next working minute, so
        // bookings on both sides of a weekend touch and merge.
        const Minute end =
            stop < workingTime ? dayStart + stop : m_calendar.firstWorkingMinute(dayStart + MinutesPerDay);
        m_incoming.push_back({static_cast<std::uint32_t>(dayStart + piece.start),
                              static_cast<std::uint32_t>(std::min(end, Minute{NoEnd}))});
    }
    if (m_incoming.empty()) return;
    joinIncoming();
    mergeIncoming();
}

std::span<const Timeline::Range> Timeline::rangesEndingAfter(Minute minute) const
{
    return {std::ranges::partition_point(m_booked, [minute](const Range& range) { return range.end <= minute; }),
            m_booked.end()};
}

// Makes one of the ranges that touch or overlap.
void Timeline::joinIncoming()
{
    // Needs at least one range, sorted by begin. The first round compares the first range with
    // itself and changes nothing.
    auto last = m_incoming.begin();
    for (const Range range : m_incoming) {
        if (range.begin <= last->end)
            last->end = std::max(last->end, range.end);
        else
            *++last = range;
    }
    m_incoming.erase(last + 1, m_incoming.end());
}

void Timeline::mergeIncoming()
{
    // Both bounds include ranges that merely touch the booking, since these have to merge with it
    // too.
    const auto first = std::ranges::lower_bound(m_booked, m_incoming.front().begin, {}, &Range::end);
    const auto last = std::ranges::upper_bound(first, m_booked.end(), m_incoming.back().end, {}, &Range::begin);
    m_incoming.insert(m_incoming.end(), first, last);
    std::ranges::sort(m_incoming, {}, &Range::begin);
    joinIncoming();

    // Overwriting in place spares the ranges behind a move whenever the booking only extends its neighbours.
    const auto overwritten = std::min(last - first, std::ssize(m_incoming));
    // Either the erase or the insert below has nothing to do. Booking 120 to 240 between 0 to 120
    // and 240 to 360 overwrites one range and erases the other.
    const auto rest = std::copy_n(m_incoming.begin(), overwritten, first);
    m_booked.insert(m_booked.erase(rest, last), m_incoming.begin() + overwritten, m_incoming.end());
}

} // namespace sched
