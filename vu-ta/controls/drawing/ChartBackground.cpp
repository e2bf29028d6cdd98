/*
 * Two public painters fill cached bitmaps strip by strip. Each asks `takeUnpainted` which part of
 * the view is new, returns early when there is none, and otherwise clips to that strip and lets a
 * `CalendarStretch` walk the years, months, weeks or days that touch it. For the header, a
 * `HeaderPainter` draws what the walk hands over. The state between calls is the caller's
 * `PaintedRange`: a covered view is not painted again until the caller empties that range, so it
 * has to go with the bitmap when the scale or the colours change.
 */
#include "vu-ta/controls/drawing/ChartBackground.h"

#include "basekit/Calendar.h"
#include "config/AppConfig.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// Signed, because the week of day 0 begins the day before.
using Day = std::int64_t;

constexpr int YearStartLightening = 50;
constexpr int ThisWeekBrightening = 50;
constexpr int LabelInset = 2;
constexpr int WeekendInset = 2; // above and below the box of a day without a label

// What has to be painted to show `client`; it counts as painted from here on.
PaintedRange takeUnpainted(PaintedRange& painted, const RECT& client, POINT scroll)
{
    // Client pixels become content pixels by adding the scroll offset. With `painted` at 0 to 800
    // and a client of 0 to 800 scrolled by 300, `wanted` is 300 to 1100; the strip returned is 800
    // to 1100 and `painted` grows to 0 to 1100.
    const PaintedRange wanted{client.left + scroll.x, client.right + scroll.x};
    // This test also catches the unchanged view. For two equal ranges `extendPaintedRange` would
    // take its first branch and hand back the whole stretch for painting.
    const bool covered = wanted.from >= painted.from && wanted.to <= painted.to;
    return covered ? PaintedRange{} : extendPaintedRange(painted, wanted);
}

// A week is added before the cast, which keeps the weekday but lifts day -1 to 6, so that it does
// not wrap to a huge unsigned number. Mondays give 0, as the callers subtract the result to reach
// the Monday of a week.
unsigned weekdayOf(Day day)
{
    return Calendar::getDayOfWeek(static_cast<unsigned>(day + DaysPerWeek));
}

// The days from `first` up to, but not including, `end`, and their pixels.
struct Period {
    Day first;
    Day end;
    // `right` is also the `left` of the following period. Painters that fill from `left + 1` up to
    // `right` therefore leave the grid lines on both sides free.
    int left;
    int right;
};

// Walks the periods of the calendar that touch a stretch of the chart. Every period is placed by its own days, never
// by adding up widths, so it lands on the same pixels whichever stretch it is painted with, and in line with the bars.
class CalendarStretch {
public:
    CalendarStretch(const TimeScale& scale, PaintedRange range) : m_scale(scale), m_range(range) {}

    // Periods of whole weeks begin on Mondays.
    void forEachPeriod(Day length, auto visit) const
    {
        constexpr Day FirstMonday = -1;
        // Rounds down to a whole number of periods counted from a fixed Monday, so groups of
        // several weeks do not shift with the stretch. For weeks and a first day of 10 this is -1
        // + 11 / 7 * 7 = 6, again a Monday; for a length of 1 it is the day itself.
        const Day first = FirstMonday + (firstDay() - FirstMonday) / length * length;
        walk(
            first, [length] { return length; }, visit);
    }

    // Single days, or weeks where a day is too narrow to tell from the next.
    void forEachColumn(auto visit) const { forEachPeriod(m_scale.pixelsPerDay() < 2 ? DaysPerWeek : 1, visit); }

    // `visit` also gets the number of the month, from 1.
    void forEachMonth(auto visit) const
    {
        // `year` and `month` are shared by both lambdas. `walk` asks for the length before it
        // visits, so the length belongs to the current month, and the visit moves on to the next
        // one last. December adds 12 / 12 = 1 to the year and becomes 12 % 12 + 1 = 1, which is
        // why the year has to be advanced before the month.
        const SYSTEMTIME date = Calendar::getSystemTime(firstDay());
        unsigned year = date.wYear, month = date.wMonth;
        const auto length = [&] { return Calendar::getDaysInMonth(year, month); };
        walk(Calendar::getDay(year, month, 1), length, [&](const Period& period) {
            visit(period, month);
            year += month / MonthsPerYear;
            month = month % MonthsPerYear + 1;
        });
    }

    void forEachYear(auto visit) const
    {
        // 337 days plus the 28 or 29 of February make 365 or 366. The length function steps to the
        // next year as a side effect, so it may be called just once per period.
        constexpr unsigned February = 2, DaysOutsideFebruary = 337;
        unsigned year = Calendar::getYear(firstDay());
        const auto nextLength = [&] { return DaysOutsideFebruary + Calendar::getDaysInMonth(year++, February); };
        walk(Calendar::getFirstDayOfYear(firstDay()), nextLength, visit);
    }

private:
    // Starts one pixel early because the header's clip does too; the period under that pixel must
    // be part of the walk.
    unsigned firstDay() const { return m_scale.xToDay(m_range.from - 1); }

    // Calls `nextLength` once per period, and before `visit`; the callers with running dates
    // depend on that order. Lengths must be positive, or the loop would not advance. The bound is
    // inclusive, as the clips let the pixel at `to` through.
    void walk(Day first, auto nextLength, auto visit) const
    {
        while (m_scale.dayToX(first) <= m_range.to) {
            const Day end = first + nextLength();
            visit(Period{first, end, m_scale.dayToX(first), m_scale.dayToX(end)});
            first = end;
        }
    }

    const TimeScale& m_scale;
    PaintedRange m_range;
};

// Draws with the pen and the font that are selected.
struct HeaderPainter {
    const UiResources& ui;
    HDC dc;
    const TimeScale& scale;
    Day today = Calendar::today();
    // These defaults read members declared above them, so the order of declaration counts: `ui`
    // before `height`, `height` before `middle`.
    int height = ui.getDoubleLineHeight();
    int middle = height / 2;

    void drawYear(const Period& year) const
    {
        // The gradient spans the whole year and the clip cuts out the strip, so strips painted at
        // different times join without a step.
        const COLORREF color = ui.getColor(UiColor::ListHeaderTop);
        fillGradientRect(dc, {year.left, 0, year.right + 1, height}, lightenColor(color, YearStartLightening), color,
                         GRADIENT_FILL_RECT_H);
    }

    void drawRules(PaintedRange range) const
    {
        for (const int y : {middle - 1, height - 1, height})
            win::drawLine(dc, {range.from - 1, y}, {range.to + 1, y});
    }

    void drawWeeks(const Period& weeks) const
    {
        // The text box begins above the header, which lifts the centred label: with a line height
        // of 18 it runs from -3 to 18, and its middle is at 7.5 instead of 9.
        const int top = -ui.getLineHeight() / 6;
        win::drawLine(dc, {weeks.left, top}, {weeks.left, middle - 1});

        // Marks seven days even where a label stands for several weeks, and only in the period
        // that contains this Monday.
        const Day monday = today - weekdayOf(today);
        if (monday >= weeks.first && monday < weeks.end) {
            win::fillRect(dc, {scale.dayToX(monday) + 1, 0, scale.dayToX(monday + DaysPerWeek), middle - 1},
                          adjustColor(ui.getColor(UiColor::TodayMarker), ThisWeekBrightening, ThisWeekBrightening));
        }

        const int count = static_cast<int>((weeks.end - weeks.first) / DaysPerWeek);
        // The first period can begin on day -1, which an unsigned parameter cannot hold; it is
        // labelled by day 0 instead.
        const std::wstring label = ui.formatWeekLabel(
            static_cast<unsigned>(std::max<Day>(weeks.first, 0)), scale.widthOfDays(weeks.end - weeks.first),
            count > 1 ? WeekLabelFormat::NumberAndYear : WeekLabelFormat::Full);
        ::SetTextColor(dc, getFixedColor(FixedColor::WeekdayText));
        win::drawText(dc, label, {weeks.left + ui.scaleX(LabelInset), top, weeks.right - 1, ui.getLineHeight()},
                      DT_SINGLELINE | DT_VCENTER);
    }

    void drawToday() const
    {
        win::fillRect(dc, {scale.dayToX(today) + 1, middle, scale.dayToX(today + 1), height - 1},
                      ui.getBrush(UiColor::TodayMarker));
    }

    void drawColumn(const Period& column) const
    {
        const win::Rect cell(column.left + 1, middle - 1, column.right, height);
        const unsigned weekday = weekdayOf(column.first);
        // A column of a whole week begins on a Monday, so it is never taken for a weekend and gets
        // just its line.
        const bool weekend = weekday >= WorkingDaysPerWeek;
        const bool singleDay = column.end - column.first == 1;
        const std::wstring label = singleDay ? ui.getDayLabel(weekday, scale.pixelsPerDay()) : std::wstring();
        if (!label.empty()) {
            ::SetTextColor(dc, getFixedColor(weekend ? FixedColor::WeekendText : FixedColor::WeekdayText));
            win::drawText(dc, label, cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else if (weekend) {
            // Cells of one or two pixels are not narrowed, since nothing would be left of them.
            // The box covers what `drawToday` has filled, so it takes the marker's colour when the
            // day is today.
            win::fillRect(dc, cell.deflated(cell.width() >= 3 ? 1 : 0, ui.scaleY(WeekendInset)),
                          ui.getBrush(column.first == today ? UiColor::TodayMarker : UiColor::NonWorkingDay));
        }
        win::drawLine(dc, {column.left, middle}, {column.left, height - 1});
    }
};

} // namespace

PaintedRange extendPaintedRange(PaintedRange& painted, PaintedRange wanted)
{
    // One range cannot describe two separate strips, so a stretch that reaches beyond both ends is
    // painted afresh as a whole.
    if (painted.empty() || (wanted.from <= painted.from && wanted.to >= painted.to)) return painted = wanted;
    if (wanted.from < painted.from) return {wanted.from, std::exchange(painted.from, wanted.from)};
    // The strip starts at the old end, not at `wanted.from`, so no gap stays behind after a jump:
    // 100 to 500 extended by 700 to 900 returns 500 to 900.
    if (wanted.to > painted.to) return {std::exchange(painted.to, wanted.to), wanted.to};
    return {};
}

void drawTimeScaleHeader(const UiResources& ui, HDC dc, PaintedRange& painted, const TimeScale& scale,
                         const RECT& client, POINT scroll, unsigned weeksPerLabel)
{
    const PaintedRange range = takeUnpainted(painted, client, scroll);
    if (range.empty()) return;

    const HeaderPainter painter{ui, dc, scale};
    // One pixel wider on both sides than the strip, and one lower than `height`, because the
    // lowest rule lies at `height` itself and a clip excludes its bottom edge.
    const win::ClipScope clip(dc, {range.from - 1, 0, range.to + 1, painter.height + 1});
    ::SelectObject(dc, ui.getPen(UiColor::ListGrid));
    ::SelectObject(dc, ui.getFont());
    ::SetBkMode(dc, TRANSPARENT);

    const CalendarStretch stretch(scale, range);
    // At least one week, because `forEachPeriod` divides by this length and a walk with steps of
    // zero would not end.
    const Day daysPerLabel = Day{DaysPerWeek} * std::clamp(weeksPerLabel, 1u, Calendar::LastDay);
    // Painted from back to front: the year gradients cover the full height, so they come first,
    // and today's marker precedes the day letters that stand on it.
    stretch.forEachYear([&](const Period& year) { painter.drawYear(year); });
    painter.drawRules(range);
    stretch.forEachPeriod(daysPerLabel, [&](const Period& weeks) { painter.drawWeeks(weeks); });
    painter.drawToday();
    stretch.forEachColumn([&](const Period& column) { painter.drawColumn(column); });
}

bool drawDayColumns(const UiResources& ui, HDC dc, PaintedRange& painted, const TimeScale& scale, const RECT& client,
                    POINT scroll, bool selected)
{
    const PaintedRange range = takeUnpainted(painted, client, scroll);
    if (range.empty()) return false;

    const CIAppearance appearance = getAppConfig()->appearance;
    const CalendarStretch stretch(scale, range);
    const int height = ui.getLineHeight();
    const win::Rect area(range.from, 0, range.to + 1, ui.getDoubleLineHeight() + 1);
    const win::ClipScope clip(dc, area);

    win::fillRect(dc, area, selected ? ui.getBrush(UiColor::SelectedLine) : getFixedBrush(FixedColor::White));
    if (!selected && appearance->showCalendarMonths) {
        // Even months are shaded. December is 12 and January 1, so the alternation also holds
        // across the turn of the year.
        stretch.forEachMonth([&](const Period& month, unsigned number) {
            if (number % 2 == 0)
                win::fillRect(dc, {month.left, 0, month.right, height}, ui.getBrush(UiColor::MonthHighlight));
        });
    }

    ::SelectObject(dc, ui.getPen(UiColor::CalendarGrid));
    if (appearance->showCalendarHorizontalGrid) win::drawLine(dc, {area.left, 0}, {area.right, 0});
    if (appearance->showCalendarVerticalGrid) {
        stretch.forEachColumn([&](const Period& column) {
            win::drawLine(dc, {column.left, 0}, {column.left, height});
        });
    }
    return true;
}
