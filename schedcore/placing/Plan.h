// A project as the scheduler sees it: plain arrays whose entries name each other by index.
#pragma once

#include "planstore/model/Enumerations.h"
#include "schedcore/DayNodeArray.h"
#include "schedcore/placing/Array.h"
#include "schedcore/placing/Time.h"
#include "schedcore/placing/WorkingCalendar.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sched {

using Index = std::uint32_t;
constexpr Index NoIndex = UINT32_MAX;

template <class Container>
Index countOf(const Container& container)
{
    return static_cast<Index>(container.size());
}

// The bookings of one task, within an array that holds those of all tasks. They are ordered by day and start.
struct PieceRange {
    Index begin = 0;
    Index end = 0;

    bool empty() const { return begin == end; }
    std::span<const DayPiece> in(const Array<DayPiece>& all) const
    {
        return std::span{all}.subspan(begin, end - begin);
    }
};

struct Rates {
    double perHour = 0;
    double perTask = 0;
};

struct Resource {
    std::vector<CalendarPeriod> periods;
    unsigned entryDay = 0;
    Rates rates;
    Rates externRates;
};

struct Task {
    Index parent = NoIndex;   // of a reservation: its sprint
    Index owner = NoIndex;    // the resource below which it lies; none for a project task
    Index resource = NoIndex; // the one assigned
    unsigned work = 0;        // minutes
    unsigned percent = FullPercent;
    unsigned progress = 0;
    unsigned startTime = 0;
    unsigned calculatedStart = 0; // by the previous run
    eAllocationType allocationType = eAllocationType::Full;
    ePriority priority = ePriority::Normal;
    bool hasFixedStart = false;
    bool isMilestone = false;
    bool isSprint = false;
    bool isReservation = false;
    bool isNew = false; // it has yet to find its place in its resource's queue
    PieceRange held;    // in Plan::heldPieces: bookings that it keeps, provided that it books at all

    bool isSubtask() const { return parent != NoIndex && !isReservation; }
};

struct Link {
    Index predecessor = NoIndex; // none when it does not exist
    Index successor = NoIndex;
    bool strong = false;
};

struct Plan {
    unsigned startDay = 0; // 0 when none is set
    Array<Resource> resources;
    Array<Task> tasks; // in tree order, so a parent stands before its children
    Array<Link> links;
    Array<DayPiece> heldPieces;
};

} // namespace sched
