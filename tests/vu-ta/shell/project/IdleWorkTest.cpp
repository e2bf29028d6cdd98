/*
 * Drives the idle work with a clock of its own, so that intervals of seconds pass without waiting.
 * Each call of idleAfter moves now forward and runs the idle work once; the results are the number
 * of checks, the status bar text and the messages collected by the frame.
 */
#include "vu-ta/shell/project/IdleWork.h"

#include "basekit/FileSystem.h"
#include "schedcore/ProjectCheck.h"
#include "tests/support/OpenProject.h"
#include "tests/support/TempFolder.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/shell/project/ProjectSession.h"

#include <gtest/gtest.h>

namespace {

struct IdleWorkTest : testing::Test, test::OpenProject {
    IdleWorkTest() { open(); }

    void idleAfter(DWORD milliseconds) { idle.run(now += milliseconds); }
    void edit()
    {
        const ModelChange change;
        design->setName(design->getName() + L"!");
    }

    CITask design = task(L"Design");
    ProjectSession session{.database = db};
    int checks = 0;
    // Built from session and the frame, so it is declared after session. The callback stands in
    // for the check and merely counts.
    IdleWork idle{session, manager, frame, [this] { ++checks; }};
    DWORD now = GetTickCount();
};

TEST_F(IdleWorkTest, ChecksOnceForEachChangeButNotTooOftenNorDuringADrag)
{
    // The counter wraps in the course of this.
    now = 0xFFFFFFFF - 1600;
    idleAfter(1500);
    // now was 100 below the highest value and wraps to 1399 here. Nothing has changed since the
    // first check, so no second one runs.
    idleAfter(1500);
    EXPECT_EQ(checks, 1);

    edit();
    idleAfter(0);
    EXPECT_EQ(checks, 2);
    edit();
    // Only 900 ms after the last check, so the new change has to wait.
    idleAfter(900);
    EXPECT_EQ(checks, 2);

    frame.window.setCapture();
    // 1800 ms have passed since the last check, which is enough, but the captured mouse still
    // holds it back. After the release it runs with no further delay.
    idleAfter(900);
    EXPECT_EQ(checks, 2);
    frame.window.releaseCapture();
    idleAfter(0);
    EXPECT_EQ(checks, 3);

    // A request leads to a check even though nothing has been edited.
    idle.requestCheck();
    idleAfter(1500);
    EXPECT_EQ(checks, 4);
}

TEST_F(IdleWorkTest, StatusBarShowsTheFirstSentenceOfEachFinding)
{
    select(design);
    design->setCheckErrors({0x8002, 0x4001});
    design->setCheckState(eCheckState::Error);
    idleAfter(0);
    const std::wstring first{firstSentence(ProjectCheck::getErrorInfo(0x4001).text)};
    EXPECT_TRUE(frame.status[StatusPane::Message].starts_with(first + L" / "));
    EXPECT_EQ(firstSentence(L"One! Two."), L"One!");

    design->setCheckState(eCheckState::None);
    idleAfter(0);
    EXPECT_EQ(frame.status[StatusPane::Message], L"");
}

TEST_F(IdleWorkTest, ReportsAChangedFileOnceAndALostOneUntilThereIsSomethingToSave)
{
    const test::TempFolder folder;
    test::writeFile(folder / L"plan.px", "ours");
    db->addMonitoredFile(folder / L"plan.px");
    // Three runs make two rounds, as the one after only 1000 ms comes too soon to look again. A
    // changed file therefore gives one message, and a lost one gives two while there is nothing to
    // save.
    const auto messagesInTwoRounds = [&] {
        frame.messages.clear();
        idleAfter(6000);
        idleAfter(1000);
        idleAfter(6000);
        return frame.messages.size();
    };
    EXPECT_EQ(messagesInTwoRounds(), 0u);

    test::writeFile(folder / L"plan.px", "someone else's");
    ASSERT_EQ(messagesInTwoRounds(), 1u);
    EXPECT_TRUE(frame.messages[0].starts_with(L"Project changed externally!"));

    FileSystem::deleteFile(folder / L"plan.px");
    EXPECT_EQ(messagesInTwoRounds(), 2u);
    edit();
    ASSERT_EQ(messagesInTwoRounds(), 1u);
    EXPECT_TRUE(frame.messages[0].ends_with(L"to avoid loss of data!"));
}

} // namespace
