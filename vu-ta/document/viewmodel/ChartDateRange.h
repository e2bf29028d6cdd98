// The days that the charts span: those of the content with a margin, unless a range was set from outside.
#pragma once

#include "vu-ta/document/viewmodel/DayRange.h"

class ChartDateRange {
public:
    ChartDateRange();

    DayRange getVisible() const { return m_visible; }
    /// Derives the visible range anew and returns whether it changed. `startDay` stands in for dates that are not set.
    bool update(unsigned today, unsigned startDay);

    DayRange taskExtent;
    DayRange resourceExtent;
    DayRange explicitRange; ///< empty: follow the content

private:
    DayRange fitToContent(unsigned today, unsigned startDay) const;

    DayRange m_visible;
};
