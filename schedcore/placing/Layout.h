// Lays one task out on a resource's free minutes.
#pragma once

#include "planstore/model/Enumerations.h"
#include "schedcore/DayNodeArray.h"
#include "schedcore/placing/Array.h"
#include "schedcore/placing/Time.h"
#include "schedcore/placing/Timeline.h"
#include "schedcore/placing/WorkingCalendar.h"

namespace sched {

// These types last a given number of days and take what is free on them. All others are laid out as Full.
constexpr bool countsDays(eAllocationType type)
{
    return type == eAllocationType::FixedDays || type == eAllocationType::FixedDuration;
}

struct Demand {
    eAllocationType type;
    unsigned work; // minutes, above 0; where days are counted, MinutesPerWorkingDay stands for one
    unsigned percent;
};

struct Layout {
    bool fits = false; // else the working time ran out
    unsigned lastDay = 0;
    Minute wanted = 0;
    Minute taken = 0;
};

// True when the calendar alone shows that the demand cannot be met. It spares huge demands a walk through centuries.
bool isHopeless(const Demand& demand, const WorkingCalendar& calendar, Minute earliest);

// Appends the minutes that the task takes from `start` on, where `free` must stand; also those of one that does not
// fit.
Layout layOut(const Demand& demand, const WorkingCalendar& calendar, Minute start, Timeline::Cursor free,
              Array<DayPiece>& pieces);

} // namespace sched
