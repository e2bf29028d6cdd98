// Many free days from two dates: a run of days within one year, or one day and month over several years.
#pragma once

#include "vu-ta/dialogs/calendar/FreeDays.h"

#include <string>
#include <vector>

struct RepeatingDays {
    enum class Kind { Continuous, Yearly, EndsBeforeStart, NoPattern };

    Kind kind() const;
    /// Ascending, and none unless the kind is one of the first two. A yearly 29 February falls on 1 March in common
    /// years.
    std::vector<FreeDay> expand() const;
    /// Gives the last day the day and month of the first, in the later of their years.
    void alignLastDay();

    unsigned firstDay = 0;
    unsigned lastDay = 0;
    bool skipWeekends = false;
    std::wstring name = {};
};
