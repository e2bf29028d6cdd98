/*
 * Checks the plain functions behind the editing of calendar periods, without a dialog. Periods
 * include both their first and their last day, so neighbours that touch are one day apart. The
 * last test writes periods to a resource and reads them back.
 */
#include "vu-ta/dialogs/calendar/CalendarPeriods.h"

#include "tests/support/Plan.h"

#include <gtest/gtest.h>

namespace {

using Periods = std::vector<CalendarPeriod>;

TEST(CalendarPeriods, AMovedEdgeTakesItsNeighbourAlong)
{
    const struct {
        decltype(&movePeriodStart) move;
        std::size_t index;
        unsigned day;
        Periods expected;
    } cases[] = {
        {movePeriodStart, 2, 15, {{0, 9}, {10, 14}, {15, 39}, {50, 59}}},
        {movePeriodStart, 2, 25, {{0, 9}, {10, 24}, {25, 39}, {50, 59}}},
        {movePeriodStart, 1, 0, {{0, 9}, {0, 19}, {30, 39}, {50, 59}}},
        {movePeriodStart, 0, 5, {{5, 9}, {10, 19}, {30, 39}, {50, 59}}},
        {movePeriodEnd, 1, 33, {{0, 9}, {10, 33}, {34, 39}, {50, 59}}},
        {movePeriodEnd, 1, 22, {{0, 9}, {10, 22}, {23, 39}, {50, 59}}},
        {movePeriodEnd, 3, 70, {{0, 9}, {10, 19}, {30, 39}, {50, 70}}},
    };
    // Each case starts afresh from four periods with a gap from 20 to 29. Starting the third at 15
    // cuts the second to 14; starting it at 25 stretches the second to 24. A neighbour that would
    // be left without a day, as when the second starts at 0, is not changed.
    for (const auto& [move, index, day, expected] : cases) {
        Periods periods{{0, 9}, {10, 19}, {30, 39}, {50, 59}};
        move(periods, index, day);
        EXPECT_EQ(periods, expected) << day;
    }
}

TEST(CalendarPeriods, ANewPeriodFollowsTheLastThatEnds)
{
    EXPECT_EQ(proposeNextPeriod({}), (CalendarPeriod{0, OpenEndDay}));
    // The open-ended period is passed over. The latest end among the others is 19, so the proposal
    // starts at 20.
    EXPECT_EQ(proposeNextPeriod(Periods{{10, 19}, {30, OpenEndDay}, {0, 9}}), (CalendarPeriod{20, OpenEndDay}));
}

TEST(CalendarPeriods, OneSharedDayIsAnOverlap)
{
    // The reversed period from 40 to 30 holds no day and cannot overlap.
    EXPECT_FALSE(findOverlap(Periods{{0, 9}, {10, 19}, {40, 30}}));
    EXPECT_TRUE(findOverlap(Periods{{0, 10}, {10, 19}}));
    // The pair names the period with the later start first.
    EXPECT_EQ(findOverlap(Periods{{0, 99}, {10, 19}}), std::pair(CalendarPeriod{10, 19}, CalendarPeriod{0, 99}));
}

TEST(CalendarPeriods, WritingKeepsTheReferencesThatAreUnchanged)
{
    const test::Plan plan;
    const CICalendar full = plan.calendar(L"Full");
    const CICalendar half = plan.calendar(L"Half");
    const CIResource ann = plan.resource(L"Ann");
    writeCalendarPeriods(ann, Periods{{0, 9, full}, {10, 19, full}, {20, 29, full}});
    const CICalendarReference kept = ann->getCalendarReference(1);

    writeCalendarPeriods(ann, Periods{{0, 9, half}, {10, 19, full}});
    // Only the middle period matches in both dates and calendar. Its reference object survives and
    // moves to index 0, and the period with the other calendar is added after it.
    EXPECT_EQ(readCalendarPeriods(ann), (Periods{{10, 19, full}, {0, 9, half}}));
    EXPECT_EQ(ann->getCalendarReference(0), kept);
}

} // namespace
