// How much of a sprint's time is planned and how much is still in reserve, in all and for each of its resources.
#pragma once

#include "planstore/model/CIIResource.h"
#include "planstore/model/Handles.h"

#include <cstdint>
#include <string>
#include <vector>

/// All amounts are minutes.
struct ResourceLoad {
    CIResource resource;
    std::int64_t reserve = 0; ///< what the resource's reservation task holds
    std::int64_t window = 0;  ///< the reserve, and what its tasks have booked on the days of the sprint
    std::int64_t planned = 0; ///< what its tasks have booked on any day

    /// `planned` against `window`, rounded; 0 without a window.
    int getPercent() const;
};

/// The work that counts is that of the stories' direct children. All amounts are minutes.
struct SprintLoad {
    /// `referenceDay` is that of the calculation.
    static SprintLoad build(const CITask& sprint, unsigned referenceDay);

    std::int64_t getTotal() const { return reserved + allocated; }

    std::int64_t reserved = 0;
    std::int64_t allocated = 0; ///< on the days of the sprint
    /// One for each sprint assignment whose reservation task has a resource, sorted by name.
    std::vector<ResourceLoad> resources;
};

/// Both give hours and working days in tenths, which are cut off: 90 minutes are "1.5h / 0.1d".
std::wstring formatSprintTotals(const SprintLoad& load);
std::wstring formatResourceLoad(const ResourceLoad& load);
