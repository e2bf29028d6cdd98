// Free days as plain values, and the ways in which they get into a free day set and out of it.
#pragma once

#include "planstore/model/Model.h"

#include <span>
#include <string>
#include <vector>

struct FreeDay {
    unsigned day = 0;
    std::wstring name;

    bool operator==(const FreeDay&) const = default;
};

bool isEntryDateEarlier(const CICalendarEntry& a, const CICalendarEntry& b);
/// In the order of their dates.
std::vector<FreeDay> freeDaysOf(const CIFreeDaySet& set);

/// The days take the place of any entries on the same dates, and of entries that share a date only the last is kept.
/// Gives the entry that was made last, if any.
CICalendarEntry addFreeDays(const CIFreeDaySet& set, std::span<const FreeDay> days);
/// Removes nothing: where the set has a date already, that entry is renamed.
void mergeFreeDays(const CIFreeDaySet& set, std::span<const FreeDay> days);
