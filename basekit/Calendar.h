// Date arithmetic and date texts on day numbers and minute numbers, both counted from 1 January 1980.
#pragma once

#include "basekit/Export.h"

#include <windows.h>

#include <string>
#include <string_view>

constexpr unsigned MinutesPerHour = 60;
constexpr unsigned HoursPerDay = 24;
constexpr unsigned MinutesPerDay = HoursPerDay * MinutesPerHour;
constexpr unsigned MinutesPerWorkingDay = 8 * MinutesPerHour; // the unit in which work is shown as days
constexpr unsigned DaysPerWeek = 7;
constexpr unsigned WorkingDaysPerWeek = 5;
constexpr unsigned MonthsPerYear = 12;

// Apart from Calendar, because a constexpr member of an imported class has no address that other modules can link to.
struct CalendarLimits {
    static constexpr unsigned FirstYear = 1980;
    // 31 December 9999. Any later day number is converted as this one.
    static constexpr unsigned LastDay = 2929244;
    // The range that date pickers offer.
    static constexpr SYSTEMTIME m_minMaxTime[2] = {{1980, 1, 0, 1, 0, 0, 0, 0}, {2300, 1, 0, 1, 0, 0, 0, 0}};
};

// Day 0 is Tuesday, 1 January 1980; weekdays run from 0 (Monday) to 6 (Sunday). Safe to call from any thread.
class BASEKIT_API Calendar : public CalendarLimits {
public:
    static const Calendar m_DefaultCalendar;

    // 0 before 1980 and for a month outside 1-12. A day beyond the end of the month runs into the next one.
    static unsigned getDay(unsigned year, unsigned month, unsigned dayOfMonth);
    static unsigned getDay(const SYSTEMTIME& date);
    static unsigned getMinutes(const SYSTEMTIME& time);
    // Sets year, month and day only; even wDayOfWeek stays 0.
    static SYSTEMTIME getSystemTime(unsigned day);

    // `dayOfYear` counts from 0.
    static WORD getYear(unsigned day, unsigned* dayOfYear = nullptr);
    static unsigned getFirstDayOfYear(unsigned day);
    // The ISO 8601 week; around New Year `weekYear` can differ from the year of the day.
    static unsigned getWeekOfYear(unsigned day, unsigned* weekYear = nullptr);
    // 0 for a month outside 1-12.
    static unsigned getDaysInMonth(unsigned year, unsigned month);
    static constexpr unsigned getDayOfWeek(unsigned day) { return (day % DaysPerWeek + 1) % DaysPerWeek; }
    static constexpr bool isWorkingDay(unsigned day) { return getDayOfWeek(day) < WorkingDaysPerWeek; }

    // The current day number and minute number, in UTC.
    static unsigned today();
    static unsigned now();

    // English names; the empty text for an index out of range.
    static const wchar_t* getDayLetter(unsigned weekday);
    static const wchar_t* getAbsDayLetter(unsigned day);
    static const wchar_t* getMidDayString(unsigned weekday);
    static const wchar_t* getLongDayString(unsigned weekday);
    static const wchar_t* getMonthString(unsigned monthIndex); // 0 is January

    // Formats are made of D, DD, M, MM, YY and YYYY in either case. Both start as DD.MM.YYYY.
    static void setFormatString(std::wstring_view format);
    static void setFullFormatString(std::wstring_view format);
    static std::wstring getFormatString();
    static std::wstring getFullFormatString();
    static std::wstring getDateTimePickerFormatString();
    static std::wstring getFullDateTimePickerFormatString();

    static std::wstring getString(const SYSTEMTIME& date, bool full = false);
    static std::wstring getString(unsigned day, bool full = false);
    static std::wstring formatDate(const SYSTEMTIME& date, std::wstring_view format);
    // "2024/03/05 - 14:07", whatever the formats are.
    static std::wstring getTimeString(unsigned minutes);
};
