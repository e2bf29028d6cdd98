// The scheduling algorithm: a plain function from a plan to its schedule. docs/scheduling.md has the rules.
#pragma once

#include "basekit/Export.h"
#include "schedcore/DayNodeArray.h"
#include "schedcore/placing/Array.h"
#include "schedcore/placing/Outline.h"
#include "schedcore/placing/Plan.h"
#include "schedcore/placing/Timeline.h"

#include <span>

namespace sched {

struct Placement {
    unsigned start = 0;
    unsigned end = 0;
    PieceRange booked; // in Schedule::pieces
    bool isHeld = false;
    bool hasNoTimeLeft = false;
    bool isShortOfShare = false; // it counts days, and on some of them others had been booked first
};

struct Schedule {
    Outline outline;
    Array<Placement> placements; // one for each task
    Array<DayPiece> pieces;
    Array<Timeline> timelines; // one for each resource, with everything booked

    std::span<const DayPiece> bookingsOf(Index task) const { return placements[task].booked.in(pieces); }
};

SCHEDCORE_API Schedule placeTasks(const Plan& plan);

// When the successors of a leaf that ends at `end` may start.
Minute releaseOf(const Task& task, const Role& role, Minute end);

} // namespace sched
