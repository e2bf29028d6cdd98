// Free days as the text of an iCalendar file (RFC 5545): one all-day event for each.
#pragma once

#include "vu-ta/dialogs/calendar/FreeDays.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// UTF-8. Long lines are not folded, as not every program joins them again.
std::string formatCalendarFile(std::span<const FreeDay> days);

/// The first day of every event that has a summary, an end (or a duration) and a start from 1980 on, in the order of
/// the file. Folded lines are joined first, and the components inside an event, such as its alarms, are not part of it.
/// Everything else is passed over, recurrence rules included.
std::vector<FreeDay> parseCalendarFile(std::string_view bytes);
