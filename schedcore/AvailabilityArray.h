// What is still free of one resource's working time, day by day.
#pragma once

#include "basekit/Export.h"
#include "schedcore/DayNodeArray.h"
#include "schedcore/placing/Timeline.h"

#include <utility>
#include <vector>

struct DayAvailability {
    int workingTime = 0;        // minutes; 0 on a day off
    std::vector<DayPiece> free; // ascending
};

// Besides the current bookings there is a mirror, which holds those of the last trial run.
class SCHEDCORE_API AvailabilityArray {
public:
    explicit AvailabilityArray(sched::Timeline timeline) : m_current(timeline), m_mirror(std::move(timeline)) {}

    DayAvailability getCurrentAvailability(unsigned day, bool mirror = false) const;
    void setTimeline(sched::Timeline timeline, bool mirror);

private:
    sched::Timeline m_current;
    sched::Timeline m_mirror;
};
