/*
 * Checks how lists of free days are merged into a set and how a first and a last day expand into
 * single days. Adding replaces entries of the same date, whereas merging renames them. The
 * fixture's set deliberately has one date twice to show the difference.
 */
#include "vu-ta/dialogs/calendar/FreeDays.h"

#include "basekit/Calendar.h"
#include "tests/support/Plan.h"
#include "vu-ta/dialogs/calendar/RepeatingDays.h"

#include <gtest/gtest.h>

namespace {

using Days = std::vector<FreeDay>;
using Kind = RepeatingDays::Kind;
const auto day = [](unsigned year, unsigned month, unsigned date) { return Calendar::getDay(year, month, date); };

class FreeDaysTest : public testing::Test, public test::Plan {
protected:
    FreeDaysTest()
    {
        // The entries follow the order of the days given below, so day 2 is C and day 1 is both A
        // and B. The set is initialised before this body runs.
        for (int index = 0; const wchar_t* name : {L"C", L"A", L"B"})
            set->getFreeDayEntry(index++)->setName(name);
    }

    const CIFreeDaySet set = freeDays(L"Holidays", {2, 1, 1});
};

TEST_F(FreeDaysTest, AddedDaysReplaceTheirDatesAndLeaveNoDateTwice)
{
    // Day 2 passes from C to "new", and of the two entries for day 1 just the later one, B,
    // remains. The returned entry is the last one added, or null if there was none.
    const CICalendarEntry last = addFreeDays(set, Days{{2, L"new"}, {3, L"last"}});
    EXPECT_EQ(test::namesOf(set->freeDayEntries()), L"B new last");
    EXPECT_EQ(last, set->getFreeDayEntry(2));
    EXPECT_FALSE(addFreeDays(set, {}));
}

TEST_F(FreeDaysTest, MergedDaysRenameWhatIsThere)
{
    // Day 1 is there twice and the later entry, B, is renamed. Day 0 is missing, so "first" is
    // added and then renamed to "second" by the next item.
    mergeFreeDays(set, Days{{1, L"renamed"}, {0, L"first"}, {0, L"second"}});
    EXPECT_EQ(freeDaysOf(set), (Days{{0, L"second"}, {1, L"A"}, {1, L"renamed"}, {2, L"C"}}));
}

TEST(RepeatingDays, ExpandsToARunOrToAnniversaries)
{
    const struct {
        RepeatingDays input;
        Kind kind;
        std::vector<unsigned> days;
    } cases[] = {
        {{day(2026, 8, 7), day(2026, 8, 10), true}, Kind::Continuous, {day(2026, 8, 7), day(2026, 8, 10)}},
        {{day(2026, 8, 8), day(2026, 8, 8), false}, Kind::Continuous, {day(2026, 8, 8)}},
        {{day(2026, 8, 8), day(2026, 8, 8), true}, Kind::Continuous, {}},
        // 1 March is a Saturday in 2025 and a Sunday in 2026.
        {{day(2024, 2, 29), day(2028, 2, 29), true},
         Kind::Yearly,
         {day(2024, 2, 29), day(2027, 3, 1), day(2028, 2, 29)}},
        {{day(2024, 5, 1), day(2025, 6, 1)}, Kind::NoPattern, {}},
        {{day(2024, 5, 2), day(2024, 5, 1)}, Kind::EndsBeforeStart, {}},
    };
    // Friday 7 to Monday 10 August without the weekend gives two days. A single Saturday that is
    // skipped gives none but still counts as continuous. Yearly days that start on 29 February
    // fall on 1 March in common years. A range with no pattern, or one that ends before it starts,
    // expands to nothing.
    for (const auto& [input, kind, days] : cases) {
        std::vector<unsigned> expanded;
        for (const FreeDay& freeDay : input.expand())
            expanded.push_back(freeDay.day);
        EXPECT_EQ(input.kind(), kind) << input.firstDay;
        EXPECT_EQ(expanded, days) << input.firstDay;
    }
}

TEST(RepeatingDays, TheLastDayFollowsTheFirstButKeepsALaterYear)
{
    // The last day takes over the day and month of the first, 10 March, and the later of the two
    // years: 2025 is raised to 2027, while 2030 stays.
    for (const auto& [lastYear, expectedYear] : {std::pair(2025, 2027), std::pair(2030, 2030)}) {
        RepeatingDays days{day(2027, 3, 10), day(lastYear, 5, 5)};
        days.alignLastDay();
        EXPECT_EQ(days.lastDay, day(expectedYear, 3, 10));
    }
}

} // namespace
