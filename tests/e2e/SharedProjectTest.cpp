// Two running programs that share one server file.
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "basekit/UniqueHandle.h"
#include "planstore/files/ProjectFiles.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/support/Plan.h"
#include "tests/support/SharedPlan.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/dialogs/server/ServerDialogIds.h"
#include "vu-ta/document/server/ServerFile.h"
#include "vu-ta/document/server/ServerTransfer.h"
#include "vu-ta/resources/Command.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

using enum ServerResult;

constexpr std::chrono::seconds Patience{30};

/// Opens a file as another program would, so that the jobs meet it in use.
UniqueFile holdFile(const std::wstring& path, DWORD sharing)
{
    UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    EXPECT_TRUE(file) << "Cannot open " << toUtf8(path);
    return file;
}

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
        for (int row = 0; row < 3 && !awaitSteadyTitle().ends_with(L" : " + name); ++row)
            test::pressKey(VK_DOWN);
        EXPECT_TRUE(test::pumpUntil(isCurrent, Patience));
    }

    /// The title follows the current row at idle time, so a busy machine shows the row of a key only later. Waits
    /// until the title has not changed for a while, and gives it.
    std::wstring awaitSteadyTitle() const
    {
        using Clock = std::chrono::steady_clock;
        std::wstring shown = frame().text();
        Clock::time_point since = Clock::now();
        (void)test::pumpUntil(
            [&] {
                if (std::wstring now = frame().text(); now != shown) {
                    shown = std::move(now);
                    since = Clock::now();
                }
                return Clock::now() - since > std::chrono::milliseconds(700);
            },
            Patience);
        return shown;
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
        const bool keeps = command == Command::SendChangesKeepLocks;
        return start(command, keeps ? L"Send local changes - keep locks" : L"Send local changes - release locks");
    }

    /// Gives the dialog that the command opens.
    win::WindowRef start(Command command, const std::wstring& dialog) const
    {
        frame().postCommand(command);
        return m_program.awaitDialog(dialog);
    }

    /// Sends the changes of the locks that the dialog preselects, keeping them.
    ServerResult send()
    {
        startSending(Command::SendChangesKeepLocks).postCommand(IDOK);
        return awaitJob();
    }

    std::wstring answer(const std::wstring& caption, int key = VK_RETURN) const
    {
        return m_program.answer(caption, key);
    }

    const test::RunningProgram& program() const { return m_program; }

    /// Whether the running job has traced this since the last job ended.
    bool hasTraced(std::wstring_view text) const
    {
        return fromUtf8(test::readFile(m_trace)).find(text, m_traceRead) != std::wstring::npos;
    }

    /// The lines of the trace that hold the text, from the start.
    std::wstring tracedLines(std::wstring_view text) const
    {
        std::wstring lines;
        const std::wstring trace = fromUtf8(test::readFile(m_trace));
        for (const std::wstring_view line : split(trace, L'\n'))
            if (line.find(text) != line.npos) lines.append(line).append(L"\n");
        return lines;
    }

    /// Makes the current task depend on the one of this name, as the keys do.
    void dependOn(const std::wstring& predecessor, const std::wstring& successor) const
    {
        select(predecessor);
        frame().sendCommand(Command::AddDependencyFromHere);
        select(successor);
        frame().sendCommand(Command::AddDependencyToHere);
        frame().sendCommand(Command::Save);
    }

    /// The result as the program has traced it, once the project is open again.
    ServerResult awaitJob()
    {
        const ServerResult result = awaitResult();
        // The title is that of the project before the job until the idle time after opening.
        awaitTrace(L"Connecting eventDispatcher finished.");
        frame().send(WM_NULL);
        awaitProject();
        return result;
    }

    /// For a job after which no project opens.
    /// A failed job keeps its messages until they are closed, which this does.
    ServerResult awaitResult()
    {
        bool isClosed = false;
        const auto closeFailure = [&] {
            if (isClosed || !hasTraced(L"Waiting for the messages to be closed")) return;
            m_program.awaitDialog(L"Server exchange").postCommand(IDCANCEL);
            isClosed = true;
        };
        const std::wstring trace = awaitTrace(L"Server action finished (ret = ", closeFailure);
        return ServerResult{leadingInt(trace.substr(m_traceRead))};
    }

    /// For a job that opens another client file.
    void rebind(const std::wstring& client) { m_title = L"vu-ta - " + client; }

private:
    /// Gives the whole trace, and moves past the text in it.
    std::wstring awaitTrace(std::wstring_view text, const std::function<void()>& meanwhile = {})
    {
        std::wstring trace;
        size_t found = 0;
        const auto hasCome = [&] {
            if (meanwhile) meanwhile();
            trace = fromUtf8(test::readFile(m_trace));
            found = trace.find(text, m_traceRead);
            return found != trace.npos;
        };
        if (!test::pumpUntil(hasCome, Patience)) throw std::runtime_error("The program did not get so far.");
        m_traceRead = found + text.size();
        return trace;
    }

    void awaitProject() const
    {
        EXPECT_TRUE(test::pumpUntil([&] { return startsWithNoCase(frame().text(), m_title); }, Patience))
            << "The title is \"" << toUtf8(frame().text()) << '"';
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

    // The job tells of the lost share in its window, and the program answers meanwhile.
    ASSERT_TRUE(FileSystem::removeDirectory(share.path()));
    b.frame().postCommand(Command::UpdateFromServer);
    b.program().awaitDialog(L"Server exchange");
    EXPECT_TRUE(b.program().isResponding());
    EXPECT_EQ(b.awaitJob(), FileLocked);
    EXPECT_EQ(describe(bob), L"Design:1 Sketch:2 Build:2@bob");
}

// Whatever order two planners work in, a deletion leaves no link to nothing: where the link is known the deletion is
// refused, and where it is not, the exchange that meets it lets go of it and says so.
TEST_F(SharedProject, ADeletionLeavesNoLinkToNothingInEitherOrder)
{
    Planner a(ann);
    Planner b(bob);
    a.select(L"Design");
    ASSERT_EQ(a.runJob(Command::LockCurrentItem), Success);
    b.select(L"Build");
    ASSERT_EQ(b.runJob(Command::LockCurrentItem), Success);

    // Bob links Build to Sketch and sends first; Ann, up to date, may not delete Sketch.
    b.dependOn(L"Sketch", L"Build");
    ASSERT_EQ(b.send(), Success);
    ASSERT_EQ(a.runJob(Command::UpdateFromServer), Success);
    a.select(L"Sketch");
    a.frame().postCommand(Command::Delete);
    test::screenshot(a.program().awaitDialog(L"Delete"), L"shared-project-deletion-refused");
    const std::wstring refusal = a.answer(L"Delete");
    EXPECT_TRUE(refusal.starts_with(L"[Task.Design][Task.Sketch] cannot be deleted, because [Task.Build]"))
        << toUtf8(refusal);
    a.frame().sendCommand(Command::Save);
    EXPECT_TRUE(test::Plan::open(ann).project->findTask(L"Design")->findTask(L"Sketch"));

    // Bob takes the link back, and links again while Ann, who no longer knows of one, deletes Sketch and sends first.
    b.select(L"Build");
    b.frame().sendCommand(Command::RemoveAllDependencies);
    b.frame().sendCommand(Command::Save);
    ASSERT_EQ(b.send(), Success);
    ASSERT_EQ(a.runJob(Command::UpdateFromServer), Success);
    b.dependOn(L"Sketch", L"Build");
    a.select(L"Sketch");
    a.frame().sendCommand(Command::Delete);
    a.frame().sendCommand(Command::Save);
    ASSERT_EQ(a.send(), Success);
    ASSERT_EQ(b.send(), Success);
    EXPECT_NE(b.tracedLines(L"no longer holds").find(L"[Task.Build]"), std::wstring::npos)
        << toUtf8(b.tracedLines(L"no longer holds"));
    for (const std::wstring& file : {server, bob}) {
        const test::Plan plan = test::Plan::open(file);
        EXPECT_EQ(plan.project->findTask(L"Build")->getDependencyCount(), 0U) << toUtf8(file);
        EXPECT_FALSE(plan.project->findTask(L"Design")->findTask(L"Sketch")) << toUtf8(file);
        EXPECT_TRUE(plan.root->checkReferences(true)) << toUtf8(file);
    }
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

TEST_F(SharedProject, RevertKeepsTheLockAndARemovedLockLetsNothingBeOverwritten)
{
    lock(ann, {L"Sketch"});
    Planner a(ann);
    Planner b(bob);
    a.select(L"Sketch");
    a.increaseWorkAndSave();
    a.start(Command::RevertChangesKeepLocks, L"Revert local changes - keep locks").postCommand(IDOK);
    a.answer(L"Revert changes?", 'Y');
    EXPECT_EQ(a.awaitJob(), Success);
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:1@ann Build:1");
    a.increaseWorkAndSave();

    // Bob takes Ann's lock away, and sends work of his own on the task.
    ASSERT_EQ(b.runJob(Command::UpdateFromServer), Success);
    b.start(Command::ServerStatus, L"Server locks");
    test::pressKey(VK_HOME);
    test::pressKey(VK_SPACE);
    b.program().awaitDialog(L"Server locks").postCommand(IDC_REMOVE_LOCKS);
    b.answer(L"Release foreign locks", 'Y');
    b.answer(L"Release locks", 'Y');
    ASSERT_EQ(b.awaitJob(), Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:1 Build:1");
    b.select(L"Sketch");
    ASSERT_EQ(b.runJob(Command::LockCurrentItem), Success);
    b.increaseWorkAndSave();
    b.increaseWorkAndSave();
    ASSERT_EQ(b.send(), Success);

    a.startSending(Command::SendChangesKeepLocks).postCommand(IDOK);
    a.answer(L"Clear mismatching locks?", 'N');
    EXPECT_EQ(a.awaitJob(), LocksDiffer);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:3@bob Build:1");

    // Yes gives up the lock with the work under it, and there is nothing left to send.
    a.startSending(Command::SendChangesKeepLocks).postCommand(IDOK);
    a.answer(L"Clear mismatching locks?", 'Y');
    EXPECT_EQ(a.awaitJob(), Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:3@bob Build:1");
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:3@bob Build:1");
}

// Ann's lock and Bob's removal of it: Yes to the question sends the work under the lock that both files still agree on,
// and the next send asks nothing.
TEST_F(SharedProject, YesToTheMismatchQuestionSendsTheRest)
{
    lock(ann, {L"Design", L"Build"});
    Planner a(ann);
    a.select(L"Sketch");
    a.increaseWorkAndSave();
    a.select(L"Build");
    a.increaseWorkAndSave();
    ASSERT_EQ(run(removeLocksJob, bob, {L"Build"}).result, Success);

    a.startSending(Command::SendChangesKeepLocks).postCommand(IDOK);
    a.answer(L"Clear mismatching locks?", 'Y');
    EXPECT_EQ(a.awaitJob(), Success);
    EXPECT_EQ(describe(server), L"Design:1@ann Sketch:2 Build:1");
    EXPECT_EQ(describe(ann), L"Design:1@ann Sketch:2 Build:1");
    a.select(L"Sketch");
    a.increaseWorkAndSave();
    EXPECT_EQ(a.send(), Success);
    EXPECT_EQ(describe(server), L"Design:1@ann Sketch:3 Build:1");
}

// A copy of a client file made before its first exchange is refused once the file has sent, and the refusal can be read
// whole in the window.
TEST_F(SharedProject, ACopyIsRefusedWithAMessageThatCanBeReadWhole)
{
    const std::wstring copy = home / L"a copy of the plan that Ann made before her first exchange.px";
    ASSERT_TRUE(FileSystem::copyFile(ann, copy, true));
    Planner a(ann);
    a.select(L"Build");
    ASSERT_EQ(a.runJob(Command::LockCurrentItem), Success);

    Planner c(copy);
    const std::string before = test::readFile(copy);
    c.select(L"Design");
    c.frame().postCommand(Command::LockCurrentItem);
    const win::WindowRef dialog = c.program().awaitDialog(L"Server exchange");
    ASSERT_TRUE(test::pumpUntil([&] { return c.hasTraced(L"Waiting for the messages to be closed"); }, Patience));
    const win::WindowRef list(GetDlgItem(dialog.hwnd(), IDC_SERVER_MESSAGES));
    EXPECT_LE(list.send(LVM_GETCOLUMNWIDTH, 0), list.clientRect().width());
    test::screenshot(dialog, L"shared-project-copy-refused");
    EXPECT_EQ(c.awaitJob(), OutdatedClientFile);
    EXPECT_EQ(test::readFile(copy), before);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:1 Build:1@ann");
}

/// Ann's send meets each file operation of the job made to fail from outside, or she is stopped in the middle of it.
class InterruptedSend : public SharedProject {
public:
    InterruptedSend() { lock(ann, {L"Sketch"}); }

    /// As the server file would be with Sketch's work.
    std::wstring serverWith(int work) const { return formatText(L"Design:1 Sketch:%d@ann Build:1", work); }

    /// Gives more work to Sketch, which nobody has sent yet.
    void addWork(Planner& a)
    {
        a.select(L"Sketch");
        a.increaseWorkAndSave();
        ++work;
        ASSERT_EQ(describe(ann), serverWith(work));
    }

    /// The server file is one of the two whole plans, the work is still Ann's, and the next jobs complete.
    enum class Leftovers { None, Allowed };

    void expectNothingLost(Planner& a, Planner& b, Leftovers leftovers = Leftovers::None)
    {
        const std::wstring onServer = describe(server);
        EXPECT_TRUE(onServer == serverWith(sent) || onServer == serverWith(work)) << toUtf8(onServer);
        EXPECT_EQ(describe(ann), serverWith(work));
        EXPECT_EQ(b.runJob(Command::UpdateFromServer), Success);
        EXPECT_EQ(a.send(), Success);
        sent = work;
        EXPECT_EQ(describe(server), serverWith(work));
        // A stopped job may have left a copy that it had not yet moved, but never an unfinished swap.
        const std::vector<std::wstring> entries = share.entries();
        if (leftovers == Leftovers::None) {
            EXPECT_EQ(entries, std::vector<std::wstring>{L"plan & co.px"});
        }
        EXPECT_EQ(std::ranges::count(entries, FileSystem::getFileName(getSafetyBatchPath(server))), 0);
    }

    int work = 1;
    int sent = 1;
};

TEST_F(InterruptedSend, FailingFileOperationsLoseNothing)
{
    Planner a(ann);
    Planner b(bob);
    const std::wstring batch = getSafetyBatchPath(server);
    const std::wstring mark = home / L"the batch ran";

    struct Obstacle {
        const char* name;
        ServerResult result;
        std::function<std::function<void()>()> put; ///< gives what takes it away
    };
    const auto held = [](const std::wstring& path, DWORD sharing) {
        return [=] {
            auto file = std::make_shared<UniqueFile>(holdFile(path, sharing));
            return [file] { file->reset(); };
        };
    };
    const Obstacle obstacles[] = {
        {"the server file's lock", FileLocked, held(ServerFile::getLockPath(server), 0)},
        {"a planted batch", SafetyBatchFailed,
         [&] {
             test::writeFile(batch, toUtf8(L"echo x > \"" + mark + L"\"\r\nexit 1\r\n"));
             return [&] { FileSystem::deleteFile(batch); };
         }},
        {"the server file in use", FileOperationFailed, held(server, 0)},
        {"a folder where the batch goes", SafetyBatchNotCreated,
         [&] {
             CreateDirectoryW(batch.c_str(), nullptr);
             return [&] { RemoveDirectoryW(batch.c_str()); };
         }},
        {"the server file open for reading only", FileOperationFailed, held(server, FILE_SHARE_READ)},
    };
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        addWork(a);
        const std::function<void()> takeAway = obstacle.put();
        EXPECT_EQ(a.send(), obstacle.result);
        takeAway();
        expectNothingLost(a, b);
    }
    EXPECT_FALSE(test::exists(mark));
}

TEST_F(InterruptedSend, StoppingTheSenderLosesNothing)
{
    Planner b(bob);
    const std::wstring batch = getSafetyBatchPath(server);
    std::string unsent;
    const std::function<bool(const Planner&)> moments[] = {
        [](const Planner& a) { return a.hasTraced(L"Locking client database"); },
        [](const Planner& a) { return a.hasTraced(L"Copy server database"); },
        [](const Planner& a) { return a.hasTraced(L"Copying file to server"); },
        [&](const Planner&) { return test::exists(batch); },
        [&](const Planner&) { return test::readFile(server) != unsent; },
    };
    for (size_t moment = 0; moment < std::size(moments); ++moment) {
        SCOPED_TRACE(testing::Message() << "stopped at moment " << moment);
        std::optional<Planner> a(std::in_place, ann);
        addWork(*a);
        unsent = test::readFile(server);
        a->startSending(Command::SendChangesKeepLocks).postCommand(IDOK);
        const auto end = std::chrono::steady_clock::now() + Patience;
        while (!moments[moment](*a) && std::chrono::steady_clock::now() < end)
            Sleep(0);
        a->program().kill();
        a.emplace(ann);
        expectNothingLost(*a, b, Leftovers::Allowed);
    }
}

TEST_F(SharedProject, NoKeyEditsATaskThatIsNotLocked)
{
    lock(ann, {L"Build"});
    Planner a(ann);
    const std::string before = test::readFile(ann);
    struct Keys {
        int key;
        std::initializer_list<int> modifiers;
    };
    const Keys strokes[] = {
        {'1', {VK_CONTROL}}, {'6', {VK_CONTROL}},  {VK_INSERT, {}},      {VK_DELETE, {}},
        {VK_UP, {VK_MENU}},  {VK_DOWN, {VK_MENU}}, {VK_LEFT, {VK_MENU}}, {VK_RIGHT, {VK_MENU}},
    };
    for (const wchar_t* const task : {L"Design", L"Sketch"}) {
        a.select(task);
        for (const Keys& stroke : strokes) {
            a.program().activate();
            test::pressKey(stroke.key, stroke.modifiers);
            a.frame().send(WM_NULL);
            // A refusal may explain itself.
            if (const win::WindowRef dialog = a.program().openDialog(); dialog.exists())
                a.answer(dialog.text(), VK_ESCAPE);
        }
        // Typing over the name in its cell.
        a.program().activate();
        test::typeText(L"Renamed\r");
        a.frame().send(WM_NULL);
        if (const win::WindowRef dialog = a.program().openDialog(); dialog.exists()) a.answer(dialog.text(), VK_ESCAPE);
    }
    a.frame().sendCommand(Command::Save);
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:1 Build:1@ann");
    EXPECT_EQ(test::readFile(ann), before);
}

TEST_F(SharedProject, AnOlderServerFileIsUpdatedOnlyAfterTheQuestionsAndLosesItsLocks)
{
    lock(ann, {L"Build"});
    lock(bob, {L"Sketch"});
    edit(server, [](const test::Plan& plan) { plan.db->setVersion(0x102); });
    const std::string before = test::readFile(server);
    const std::wstring carl = home / L"carl.px";
    Planner a(ann);
    for (const int second : {'N', 'Y'}) {
        a.frame().postCommand(Command::OpenServerProject);
        a.program().chooseFile(L"Select server file", server);
        a.program().chooseFile(L"Select local file", carl);
        a.answer(L"Update server database?", 'Y');
        EXPECT_NE(a.answer(L"Update server database removing locks?", second).find(L"contains 2 lock entries"),
                  std::wstring::npos);
        if (second == 'N') {
            EXPECT_EQ(a.awaitResult(), WrongScheme);
            EXPECT_EQ(test::readFile(server), before);
            EXPECT_FALSE(test::exists(carl));
        }
    }
    a.rebind(carl);
    EXPECT_EQ(a.awaitJob(), Success);
    EXPECT_EQ(test::Plan::open(server).db->getVersion(), ProjectDataVersion);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:1 Build:1");
    EXPECT_EQ(describe(carl), L"Design:1 Sketch:1 Build:1");
}

TEST_F(SharedProject, RelocatingFindsOnlyAnotherCopyOfTheSameProject)
{
    const std::wstring other = share / L"other.px";
    {
        const test::Plan plan{other};
        plan.task(L"Design", 1);
        plan.root->setServerProject(true);
        plan.commit();
        ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
    }
    Planner a(ann);
    const std::string before = test::readFile(ann);
    a.frame().postCommand(Command::RelocateServerFile);
    a.program().chooseFile(L"Select server file", other);
    EXPECT_EQ(a.awaitJob(), DifferentProject);
    EXPECT_EQ(test::readFile(ann), before);

    const std::wstring moved = share / L"moved.px";
    ASSERT_TRUE(MoveFileW(server.c_str(), moved.c_str()));
    a.frame().postCommand(Command::RelocateServerFile);
    a.program().chooseFile(L"Select server file", moved);
    EXPECT_EQ(a.awaitJob(), Success);
    a.select(L"Build");
    EXPECT_EQ(a.runJob(Command::LockCurrentItem), Success);
    EXPECT_EQ(describe(moved), L"Design:1 Sketch:1 Build:1@ann");
}

} // namespace
