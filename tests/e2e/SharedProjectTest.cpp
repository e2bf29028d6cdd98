// Two running programs that share one server file.
#include "basekit/FileSystem.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/support/SharedPlan.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/resources/Command.h"

#include <gtest/gtest.h>

namespace {

using enum ServerResult;

constexpr std::chrono::seconds Patience{30};

class Planner {
public:
    explicit Planner(const std::wstring& client)
        : m_program(m_home, L"/TRACEOUT " + test::quoted(m_trace) + L" " + test::quoted(client)),
          m_title(L"vu-ta - " + client)
    {
        awaitProject();
    }

    win::WindowRef frame() const { return m_program.frame(); }

    /// Goes down the task list until the title names the task.
    void select(const std::wstring& name) const
    {
        m_program.activate();
        test::pressKey('1', {VK_MENU});
        test::pressKey(VK_HOME, {VK_CONTROL});
        test::pressKey(VK_MULTIPLY);
        const auto isCurrent = [&] { return frame().text().ends_with(L" : " + name); };
        for (int row = 0; row < 3 && !test::pumpUntil(isCurrent, std::chrono::seconds(1)); ++row)
            test::pressKey(VK_DOWN);
        EXPECT_TRUE(test::pumpUntil(isCurrent, Patience));
    }

    void increaseWorkAndSave() const
    {
        frame().sendCommand(Command::IncreaseWork);
        frame().sendCommand(Command::Save);
    }

    ServerResult runJob(Command command)
    {
        frame().postCommand(command);
        return awaitJob();
    }

    /// Gives the lock dialog, which waits for its OK.
    win::WindowRef startSending(Command command) const
    {
        frame().postCommand(command);
        const bool keeps = command == Command::SendChangesKeepLocks;
        return m_program.awaitDialog(keeps ? L"Send local changes - keep locks"
                                           : L"Send local changes - release locks");
    }

    /// The result as the program has traced it.
    ServerResult awaitJob()
    {
        constexpr std::wstring_view Mark = L"Server action finished (ret = ";
        std::wstring trace;
        size_t found = 0;
        const auto hasEnded = [&] {
            trace = fromUtf8(test::readFile(m_trace));
            found = trace.find(Mark, m_traceRead);
            return found != trace.npos;
        };
        if (!test::pumpUntil(hasEnded, Patience)) throw std::runtime_error("The job did not end.");
        m_traceRead = found + Mark.size();
        frame().send(WM_NULL);
        awaitProject();
        return ServerResult{leadingInt(trace.substr(m_traceRead))};
    }

private:
    void awaitProject() const
    {
        EXPECT_TRUE(test::pumpUntil([&] { return frame().text().starts_with(m_title); }, Patience));
    }

    test::TempFolder m_home;
    std::wstring m_trace = m_home / L"trace.txt";
    size_t m_traceRead = 0;
    test::RunningProgram m_program;
    std::wstring m_title;
};

class SharedProject : public testing::Test, public test::SharedPlan {};

TEST_F(SharedProject, OneSendsAndTheOtherUpdatesWithoutLosingHisWork)
{
    Planner a(ann);
    Planner b(bob);
    a.select(L"Sketch");
    ASSERT_EQ(a.runJob(Command::LockCurrentItem), Success);
    a.increaseWorkAndSave();

    b.select(L"Design");
    EXPECT_EQ(b.runJob(Command::LockCurrentItem), LockedByOther);
    b.select(L"Build");
    ASSERT_EQ(b.runJob(Command::LockCurrentItem), Success);
    b.increaseWorkAndSave();

    a.startSending(Command::SendChangesReleaseLocks).postCommand(IDOK);
    EXPECT_EQ(a.awaitJob(), Success);
    EXPECT_EQ(b.runJob(Command::UpdateFromServer), Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:2 Build:1@bob");
    EXPECT_EQ(describe(bob), L"Design:1 Sketch:2 Build:2@bob");
    test::screenshot(b.frame(), L"shared-project");

    ASSERT_TRUE(FileSystem::removeDirectory(share.path()));
    EXPECT_EQ(b.runJob(Command::UpdateFromServer), FileLocked);
    EXPECT_EQ(describe(bob), L"Design:1 Sketch:2 Build:2@bob");
}

TEST_F(SharedProject, WhatIsReportedAsSentIsOnTheServerAlsoWhenBothSendAtOnce)
{
    lock(ann, {L"Sketch"});
    lock(bob, {L"Build"});
    Planner a(ann);
    Planner b(bob);
    a.select(L"Sketch");
    b.select(L"Build");

    int sketch = 1;
    int build = 1;
    for (int work = 2; work < 6; ++work) {
        a.increaseWorkAndSave();
        b.increaseWorkAndSave();
        const win::WindowRef dialogs[] = {a.startSending(Command::SendChangesKeepLocks),
                                          b.startSending(Command::SendChangesKeepLocks)};
        dialogs[work % 2].postCommand(IDOK);
        dialogs[1 - work % 2].postCommand(IDOK);
        if (a.awaitJob() == Success) sketch = work;
        if (b.awaitJob() == Success) build = work;
        ASSERT_TRUE(sketch == work || build == work);
        ASSERT_EQ(describe(server), formatText(L"Design:1 Sketch:%d@ann Build:%d@bob", sketch, build));
    }
}

} // namespace
