/*
 * Converts between pixels, days and minutes and works out zoom and scroll steps, without keeping
 * any state. Day widths pass through limitDayWidth where they are divided by or newly chosen,
 * which keeps them above zero and within bounds.
 */
#include "vu-ta/charts/TimeAxis.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr long long Pixel = TimeScale::UnitsPerPixel;

} // namespace

unsigned xToMinute(const TimeScale& scale, int x)
{
    // Worked in 64 bits, as the product of units and minutes outgrows 32. With days 256 units
    // wide, x = 24 is 384 units, or one and a half days after the start of firstDay. The clamp
    // comes before the cast, or a negative time would wrap to a huge one.
    constexpr std::int64_t Day = MinutesPerDay;
    constexpr std::int64_t LastMinute = (Calendar::LastDay + 1) * Day - 1;
    const std::int64_t dayWidth = limitDayWidth(scale.dayWidth16);
    const std::int64_t units = scale.firstDay * dayWidth + x * Pixel;
    return static_cast<unsigned>(std::clamp<std::int64_t>(units * Day / dayWidth, 0, LastMinute));
}

int totalWidth(const TimeScale& scale)
{
    return scale.lastDay > scale.firstDay ? scale.dayToX(std::int64_t{scale.lastDay} + 1) : 0;
}

XRange dayColumn(const TimeScale& scale, unsigned day)
{
    const int left = scale.dayToX(day) + 1;
    return {left, std::max(left + 1, scale.dayToX(std::int64_t{day} + 1))};
}

unsigned weeksPerLabel(const TimeScale& scale, int labelWidth)
{
    const int weekWidth = scale.widthOfDays(DaysPerWeek);
    // Rounds up twice: a label of 100 pixels over weeks of 35 needs 3 weeks, which becomes 4.
    return std::bit_ceil(static_cast<unsigned>(std::max(labelWidth + weekWidth - 1, 0) / weekWidth));
}

unsigned limitDayWidth(long long dayWidth)
{
    constexpr long long WidestDay = 10'000 * Pixel;
    return static_cast<unsigned>(std::clamp(dayWidth, Pixel, WidestDay));
}

unsigned zoomedDayWidth(unsigned dayWidth, Zoom direction, int limit)
{
    constexpr long long WidestForSinglePixels = 8 * Pixel;
    const long long width = dayWidth;
    const long long bound = limit * Pixel;
    const bool in = direction == Zoom::In;
    if (in ? width >= bound : width <= bound) return dayWidth;

    const bool coarse = width > WidestForSinglePixels;
    // Above 8 pixels a step is about a quarter of the width, taken down to a power of two. From
    // 200 units zooming in adds 32, and 232 is cut to 224, a whole 14 pixels.
    const long long step = coarse ? std::bit_floor(dayWidth / 4) : Pixel;
    long long next = in ? width + step : width - step;
    if (coarse) next -= next % Pixel;
    return limitDayWidth(in ? std::min(next, bound) : std::max(next, bound));
}

int rescaledX(const TimeScale& before, const TimeScale& after, int x)
{
    const std::int64_t day = before.xToDay(x);
    const int intoDay = ::MulDiv(x - before.dayToX(day), after.pixelsPerDay(), before.pixelsPerDay());
    // Rounding could reach the next day: offset 9 of 10 pixels becomes 4 of 4, which the clamp
    // takes back to 3.
    return after.dayToX(day) + std::clamp(intoDay, 0, after.pixelsPerDay() - 1);
}

std::optional<int> scrollPosToShow(XRange wanted, XRange view, int margin)
{
    if (wanted.left >= view.left && wanted.right <= view.right) return {};
    if (wanted.left < view.left || wanted.width() > view.width()) return wanted.left - margin;
    // For 500 to 600 in a view of 0 to 400 this gives 210, so the view ends 10 pixels past the
    // range.
    return wanted.right - view.width() + margin;
}

int followDistance(XRange dragged, XRange view, int travel, int limit)
{
    const int pastRight = dragged.right - (view.left + 9 * view.width() / 10);
    const int pastLeft = view.left + view.width() / 10 - dragged.left;
    // In a view of 0 to 1000, a right edge at 980 is 80 past the mark, so the view moves 11, or
    // `limit` if that is less.
    if (travel >= 0 && pastRight > 0) return std::min(pastRight / 8 + 1, limit);
    if (travel <= 0 && pastLeft > 0) return -std::min(pastLeft / 10 + 1, limit);
    return 0;
}

std::optional<EdgeScroll> edgeScrollAt(int clientX, int clientWidth)
{
    constexpr int Zone = 30, PixelsPerSpeed = 3, StepPerSpeed = 4, LongestStep = 60, SlowestDelay = 100;
    const bool right = clientX > clientWidth - Zone;
    const int depth = right ? clientX - (clientWidth - Zone) : Zone - clientX;
    if (depth <= 0) return {};

    // Rounded up, so the first pixel of the zone already has speed 1. A depth of 15 gives speed 5:
    // a step of 20 every 20 milliseconds.
    const int speed = (depth + PixelsPerSpeed - 1) / PixelsPerSpeed;
    const int step = std::min(StepPerSpeed * speed, LongestStep);
    return EdgeScroll{right ? step : -step, SlowestDelay / speed};
}

std::wstring formatDayAndOffset(unsigned day, unsigned projectStartDay)
{
    const wchar_t* const sign = day < projectStartDay ? L"-" : L"+";
    // Subtracts the smaller day from the larger, as an unsigned difference would wrap. Weeks are
    // cut off: 10 days show as 1 week.
    const unsigned days = std::max(day, projectStartDay) - std::min(day, projectStartDay);
    return formatText(L"%s (%s%ud / %s%uw)", Calendar::getString(day), sign, days, sign, days / DaysPerWeek);
}

std::wstring formatLongDate(unsigned day)
{
    const SYSTEMTIME date = Calendar::getSystemTime(day);
    return formatText(L"%s, %s %02d, %04d", Calendar::getLongDayString(Calendar::getDayOfWeek(day)),
                      Calendar::getMonthString(date.wMonth - 1), date.wDay, date.wYear);
}
