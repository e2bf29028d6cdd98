/*
 * Converts between free days and iCalendar text. Writing fills one event block for each day, with
 * its name escaped. Reading runs in stages: folded lines are joined on the bytes, the text is
 * decoded and split, the lines of an event are gathered without those of nested components, and
 * `parseEvent` picks out summary and start. An event that lacks a needed part or has an invalid
 * date is dropped without a message, and reading goes on.
 */
#include "vu-ta/dialogs/calendar/ICalendar.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"

#include <optional>

namespace {

constexpr std::size_t DateLength = 8; // YYYYMMDD
constexpr std::wstring_view EscapedAsItself = L"\\;,";

using Lines = std::span<const std::wstring_view>;

std::wstring dateText(unsigned day)
{
    const SYSTEMTIME date = Calendar::getSystemTime(day);
    return formatText(L"%4d%02d%02d", date.wYear, date.wMonth, date.wDay);
}

/// A time may follow the date.
std::optional<unsigned> parseDate(std::wstring_view text)
{
    // Only the first eight characters count, so "20240229T080000" gives 29 February 2024, while
    // "20230229" fails the check against the length of the month.
    const std::wstring_view digits = text.substr(0, DateLength);
    if (digits.size() < DateLength || digits.find_first_not_of(L"0123456789") != digits.npos) return std::nullopt;
    const unsigned year = leadingUnsigned(digits.substr(0, 4));
    const unsigned month = leadingUnsigned(digits.substr(4, 2));
    const unsigned day = leadingUnsigned(digits.substr(6, 2));
    if (year < Calendar::FirstYear || day == 0 || day > Calendar::getDaysInMonth(year, month)) return std::nullopt;
    return Calendar::getDay(year, month, day);
}

std::wstring escape(std::wstring_view name)
{
    std::wstring escaped;
    // The pair is reduced to a single line feed first, so that a Windows line break becomes one
    // escaped break and not two.
    for (const wchar_t character : replaceAll(name, L"\r\n", L"\n")) {
        const bool isBreak = character == L'\n' || character == L'\r';
        if (isBreak || EscapedAsItself.find(character) != EscapedAsItself.npos) escaped += L'\\';
        escaped += isBreak ? L'n' : character;
    }
    return escaped;
}

std::wstring unescape(std::wstring_view value)
{
    std::wstring name;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // In `a\,b` the backslash is skipped and the comma kept. At the end, or before a character
        // that has no escaped form, the backslash stays in the name, since neither that character
        // nor the null is found in `EscapedAsItself`.
        const wchar_t escaped = value[i] == L'\\' && i + 1 < value.size() ? value[i + 1] : L'\0';
        const bool isBreak = escaped == L'n' || escaped == L'N';
        if (isBreak || EscapedAsItself.find(escaped) != EscapedAsItself.npos) ++i;
        name += isBreak ? L'\n' : value[i];
    }
    return name;
}

/// RFC 5545 breaks a long line before a space or a tab. The break may fall inside a UTF-8 sequence, so the bytes are
/// joined before they are decoded.
std::string unfold(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' || i + 1 == bytes.size() || (bytes[i + 1] != ' ' && bytes[i + 1] != '\t')) {
            text += bytes[i];
            continue;
        }
        // The carriage return before the break has been copied already and has to be taken back.
        // The increment then skips the one blank that marks the continuation; further blanks
        // belong to the text.
        if (text.ends_with('\r')) text.pop_back();
        ++i;
    }
    return text;
}

/// A parameter value in double quotes may hold a colon, as a link does. A quote that is never closed is a slip of the
/// writer; the value then begins at the first colon, rather than being looked for on the lines below.
std::size_t findValue(std::wstring_view line)
{
    // For `DTSTART;VALUE=DATE:20240501` the result is 19, the position after the colon.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == L'"') quoted = !quoted;
        if (line[i] == L':' && !quoted) return i + 1;
    }
    const std::size_t colon = quoted ? line.find(L':') : line.npos;
    return colon == line.npos ? colon : colon + 1;
}

bool isProperty(std::wstring_view line, std::wstring_view name)
{
    return equalsNoCase(line.substr(0, line.find_first_of(L";:")), name);
}

bool isComponentMark(std::wstring_view line, std::wstring_view mark, std::wstring_view component)
{
    const std::size_t value = findValue(line);
    return isProperty(line, mark) && value != line.npos && equalsNoCase(trimRight(line.substr(value)), component);
}

/// Some programs put a property's value on a line below its name; `lines` is advanced to the one that holds it.
std::optional<std::wstring_view> takeValue(Lines& lines)
{
    for (; !lines.empty(); lines = lines.subspan(1))
        if (const std::size_t value = findValue(lines.front()); value != std::wstring_view::npos)
            return lines.front().substr(value);
    return std::nullopt;
}

std::optional<FreeDay> parseEvent(Lines lines)
{
    std::optional<std::wstring_view> summary;
    std::optional<unsigned> start;
    bool hasEnd = false;
    for (; !lines.empty(); lines = lines.subspan(1)) {
        if (isProperty(lines.front(), L"SUMMARY")) {
            summary = takeValue(lines);
            if (!summary) return std::nullopt;
        }
        if (isProperty(lines.front(), L"DTSTART")) {
            const std::optional<std::wstring_view> value = takeValue(lines);
            if (!value) return std::nullopt;
            start = parseDate(*value);
        }
        if (isProperty(lines.front(), L"DTEND") || isProperty(lines.front(), L"DURATION")) hasEnd = true;
    }
    // The end is only required to be there; its date is not read, so an event of several days
    // yields its first one.
    if (!summary || !start || !hasEnd) return std::nullopt;
    return FreeDay{*start, unescape(*summary)};
}

} // namespace

std::string formatCalendarFile(std::span<const FreeDay> days)
{
    std::wstring text = L"BEGIN:VCALENDAR\r\n"
                        L"VERSION:2.0\r\n"
                        L"PRODID:-//tarvik-software//vu-ta//EN\r\n"
                        L"METHOD:PUBLISH\r\n";
    // The end of an all-day event is exclusive in iCalendar, hence the following day: a free day
    // on 31 December 2024 is written with the start 20241231 and the end 20250101.
    for (const auto& [day, name] : days)
        text += formatText(L"BEGIN:VEVENT\r\n"
                           L"DTSTART;VALUE=DATE:%s\r\n"
                           L"DTEND;VALUE=DATE:%s\r\n"
                           L"SUMMARY:%s\r\n"
                           L"END:VEVENT\r\n",
                           dateText(day), dateText(day + 1), escape(name));
    return toUtf8(text + L"END:VCALENDAR\r\n");
}

std::vector<FreeDay> parseCalendarFile(std::string_view bytes)
{
    const std::wstring text = fromUtf8(unfold(bytes));
    std::vector<FreeDay> days;
    // Views into `text`, which must therefore stay unchanged while events are parsed.
    std::vector<std::wstring_view> eventLines;
    bool insideEvent = false;
    unsigned nesting = 0; // of components inside the event, such as its alarms
    for (std::wstring_view line : split(text, L'\n')) {
        line = trimLeft(line.substr(0, line.find(L'\r')));
        // A new event start discards an event that was never ended, along with its open nesting.
        if (isComponentMark(line, L"BEGIN", L"VEVENT")) {
            eventLines.clear();
            insideEvent = true;
            nesting = 0;
        } else if (!insideEvent) {
            continue;
        } else if (isComponentMark(line, L"END", L"VEVENT")) {
            // The test for this branch must precede the general one for END, which would otherwise
            // take the end of the event for that of a nested component.
            if (std::optional<FreeDay> day = parseEvent(eventLines)) days.push_back(std::move(*day));
            insideEvent = false;
        } else if (isProperty(line, L"BEGIN")) {
            ++nesting;
        } else if (isProperty(line, L"END")) {
            // A stray END must not take the unsigned counter below zero, where it would wrap and
            // hide the rest of the event's lines.
            if (nesting > 0) --nesting;
        } else if (nesting == 0) {
            eventLines.push_back(line);
        }
    }
    return days;
}
