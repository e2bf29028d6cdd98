/*
 * Compares the working calendar and the timeline with slow but plain models of the same thing.
 * Daily times are held against a written list, the capacity against a sum over the days, and the
 * timeline against one flag for each minute of two weeks. The three tests share one calendar whose
 * periods overlap, are reversed or lack a week.
 */
#include "schedcore/placing/Timeline.h"
#include "schedcore/placing/WorkingCalendar.h"
#include "tests/schedcore/Dates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace sched;
using test::january;

std::shared_ptr<const WorkingWeek> week(const WorkingWeek::Minutes& minutes, std::vector<unsigned> freeDays = {})
{
    return std::make_shared<const WorkingWeek>(minutes, std::move(freeDays));
}

// Enters on Tuesday 8; 60 minutes every day until Sunday 13 but for Thursday 10; then no work until Tuesday 15.
WorkingCalendar patchworkCalendar()
{
    // The first period has no week and the second ends before it starts, so both are passed over.
    // The third beats the fourth on 12 and 13, which leaves the fourth 14 and 15. Free days may be
    // unsorted and repeated; the 16th lies outside its period and has no effect, so that day has
    // the default 480 minutes.
    const CalendarPeriod periods[] = {
        {0, UINT32_MAX, nullptr},
        {january(20), january(1), week({9, 9, 9, 9, 9, 9, 9})},
        {0, january(13), week({60, 60, 60, 60, 60, 60, 60}, {january(10), january(16), january(10)})},
        {january(12), january(15), week({})},
    };
    return WorkingCalendar{periods, january(8)};
}

TEST(WorkingCalendar, TheFirstValidPeriodHoldsAndElseTheDefaultWeek)
{
    const WorkingCalendar calendar = patchworkCalendar();
    std::vector<unsigned> minutes;
    for (unsigned day = 7; day <= 21; ++day)
        minutes.push_back(calendar.workingTime(january(day)));
    EXPECT_EQ(minutes, (std::vector<unsigned>{0, 60, 60, 0, 60, 60, 60, 0, 0, 480, 480, 480, 0, 0, 480}));

    EXPECT_EQ(LastBookableDay, Calendar::getDay(2300, 1, 1));
    EXPECT_EQ(calendar.workingTime(LastBookableDay), 480U);
    EXPECT_EQ(calendar.workingTime(LastBookableDay + 1), 0U);
    EXPECT_EQ(calendar.workingTime(UINT32_MAX), 0U);
}

TEST(WorkingCalendar, CapacityIsTheSumOverAllDays)
{
    const WorkingCalendar calendar = patchworkCalendar();
    for (const unsigned percent : {0, 1, 33, 100}) {
        Minute sum = 0;
        // Walks back from the last bookable day, so that the sum is at each step the capacity from
        // that day on.
        for (unsigned day = LastBookableDay; day >= january(1); --day) {
            sum += shareOf(calendar.workingTime(day), percent);
            // Only January and the last eleven days are compared, but each day has to be added
            // first, so this line must stay below the sum.
            if (day > january(30) && day < LastBookableDay - 10) continue;
            ASSERT_EQ(calendar.capacityFrom(day, percent), sum) << day << " at " << percent;
        }
    }
}

TEST(Timeline, AgreesWithAFlagForEachMinute)
{
    constexpr unsigned Days = 14;
    const Minute origin = test::at(7);
    std::mt19937 random{1};
    for (int round = 0; round < 20; ++round) {
        Timeline timeline{patchworkCalendar()};
        std::vector<bool> isFree;
        // The range includes one minute too many, the first of Monday 21. It is free and never
        // booked, so the search for a free minute below always ends on a hit.
        for (Minute minute = origin; minute <= test::at(7 + Days); ++minute)
            isFree.push_back(offsetOf(minute) < timeline.calendar().workingTime(dayOf(minute)));

        for (int booking = 0; booking < 25; ++booking) {
            std::vector<DayPiece> pieces;
            for (unsigned day = random() % Days; day < Days && pieces.size() < 3; day += 1 + random() % 3) {
                // Starts at 0 to 80 and lasts 20 to 60 minutes, so a piece may overlap earlier
                // ones or run past a working day of 60 minutes. Booking has to bear both.
                const DayPiece piece{january(7 + day), static_cast<std::uint16_t>(random() % 5 * random() % 5 * 20),
                                     static_cast<std::uint16_t>((1 + random() % 3) * 20)};
                std::fill_n(isFree.begin() + (firstMinuteOf(piece) - origin), piece.amount, false);
                pieces.push_back(piece);
            }
            timeline.book(pieces);

            // The offset within the day goes up to 69 and so also asks from behind the end of a
            // short day.
            const Minute from = random() % Days * MinutesPerDay + random() % 70;
            const Minute firstFree = std::find(isFree.begin() + from, isFree.end(), true) - isFree.begin();
            ASSERT_EQ(timeline.firstFreeMinute(origin + from), origin + firstFree);
        }

        // The cursor is asked for everything that is left on each open day. Its pieces together
        // must be exactly the minutes still flagged as free.
        Array<DayPiece> free;
        Timeline::Cursor cursor{timeline, origin};
        for (unsigned day = january(7); day < january(7 + Days); day = cursor.nextOpenDay(day))
            cursor.take(day, timeline.calendar().workingTime(day), MinutesPerDay, free);
        std::vector<bool> handedOut(isFree.size());
        // The extra minute at the end lies beyond the days that the cursor walks, so it is set by
        // hand.
        handedOut.back() = true;
        for (const DayPiece& piece : free)
            std::fill_n(handedOut.begin() + (firstMinuteOf(piece) - origin), piece.amount, true);
        ASSERT_TRUE(handedOut == isFree);
    }
}

} // namespace
