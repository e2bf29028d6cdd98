/*
 * Turns what a CachedTask knows into the text of a cell or a tooltip, and turns edited text back
 * into numbers. Work is held in days and passes through workUnitsPerDay both ways, multiplied for
 * display and divided when read back, so a text has to be parsed under the same hours setting with
 * which it was shown. Dates arrive as minute numbers and are cut down to whole days before the
 * calendar formats them. The functions keep no state of their own.
 */
#include "vu-ta/document/tasks/CellTexts.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/grid/FormatDecimal.h"
#include "vu-ta/document/tasks/CachedTask.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <limits>

namespace {

// The conversion to double comes before the division, so a fraction of an hour is kept.
constexpr double HoursPerWorkingDay = double{MinutesPerWorkingDay} / MinutesPerHour;
// The most days whose minutes still fit into 32 unsigned bits.
constexpr double MaxWorkDays = std::numeric_limits<std::uint32_t>::max() / double{MinutesPerWorkingDay};

double workUnitsPerDay()
{
    return getShowHoursAsWorkTime() ? HoursPerWorkingDay : 1;
}

std::wstring dateText(unsigned minute)
{
    return Calendar::getString(minute / MinutesPerDay);
}

std::wstring weekdayAndDateText(unsigned minute)
{
    const unsigned day = minute / MinutesPerDay;
    return formatText(L"%s, %s", Calendar::getLongDayString(Calendar::getDayOfWeek(day)),
                      Calendar::getString(day, true));
}

} // namespace

std::wstring getTaskCellText(const CachedTask& task, TaskColumn column)
{
    if (!task.isValid()) return {};
    switch (column) {
    case TaskColumn::Name: return task.getName();
    case TaskColumn::Work: return formatWorkText(task.getDisplayWork());
    case TaskColumn::Duration: return formatIntText(static_cast<int>(task.getDurationDays()));
    case TaskColumn::Progress: return formatIntText(static_cast<int>(task.getDisplayProgress()));
    case TaskColumn::Identifier: return task.getTask()->getIdentifier();
    case TaskColumn::Milestone: return L" - ";
    case TaskColumn::AllocationType: return task.getAllocationTypeText();
    case TaskColumn::StartDate: return dateText(task.getCachedDisplayStartTime());
    case TaskColumn::EndDate: return dateText(task.getCalculatedEndTime());
    case TaskColumn::Cost: return formatNumberText(task.getCalculatedCost());
    case TaskColumn::Percentage: return task.getAssignmentPercentageText();
    case TaskColumn::Resource: return task.getResourceInitialsText();
    case TaskColumn::StartType: return task.getScheduleTypeText();
    case TaskColumn::ExternCost: return formatNumberText(task.getCalculatedExternCost());
    }
    // Reached by a number cast to TaskColumn that names no column.
    return {};
}

std::wstring getTaskCellText(const CITask& task, TaskColumn column)
{
    return getTaskCellText(CachedTask(task), column);
}

std::wstring buildTaskTooltipText(const CITask& task)
{
    if (!task) return {};
    const CachedTask facts(task);
    // Where the list, the chart and the Details pane put the task, not the day on which it was made.
    const SYSTEMTIME start = Calendar::getSystemTime(facts.getCachedDisplayStartTime() / MinutesPerDay);
    // Day and month are padded to two digits, as in 03.02.2025 for 3 February 2025.
    std::wstring text = formatText(L"%s %02d.%02d.%d", task->getName(), start.wDay, start.wMonth, start.wYear);
    if (facts.isMilestone()) return text;

    if (const CIResource resource = assignedResourceOf(task)) text += formatText(L" (-> %s)", resource->getName());
    text += formatText(L"\nWork: %s %s (%d%% done)", formatWorkText(task->getCalculatedWork()),
                       getShowHoursAsWorkTime() ? L"hours" : L"days", facts.getDisplayProgress());
    const unsigned days = facts.getDurationDays();
    text += formatText(L"\n%s --> %s (%u %s)", weekdayAndDateText(facts.getCalculatedStartTime()),
                       weekdayAndDateText(facts.getCalculatedEndTime()), days, days == 1 ? L"day" : L"days");
    return text;
}

std::wstring getNameText(const CIItem& item, bool blank)
{
    const CINamedItem named{item};
    return named && !blank ? named->getName() : std::wstring();
}

std::wstring formatIntText(int value)
{
    return std::to_wstring(value);
}

std::wstring formatTwoDecimals(double value)
{
    return formatDecimal(value, L"%.02f");
}

std::wstring formatNumberText(double value)
{
    return formatDecimal(value);
}

std::wstring formatWorkText(double days)
{
    return formatDecimal(days * workUnitsPerDay());
}

std::optional<double> parseWorkText(std::wstring_view text, bool acceptComma)
{
    // 2,5 becomes 2.5, since wcstod stops at a comma where the decimal point is a dot. The copy
    // also supplies the terminating null that wcstod needs and a string_view does not promise.
    const std::wstring number = acceptComma ? replaceAll(text, L",", L".") : std::wstring(text);
    // Not leadingDouble, which would turn an overflow into no work at all.
    const double days = std::wcstod(number.c_str(), nullptr) / workUnitsPerDay();
    // A NaN fails the first comparison and infinity the second, so neither gets through. A text
    // without a number has become 0, which is accepted.
    if (days >= 0 && days <= MaxWorkDays) return days;
    return std::nullopt;
}

unsigned limitPercentText(std::wstring_view text)
{
    // Clamped while still signed: -5 gives 0, where a cast first would make it a huge number and
    // then 100. 250 gives 100.
    return static_cast<unsigned>(std::clamp(leadingInt(text), 0, 100));
}
