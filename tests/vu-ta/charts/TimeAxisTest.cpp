/*
 * Checks the time axis arithmetic without a window: converting positions to minutes, zoom steps,
 * label spacing, scroll distances and date texts. Widths in dayWidth16 are sixteenths of a pixel,
 * so 192 means 12 pixels a day.
 */
#include "vu-ta/charts/TimeAxis.h"

#include "basekit/Calendar.h"
#include "tests/support/Plan.h"

#include <gtest/gtest.h>

#include <climits>

TEST(TimeAxis, PositionsFarOutsideThePlanDoNotWrap)
{
    const TimeScale scale{.firstDay = 10, .lastDay = Calendar::LastDay, .dayWidth16 = 192};
    // 18 pixels are 1.5 days, which gives noon of day 11. Positions left of firstDay count
    // backwards, and extreme ones stop at minute 0 or within the last day.
    EXPECT_EQ(xToMinute(scale, 18), 11 * MinutesPerDay + MinutesPerDay / 2);
    EXPECT_EQ(xToMinute(scale, -12), 9 * MinutesPerDay);
    EXPECT_EQ(xToMinute(scale, INT_MIN), 0u);
    EXPECT_EQ(xToMinute(scale, INT_MAX) / MinutesPerDay, Calendar::LastDay);
    EXPECT_GT(totalWidth({.lastDay = Calendar::LastDay, .dayWidth16 = limitDayWidth(INT_MAX)}), 0);
    EXPECT_EQ(totalWidth({.firstDay = 5, .lastDay = 5}), 0);
}

TEST(TimeAxis, ZoomStepsStayWithinTheLimits)
{
    // Limits are whole pixels, widths sixteenths. Steps grow with the width: 16 from 128, 32 from
    // 192, 64 from 896. A width already past the limit, such as 1600 against 960, stays, and
    // zooming out never goes below 16.
    const struct {
        unsigned from;
        Zoom direction;
        int limit;
        unsigned to;
    } cases[] = {
        {192, Zoom::In, 60, 224}, {192, Zoom::Out, 1, 160}, {128, Zoom::In, 60, 144},   {128, Zoom::Out, 1, 112},
        {144, Zoom::Out, 1, 112}, {896, Zoom::In, 60, 960}, {1600, Zoom::In, 60, 1600}, {16, Zoom::Out, 1, 16},
        {16, Zoom::Out, 0, 16},   {20, Zoom::Out, -5, 16},  {80, Zoom::In, 0, 80},
    };
    for (const auto& [from, direction, limit, to] : cases)
        EXPECT_EQ(zoomedDayWidth(from, direction, limit), to) << from << " within " << limit;
}

TEST(TimeAxis, LabelsSpanAsManyWeeksAsTheyNeed)
{
    // 80 is 5 pixels a day, so a week has 35: a label of 36 needs two. A width of 0 must not cause
    // a division by zero.
    EXPECT_EQ(weeksPerLabel({.dayWidth16 = 80}, 35), 1u);
    EXPECT_EQ(weeksPerLabel({.dayWidth16 = 80}, 36), 2u);
    EXPECT_EQ(weeksPerLabel({.dayWidth16 = 0}, 30), 8u);
}

TEST(TimeAxis, ScrollsNoFurtherThanNeeded)
{
    constexpr XRange View{1000, 1500};
    EXPECT_EQ(scrollPosToShow({1000, 1500}, View), std::nullopt);
    // A margin of 10 pixels is kept: 900 - 10 gives 890, and 1600 + 10 - 500 gives 1110. A range
    // wider than the view is aligned by its left end.
    EXPECT_EQ(scrollPosToShow({900, 1100}, View), 890);
    EXPECT_EQ(scrollPosToShow({1400, 1600}, View), 1110);
    EXPECT_EQ(scrollPosToShow({1400, 2000}, View), 1390);

    EXPECT_EQ(followDistance({1200, 1300}, View, 1, 80), 0);
    // Follows only in the direction of movement, by 80 at most.
    EXPECT_EQ(followDistance({1200, 1490}, View, 1, 80), 6);
    EXPECT_EQ(followDistance({1200, 1490}, View, -1, 80), 0);
    EXPECT_EQ(followDistance({0, 1300}, View, -1, 80), -80);

    // Scrolling starts less than 30 pixels from an edge and gets faster further out, up to 60
    // pixels a step.
    EXPECT_FALSE(edgeScrollAt(30, 500) || edgeScrollAt(470, 500));
    EXPECT_EQ(edgeScrollAt(495, 500)->distance, 36);
    EXPECT_EQ(edgeScrollAt(495, 500)->delayMilliseconds, 11);
    EXPECT_EQ(edgeScrollAt(29, 500)->distance, -4);
    EXPECT_EQ(edgeScrollAt(-900, 500)->distance, -60);
}

TEST(TimeAxis, DateTexts)
{
    // Weeks are cut towards zero, and the sign stays even at 0.
    EXPECT_EQ(formatDayAndOffset(test::PlanStartDay - 3, test::PlanStartDay), L"04.01.2030 (-3d / -0w)");
    EXPECT_EQ(formatDayAndOffset(test::PlanStartDay + 15, test::PlanStartDay), L"22.01.2030 (+15d / +2w)");
    EXPECT_EQ(formatLongDate(test::PlanStartDay), L"Monday, January 07, 2030");
}
