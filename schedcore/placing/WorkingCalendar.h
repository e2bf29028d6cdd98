// The working time of one resource on every day, put together from its calendar periods.
#pragma once

#include "basekit/Calendar.h"
#include "basekit/Export.h"
#include "schedcore/placing/Time.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace sched {

// One calendar of the model, shared by the resources that use it.
class SCHEDCORE_API WorkingWeek {
public:
    using Minutes = std::array<unsigned, DaysPerWeek>; // from Monday
    static constexpr Minutes DefaultMinutes = {MinutesPerWorkingDay, MinutesPerWorkingDay, MinutesPerWorkingDay,
                                               MinutesPerWorkingDay, MinutesPerWorkingDay};

    explicit WorkingWeek(const Minutes& minutes = DefaultMinutes, std::vector<unsigned> freeDays = {});

    unsigned workingTime(unsigned day) const
    {
        const unsigned index = day - m_firstFreeDay;
        return index < m_isFree.size() && m_isFree[index] ? 0 : m_minutes[Calendar::getDayOfWeek(day)];
    }

    bool neverWorks() const { return m_neverWorks; }
    // The sum of the shares of the days from `firstDay` up to, not including, `endDay`.
    Minute capacity(unsigned firstDay, unsigned endDay, unsigned percent) const;

private:
    Minutes m_minutes;
    bool m_neverWorks;
    std::vector<unsigned> m_freeDays; // ascending
    unsigned m_firstFreeDay = 0;
    std::vector<bool> m_isFree; // from m_firstFreeDay
};

struct CalendarPeriod {
    unsigned firstDay = 0;
    unsigned lastDay = LastBookableDay;
    std::shared_ptr<const WorkingWeek> week; // null when the period names no calendar

    bool isValid() const { return week && firstDay <= lastDay; }
};

// Nobody works before the entry day or after LastBookableDay. The first valid period that covers a day holds, and the
// default week where none does.
class SCHEDCORE_API WorkingCalendar {
public:
    explicit WorkingCalendar(std::span<const CalendarPeriod> periods = {}, unsigned entryDay = 0);

    unsigned workingTime(unsigned day) const
    {
        const WorkingWeek* week = segmentOf(day).week.get();
        return week ? week->workingTime(day) : 0;
    }

    // At or after `from`; Never when there is none.
    Minute firstWorkingMinute(Minute from) const;
    // The sum of all shares from this day on, without walking the days.
    Minute capacityFrom(unsigned day, unsigned percent) const;
    Minute workingDaysFrom(unsigned day) const { return capacityFrom(day, 0); }

private:
    // Begins where the one before it ends.
    struct Segment {
        unsigned endDay;
        std::shared_ptr<const WorkingWeek> week; // null while nobody works
    };

    const Segment& segmentOf(unsigned day) const
    {
        // Nearly every resource has a single calendar.
        return day < m_segments.front().endDay ? m_segments.front() : laterSegmentOf(day);
    }
    const Segment& laterSegmentOf(unsigned day) const;

    std::vector<Segment> m_segments; // the last one has no week and takes all later days
};

} // namespace sched
