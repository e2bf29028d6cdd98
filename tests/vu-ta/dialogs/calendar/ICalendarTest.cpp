#include "vu-ta/dialogs/calendar/ICalendar.h"

#include "basekit/Calendar.h"

#include <gtest/gtest.h>

namespace {

using Days = std::vector<FreeDay>;

std::string event(const std::string& lines)
{
    return "BEGIN:VEVENT\n" + lines + "\nEND:VEVENT\n";
}

TEST(ICalendar, WritesAnAllDayEventThatEndsOnTheNextDay)
{
    const Days days{{Calendar::getDay(2024, 12, 31), L"Sylwester, \u0141\u00F3d\u017A; a\\b\r\nEND:VEVENT"}};
    EXPECT_EQ(formatCalendarFile(days), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tarvik-software//vu-ta//EN\r\n"
                                        "METHOD:PUBLISH\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20241231\r\n"
                                        "DTEND;VALUE=DATE:20250101\r\n"
                                        "SUMMARY:Sylwester\\, \xC5\x81\xC3\xB3"
                                        "d\xC5\xBA\\; a\\\\b\\nEND:VEVENT\r\n"
                                        "END:VEVENT\r\nEND:VCALENDAR\r\n");
}

TEST(ICalendar, ReadsBackWhatItWrote)
{
    const Days days{{0, L""},
                    {1, L" \u5143\u65E5: \U0001F389 "},
                    {2, L"C:\\new;,\\"},
                    {3, L"two\nBEGIN:VEVENT"},
                    {4, std::wstring(4087, L'x') + L"END:VEVENT"}};
    EXPECT_EQ(parseCalendarFile(formatCalendarFile(days)), days);
}

TEST(ICalendar, ReadsTheFormsThatOtherProgramsWrite)
{
    const Days mayDay{{Calendar::getDay(2024, 5, 1), L"May\\Day"}};
    for (const char* lines : {
             "DTSTART:20240501T230000Z\nDTEND:20240509T000000Z\nSUMMARY;LANGUAGE=en:May\\Day",
             "SUMMARY:May\\Day\nDTEND\nDTSTART;TZID=Europe/Oslo:20240501T090000",
             "SUMMARY\n :May\\Day\nDTSTART\n ;VALUE=DATE\n :20240501\nDTEND\n ;VALUE=DATE\n :20240502",
             "SUMMARY:old\nDTSTART:20200101\nSUMMARY:May\\Day\nDTSTART:20240501\nDTEND:20240502",
         })
        EXPECT_EQ(parseCalendarFile("DTSTART:19990101\n" + event(lines) + "END:VEVENT\n"), mayDay) << lines;
}

TEST(ICalendar, ReadsHolidayCalendarsAsTheyAreDownloaded)
{
    const std::string dates = "\nDTSTART;VALUE=DATE:20241225\nDTEND;VALUE=DATE:20241226";
    const struct {
        std::string file;
        const wchar_t* name;
    } cases[] = {
        {event("SUMMARY:Christmas\nDTSTART;TZID=Australia/Sydney:20241225\nDURATION:PT86400S"), L"Christmas"},
        {event("SUMMARY:Tag der Deutschen Einheit in allen\r\n\t Bundesl\r\n \xC3\r\n \xA4nder\r" + dates),
         L"Tag der Deutschen Einheit in allen Bundesl\u00E4nder"},
        {event("SUMMARY:Christmas\nDTSTART;VALUE=DATE:2024\n 1225\nDTEND;VALUE=DATE:20241226"), L"Christmas"},
        {event("SUMMARY:\n Christmas" + dates), L"Christmas"},
        {event("SUMMARY:Christmas" + dates +
               "\nBEGIN:VALARM\nBEGIN:X-NOTE\nDTSTART:20200101\nEND:X-NOTE\nSUMMARY:Reminder\nEND:VALARM"),
         L"Christmas"},
        {event("SUMMARY;ALTREP=\"http://example.com/x\";LANGUAGE=en:Christmas" + dates), L"Christmas"},
        {event("SUMMARY;X-NOTE=\"unclosed:Christmas" + dates), L"Christmas"},
        {"begin:vevent\nsummary:Christmas\ndtstart;value=date:20241225\nDuration:P1D\nEnd:VEvent\n", L"Christmas"},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(parseCalendarFile(file), (Days{{Calendar::getDay(2024, 12, 25), name}})) << file;
}

TEST(ICalendar, SkipsAnInvalidEventAndReadsOn)
{
    const std::string sound = event("SUMMARY:sound\nDTSTART:19800101\nDTEND:19800102");
    const Days expected{{0, L"sound"}};
    for (const std::string start : {"19791231", "20240001", "20241301", "20240100", "20230229", "2024051", "2024-5-1"})
        EXPECT_EQ(parseCalendarFile(event("SUMMARY:x\nDTEND:1\nDTSTART:" + start) + sound), expected) << start;
    for (const char* lines : {"SUMMARY:x\nDTSTART:20240501", "DTSTART:20240501\nDTEND:1", "SUMMARY:x\nDTEND:1",
                              "DTSTART:20240501\nDTEND:1\nSUMMARY", "SUMMARY:x\nDTEND:1\nDTSTART"})
        EXPECT_EQ(parseCalendarFile(event(lines) + sound), expected) << lines;

    const std::string unclosed = "BEGIN:VEVENT\nSUMMARY:x\nDTSTART:20240501\nDTEND:1\n";
    EXPECT_EQ(parseCalendarFile(unclosed + sound + unclosed), expected);
}

} // namespace
