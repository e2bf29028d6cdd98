/*
 * Checks the conversions between day numbers, dates, weeks and texts, where day 0 is 1 January
 * 1980. The platform's own calendar serves as the reference for single days, and fixed examples
 * cover the limits, week numbers and formats.
 */
#include "basekit/Calendar.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Calendar, EveryDayAgreesWithThePlatformAndComesBack)
{
    // File times count steps of 100 nanoseconds, ten million to a second.
    constexpr std::uint64_t TicksPerDay = 10'000'000ULL * 60 * MinutesPerDay;
    ULARGE_INTEGER ticks;
    ASSERT_TRUE(::SystemTimeToFileTime(&Calendar::m_minMaxTime[0], reinterpret_cast<FILETIME*>(&ticks)));
    for (unsigned day = 0; day <= Calendar::getDay(2500, 1, 1); ++day, ticks.QuadPart += TicksPerDay) {
        SYSTEMTIME expected;
        ::FileTimeToSystemTime(reinterpret_cast<FILETIME*>(&ticks), &expected);
        const SYSTEMTIME date = Calendar::getSystemTime(day);
        ASSERT_EQ(std::tie(date.wYear, date.wMonth, date.wDay),
                  std::tie(expected.wYear, expected.wMonth, expected.wDay));
        // The platform counts weekdays from Sunday, Calendar from Monday.
        ASSERT_EQ((Calendar::getDayOfWeek(day) + 1) % DaysPerWeek, expected.wDayOfWeek);
        ASSERT_EQ(Calendar::getDay(date), day);
    }
    // 2100 is no leap year; with a 29 February the number would be 43890.
    EXPECT_EQ(Calendar::getDay(2100, 3, 1), 43889u);
}

// Dates before 1980 and impossible months give day 0, while a day past the end of its month runs
// on into the next. Name lookups count from 0, so 12 and 7 are the first indexes without a name.
TEST(Calendar, ValuesOutOfRangeAreHarmless)
{
    EXPECT_EQ(Calendar::getDay(1979, 12, 31), 0u);
    EXPECT_EQ(Calendar::getDay(2024, 0, 1), 0u);
    EXPECT_EQ(Calendar::getDay(2024, 13, 1), 0u);
    EXPECT_EQ(Calendar::getDay(2023, 2, 29), Calendar::getDay(2023, 3, 1));
    EXPECT_EQ(Calendar::getString(UINT_MAX), L"31.12.9999");
    EXPECT_EQ(Calendar::getWeekOfYear(UINT_MAX), 52u);
    EXPECT_STREQ(Calendar::getMonthString(12), L"");
    EXPECT_STREQ(Calendar::getLongDayString(7), L"");
}

TEST(Calendar, WeeksBelongToTheYearOfTheirThursday)
{
    // Day 14976 is Friday, 1 January 2021, and still belongs to week 53 of 2020. Day 16435 is
    // Monday, 30 December 2024, and already opens week 1 of 2025.
    const unsigned cases[][3] = {{0, 1, 1980},      {5, 1, 1980},     {6, 2, 1980},    {14976, 53, 2020},
                                 {14978, 53, 2020}, {14979, 1, 2021}, {16435, 1, 2025}};
    for (const auto& [day, week, year] : cases) {
        unsigned weekYear = 0;
        EXPECT_EQ(Calendar::getWeekOfYear(day, &weekYear), week) << day;
        EXPECT_EQ(weekYear, year) << day;
    }
}

TEST(Calendar, DateTextsFollowTheFormat)
{
    constexpr unsigned Day = 16135;
    // Letters are read in pairs regardless of case, so DDD is "05" followed by "5". Other
    // characters, such as %s, must come out unchanged.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"d.m.yy", L"5.3.24"},
        {L"YYYY-mM-DD %s", L"2024-03-05 %s"},
        {L"Y", L""},
        {L"YYY", L"24"},
        {L"DDD", L"055"},
        {std::wstring(500, L'-') + L"D", std::wstring(500, L'-') + L"5"}};
    for (const auto& [format, expected] : cases) {
        Calendar::setFullFormatString(format);
        EXPECT_EQ(Calendar::getString(Day, true), expected);
        EXPECT_EQ(Calendar::getString(Day, false), L"05.03.2024");
    }
    // The format is shared state, so the last case would otherwise stay in force.
    Calendar::setFullFormatString(Calendar::getFormatString());
    EXPECT_EQ(Calendar::getFullDateTimePickerFormatString(), L"dd.MM.yyyy");
    EXPECT_EQ(Calendar::getTimeString(Day * MinutesPerDay + 14 * 60 + 7), L"2024/03/05 - 14:07");
}

} // namespace
