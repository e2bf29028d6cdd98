/*
 * Checks the header and the day columns of a chart by reading pixels back from a memory surface.
 * Both drawing functions take a PaintedRange, paint what it lacks and extend it, so a range used
 * twice paints nothing the second time. A test that wants a fresh picture therefore starts with an
 * empty range.
 */
#include "vu-ta/controls/drawing/ChartBackground.h"

#include "basekit/Calendar.h"
#include "config/AppConfig.h"
#include "tests/vu-ta/controls/drawing/DrawingFixture.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/drawing/ColorMath.h"

namespace {

using ChartBackgroundTest = test::DrawingFixture;

TEST(PaintedRangeTest, GivesOnlyWhatIsMissing)
{
    // A range is a single stretch without gaps. With 100 to 200 painted and 400 to 500 wanted, 200
    // to 500 is missing, so the gap is painted too. If the wanted range sticks out on both sides,
    // it is painted whole. An empty range is replaced, not joined to 0.
    const struct {
        PaintedRange before, wanted, missing, after;
    } cases[] = {
        {{0, 0}, {50, 90}, {50, 90}, {50, 90}},           {{100, 200}, {150, 300}, {200, 300}, {100, 300}},
        {{100, 200}, {50, 120}, {50, 100}, {50, 200}},    {{100, 200}, {120, 180}, {}, {100, 200}},
        {{100, 200}, {400, 500}, {200, 500}, {100, 500}}, {{100, 200}, {50, 250}, {50, 250}, {50, 250}},
    };
    for (auto [painted, wanted, missing, after] : cases) {
        EXPECT_EQ(extendPaintedRange(painted, wanted), missing);
        EXPECT_EQ(painted, after);
    }
}

TEST_F(ChartBackgroundTest, HeaderMarksWeekendsTodayAndThisWeek)
{
    const unsigned today = Calendar::today();
    // Days of the week count from Monday as 0.
    const unsigned monday = today - Calendar::getDayOfWeek(today);
    // The width is in sixteenths of a pixel, so a day takes 7 pixels, and this Monday starts 14 *
    // 7 = 98 pixels in.
    const TimeScale scale{.firstDay = monday - 14, .dayWidth16 = 7 * 16};
    PaintedRange painted;
    drawTimeScaleHeader(ui, dc, painted, scale, Surface, {}, 1);

    // Three quarters down is the middle of the lower line, which shows the days; y = 0 lies in the
    // line of the weeks.
    const int dayRow = ui.getDoubleLineHeight() * 3 / 4;
    const auto colorOf = [&](unsigned day, int y) { return pixel(scale.dayToX(day) + 3, y); };
    EXPECT_EQ(colorOf(today, dayRow), appearance->todayMarkerColor);
    // Two days before Monday is a Saturday, three days before is a Friday.
    EXPECT_EQ(colorOf(monday - 2, dayRow), appearance->nonWorkingDayColor);
    EXPECT_NE(colorOf(monday - 3, dayRow), appearance->nonWorkingDayColor);
    // Sunday still belongs to this week and has its tint; the day after does not.
    EXPECT_EQ(colorOf(monday + 6, 0), adjustColor(appearance->todayMarkerColor, 50, 50));
    EXPECT_NE(colorOf(monday + 7, 0), colorOf(monday + 6, 0));
}

TEST_F(ChartBackgroundTest, PaintingInStretchesGivesTheSamePicture)
{
    const win::Rect area(0, 0, 400, ui.getDoubleLineHeight());
    const auto paint = [&](const TimeScale& scale, unsigned weeks, int stretch, bool header) {
        clear();
        PaintedRange painted;
        // Strips of 37 pixels cut through labels and days. The range is carried from strip to
        // strip, as it is when a chart is scrolled.
        for (int x = 0; x < area.right; x += stretch) {
            if (header)
                drawTimeScaleHeader(ui, dc, painted, scale, {0, 0, stretch, 0}, {x, 0}, weeks);
            else
                drawDayColumns(ui, dc, painted, scale, {0, 0, stretch, 0}, {x, 0}, false);
        }
        return pixels(area);
    };
    // A width of 0 and no weeks per label can come from the configuration file.
    for (const auto& [width, weeks] : {std::pair{0u, 0u}, {23u, 4u}, {299u, 1u}}) {
        // 23 sixteenths are about 1.4 pixels and 299 about 18.7, so the rounding of day borders
        // has to agree between strips.
        const TimeScale scale{.firstDay = Calendar::getDay(2023, 12, 20), .dayWidth16 = width};
        for (const bool header : {true, false})
            EXPECT_TRUE(paint(scale, weeks, 37, header) == paint(scale, weeks, area.right, header)) << width << header;
    }
}

TEST_F(ChartBackgroundTest, HeaderReachesBothEndsOfTheCalendar)
{
    // From the second start only a few days are left in the calendar, yet the header has to fill
    // the whole width.
    for (const unsigned firstDay : {0u, Calendar::LastDay - 3}) {
        clear();
        PaintedRange painted;
        drawTimeScaleHeader(ui, dc, painted, {.firstDay = firstDay}, Surface, {}, 1);
        EXPECT_NE(pixel(1, 0), White);
        EXPECT_NE(pixel(Surface.right - 2, 0), White);
    }
}

TEST_F(ChartBackgroundTest, DayColumnsShadeEverySecondMonth)
{
    // Days are 10 pixels wide. February starts at 120 and March at 410, as 2024 is a leap year.
    const TimeScale scale{.firstDay = Calendar::getDay(2024, 1, 20), .dayWidth16 = 10 * 16};
    const auto colorOf = [&](unsigned month, unsigned day, int offset = 5) {
        return pixel(scale.dayToX(Calendar::getDay(2024, month, day)) + offset, 5);
    };
    PaintedRange painted;
    EXPECT_TRUE(drawDayColumns(ui, dc, painted, scale, Surface, {}, false));
    EXPECT_EQ(colorOf(1, 31), White);
    EXPECT_EQ(colorOf(2, 1), appearance->monthHighlightColor);
    EXPECT_EQ(colorOf(2, 29), appearance->monthHighlightColor);
    EXPECT_EQ(colorOf(3, 1), White);
    // The first pixel of a month is its grid line, which the usual offset of 5 avoids.
    EXPECT_EQ(colorOf(3, 1, 0), appearance->calendarGridColor);
    // The range already covers the surface, so nothing is painted and the result is false.
    EXPECT_FALSE(drawDayColumns(ui, dc, painted, scale, Surface, {}, false));

    // Without the reset the selected line would not be painted at all.
    painted = {};
    drawDayColumns(ui, dc, painted, scale, Surface, {}, true);
    EXPECT_EQ(colorOf(2, 1), appearance->selectedLineColor);
}

} // namespace
