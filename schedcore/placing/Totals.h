// Work, cost and progress of tasks, rolled up through the summaries.
#pragma once

#include "schedcore/placing/Array.h"
#include "schedcore/placing/Plan.h"
#include "schedcore/placing/Schedule.h"

#include <cstdint>

namespace sched {

// Of one leaf, or of all leaves below a summary.
struct Totals {
    std::int64_t work = 0; // minutes
    double cost = 0;
    double externCost = 0;
    unsigned leaves = 0;
    std::int64_t progressSum = 0;
    std::int64_t weightedProgressSum = 0; // progress times work

    static Totals ofLeaf(std::int64_t work, unsigned progress);
    void add(const Totals& other);
    // 100 only when every leaf is finished.
    unsigned progress() const;
};

// One for each task.
Array<Totals> totalsOf(const Plan& plan, const Schedule& schedule);

} // namespace sched
