/*
 * Checks the event log, the trace file and the timer at their limits: overlong text, unknown
 * classes, filtered levels and calls while nothing runs. EventLogger and DebugMessenger keep state
 * for the whole process, so their tests first clear or reset it.
 */
#include "basekit/DebugMessenger.h"
#include "basekit/EventLogger.h"
#include "basekit/PerformanceTimer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using BaseKit::eMessageLevel;

TEST(EventLogger, CountsByClassAndTruncates)
{
    EventLogger::clear();
    EventLogger::addEvent(EventClass::DatabaseError, 5, L"%d %s", 3, std::wstring(9000, L'x'));
    // Counts in the total of 2, but asking for this class gives 0.
    EventLogger::addEvent(EventClass(7), 0, L"odd");
    EXPECT_EQ(EventLogger::getNoOfItems(), 2u);
    EXPECT_EQ(EventLogger::getNoOfItems(EventClass::DatabaseError), 1u);
    EXPECT_EQ(EventLogger::getNoOfItems(EventClass(7)), 0u);
    // Text is cut at 8191 characters: "3 " and 8189 of the 9000 letters.
    EXPECT_EQ(EventLogger::getItem(0).getText(), L"3 " + std::wstring(8189, L'x'));
    // Items 0 and 1 exist; an index past them gives an empty text.
    EXPECT_EQ(EventLogger::getItem(2).getText(), L"");
}

TEST(DebugMessenger, WritesStampedLinesUpToItsLevel)
{
    const test::TempFolder folder;
    ::SetEnvironmentVariableW(L"TRACES", folder.path().c_str());
    auto& messenger = BaseKit::DebugMessenger::getInstance();
    messenger.openDumpFile(L"%TRACES%/trace.txt");
    // Dropped again by resetOutputFile, so it is missing from the lines below.
    messenger.writeMessage(L"before the reset");
    messenger.resetOutputFile();
    messenger.setLevel(eMessageLevel::Error);
    messenger.writeMessage(eMessageLevel::Warning, L"filtered");
    messenger.writeMessage(eMessageLevel::Error, L"%s %d", L"\u4E2D", 1);
    // Carries no level of its own, is written as "none" and passes although the level is Error.
    messenger.writeObjectMessage(L"id", L"%s", std::wstring(9000, L'x'));
    messenger.closeDumpFile();
    messenger.writeMessage(L"after the close");

    const std::wstring trace = fromUtf8(test::readFile(folder / L"trace.txt"));
    const std::vector<std::wstring_view> lines = split(trace, L'\n');
    // Two messages, and the empty piece after the last line feed.
    ASSERT_EQ(lines.size(), 3u);
    constexpr std::size_t TimeLength = std::size("12:34:56.789") - 1;
    EXPECT_EQ(lines[0].substr(TimeLength), formatText(L" [%04X] :  error(!) ? 1\r", ::GetCurrentThreadId()));
    EXPECT_TRUE(lines[1].ends_with(L" none     id : " + std::wstring(8185, L'x') + L'\r'));
}

TEST(PerformanceTimer, MeasuresOnlyWhileRunning)
{
    PerformanceTimer timer;
    EXPECT_EQ(timer.getLapTimeAndDoReset(), -1);
    timer.start();
    const double lap = timer.getLapTime();
    EXPECT_GE(lap, 0);
    // Stopping happens after the lap was read, so its time cannot be smaller.
    EXPECT_GE(timer.stop(), lap);
    EXPECT_EQ(timer.stop(), -1);
}

} // namespace
