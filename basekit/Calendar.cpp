#include "basekit/Calendar.h"

#include "basekit/CritSect.h"
#include "basekit/Text.h"

#include <algorithm>
#include <chrono>
#include <span>

namespace {

namespace chrono = std::chrono;

constexpr unsigned LastYear = 9999;
constexpr int Thursday = 3;
constexpr chrono::sys_days DayZero = chrono::year(Calendar::FirstYear) / 1 / 1;
static_assert(DayZero + chrono::days(Calendar::LastDay) == chrono::year(LastYear) / 12 / 31);

constexpr const wchar_t* DayLetters[] = {L"M", L"T", L"W", L"T", L"F", L"S", L"S"};
constexpr const wchar_t* MidDayNames[] = {L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat", L"Sun"};
constexpr const wchar_t* LongDayNames[] = {L"Monday", L"Tuesday",  L"Wednesday", L"Thursday",
                                           L"Friday", L"Saturday", L"Sunday"};
constexpr const wchar_t* MonthNames[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                         L"July",    L"August",   L"September", L"October", L"November", L"December"};

class DateFormat {
public:
    std::wstring get()
    {
        const std::scoped_lock lock(m_sync);
        return m_text;
    }

    void set(std::wstring_view text)
    {
        const std::scoped_lock lock(m_sync);
        m_text = text;
    }

private:
    CritSect m_sync;
    std::wstring m_text = L"DD.MM.YYYY";
};

DateFormat shortFormat;
DateFormat fullFormat;

const wchar_t* nameAt(std::span<const wchar_t* const> names, unsigned index)
{
    return index < names.size() ? names[index] : L"";
}

chrono::sys_days dateOf(unsigned day)
{
    return DayZero + chrono::days(std::min(day, Calendar::LastDay));
}

chrono::year yearOf(chrono::sys_days date)
{
    return chrono::year_month_day(date).year();
}

unsigned daysSinceNewYear(chrono::sys_days date)
{
    return static_cast<unsigned>((date - chrono::sys_days(yearOf(date) / 1 / 1)).count());
}

SYSTEMTIME utcNow()
{
    SYSTEMTIME time;
    ::GetSystemTime(&time);
    return time;
}

std::wstring toPickerFormat(std::wstring format)
{
    std::ranges::replace(format, L'D', L'd');
    std::ranges::replace(format, L'm', L'M');
    std::ranges::replace(format, L'Y', L'y');
    return format;
}

} // namespace

const Calendar Calendar::m_DefaultCalendar;

unsigned Calendar::getDay(unsigned year, unsigned month, unsigned dayOfMonth)
{
    if (year < FirstYear || month < 1 || month > MonthsPerYear) return 0;
    if (year > LastYear) return LastDay;
    const chrono::sys_days firstOfMonth = chrono::year(static_cast<int>(year)) / chrono::month(month) / 1;
    const std::int64_t day = std::int64_t{(firstOfMonth - DayZero).count()} + dayOfMonth - 1;
    return static_cast<unsigned>(std::clamp<std::int64_t>(day, 0, LastDay));
}

unsigned Calendar::getDay(const SYSTEMTIME& date)
{
    return getDay(date.wYear, date.wMonth, date.wDay);
}

unsigned Calendar::getMinutes(const SYSTEMTIME& time)
{
    return getDay(time) * MinutesPerDay + time.wHour * MinutesPerHour + time.wMinute;
}

SYSTEMTIME Calendar::getSystemTime(unsigned day)
{
    const chrono::year_month_day date(dateOf(day));
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(static_cast<int>(date.year()));
    time.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
    time.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
    return time;
}

WORD Calendar::getYear(unsigned day, unsigned* dayOfYear)
{
    if (dayOfYear) *dayOfYear = daysSinceNewYear(dateOf(day));
    return getSystemTime(day).wYear;
}

unsigned Calendar::getFirstDayOfYear(unsigned day)
{
    return getDay(getYear(day), 1, 1);
}

unsigned Calendar::getWeekOfYear(unsigned day, unsigned* weekYear)
{
    // A week belongs to the year of its Thursday.
    const int weekday = static_cast<int>(getDayOfWeek(std::min(day, LastDay)));
    const chrono::sys_days thursday = dateOf(day) + chrono::days(Thursday - weekday);
    if (weekYear) *weekYear = static_cast<unsigned>(static_cast<int>(yearOf(thursday)));
    return daysSinceNewYear(thursday) / DaysPerWeek + 1;
}

unsigned Calendar::getDaysInMonth(unsigned year, unsigned month)
{
    if (month < 1 || month > MonthsPerYear) return 0;
    const chrono::year fullYear(static_cast<int>(std::min(year, LastYear)));
    return static_cast<unsigned>((fullYear / chrono::month(month) / chrono::last).day());
}

unsigned Calendar::today()
{
    return getDay(utcNow());
}

unsigned Calendar::now()
{
    return getMinutes(utcNow());
}

const wchar_t* Calendar::getDayLetter(unsigned weekday)
{
    return nameAt(DayLetters, weekday);
}

const wchar_t* Calendar::getAbsDayLetter(unsigned day)
{
    return getDayLetter(getDayOfWeek(day));
}

const wchar_t* Calendar::getMidDayString(unsigned weekday)
{
    return nameAt(MidDayNames, weekday);
}

const wchar_t* Calendar::getLongDayString(unsigned weekday)
{
    return nameAt(LongDayNames, weekday);
}

const wchar_t* Calendar::getMonthString(unsigned monthIndex)
{
    return nameAt(MonthNames, monthIndex);
}

void Calendar::setFormatString(std::wstring_view format)
{
    shortFormat.set(format);
}

void Calendar::setFullFormatString(std::wstring_view format)
{
    fullFormat.set(format);
}

std::wstring Calendar::getFormatString()
{
    return shortFormat.get();
}

std::wstring Calendar::getFullFormatString()
{
    return fullFormat.get();
}

std::wstring Calendar::getDateTimePickerFormatString()
{
    return toPickerFormat(shortFormat.get());
}

std::wstring Calendar::getFullDateTimePickerFormatString()
{
    return toPickerFormat(fullFormat.get());
}

std::wstring Calendar::getString(const SYSTEMTIME& date, bool full)
{
    return formatDate(date, (full ? fullFormat : shortFormat).get());
}

std::wstring Calendar::getString(unsigned day, bool full)
{
    return getString(getSystemTime(day), full);
}

std::wstring Calendar::formatDate(const SYSTEMTIME& date, std::wstring_view format)
{
    struct Field {
        std::wstring_view letters;
        std::wstring_view pattern;
        int value;
    };
    const Field fields[] = {{L"dd", L"%02d", date.wDay},
                            {L"d", L"%d", date.wDay},
                            {L"MM", L"%02d", date.wMonth},
                            {L"M", L"%d", date.wMonth},
                            {L"yyyy", L"%04d", date.wYear},
                            {L"yy", L"%02d", date.wYear % 100},
                            {L"y", L"", 0}};

    const std::wstring sameCaseFormat = toPickerFormat(std::wstring(format));
    std::wstring text;
    for (std::wstring_view rest = sameCaseFormat; !rest.empty();) {
        const Field* field = std::ranges::find_if(fields, [&](const Field& f) { return rest.starts_with(f.letters); });
        if (field != std::end(fields)) {
            text += formatText(field->pattern, field->value);
            rest.remove_prefix(field->letters.size());
        } else {
            text += rest.front();
            rest.remove_prefix(1);
        }
    }
    return text;
}

std::wstring Calendar::getTimeString(unsigned minutes)
{
    const SYSTEMTIME date = getSystemTime(minutes / MinutesPerDay);
    return formatText(L"%04d/%02d/%02d - %02d:%02d", date.wYear, date.wMonth, date.wDay,
                      minutes % MinutesPerDay / MinutesPerHour, minutes % MinutesPerHour);
}
