// The calendar references of a resource as plain values, which can be adjusted and checked before they are written.
#pragma once

#include "planstore/model/Model.h"

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

struct CalendarPeriod {
    unsigned startDay = 0;
    unsigned endDay = 0; ///< inclusive
    CICalendar calendar = {};

    bool contains(unsigned day) const { return startDay <= day && day <= endDay; }
    bool operator==(const CalendarPeriod&) const = default;
};

std::vector<CalendarPeriod> readCalendarPeriods(const CIResource& resource);
/// References that equal a period stay as they are. A resource that is not writable is left alone.
void writeCalendarPeriods(const CIResource& resource, std::span<const CalendarPeriod> periods);

/// Without end and without calendar, from the day after the last period that has an end.
CalendarPeriod proposeNextPeriod(std::span<const CalendarPeriod> periods);
/// Both take the neighbour on that side along, so that the two stay adjacent.
void movePeriodStart(std::span<CalendarPeriod> periods, std::size_t index, unsigned day);
void movePeriodEnd(std::span<CalendarPeriod> periods, std::size_t index, unsigned day);

/// The first period that starts or ends within another, and that other one.
std::optional<std::pair<CalendarPeriod, CalendarPeriod>> findOverlap(std::span<const CalendarPeriod> periods);
