/*
 * Runs the shell's commands for a plan that several clients share through a server file, with real
 * windows and simulated keys and mouse. SharedPlan supplies the server file and the client files
 * of ann and bob; most tests open ann's client in the shell, run a command and compare what the
 * files, the objects or the Output pane hold afterwards. A command returns only once its modal
 * windows are closed, so the DialogAnswer objects and the FailureReader that close them must exist
 * before it is run. An exchange opens the project again, so tasks are looked up anew after it.
 */
#include "basekit/Calendar.h"
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "basekit/UniqueHandle.h"
#include "planstore/model/Navigation.h"
#include "tests/support/Plan.h"
#include "tests/support/SharedPlan.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/controls/dialog/DialogStack.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/dialogs/DependencyDialog.h"
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/dialogs/panes/DocumentationDialog.h"
#include "vu-ta/dialogs/panes/TaskInfoDialog.h"
#include "vu-ta/dialogs/server/ServerDialogStyle.h"
#include "vu-ta/dialogs/server/ServerLockDialog.h"
#include "vu-ta/dialogs/server/ServerProgressDialog.h"
#include "vu-ta/document/QuietMessages.h"
#include "vu-ta/document/server/Locks.h"
#include "vu-ta/document/server/ServerJobs.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/lists/sprint/SprintCard.h"
#include "vu-ta/lists/sprint/SprintResourceView.h"
#include "vu-ta/lists/sprint/SprintTaskView.h"
#include "vu-ta/win/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>

namespace {

using test::DialogAnswer;

CLockList& lockListOf(win::WindowRef dialog)
{
    // The cast is to a reference, so a control of another class throws std::bad_cast instead of
    // giving a null pointer that each caller would have to test.
    return dynamic_cast<CLockList&>(*win::Window::fromHandle(dialog.item(IDC_LOCK_LIST)));
}

/// As in "1 Sketch,0 Build,".
std::wstring rowsOf(win::WindowRef dialog)
{
    std::wstring rows;
    const CLockList& list = lockListOf(dialog);
    // The first column gives the 1 or 0 before the name. A row with 1 is one that the dialog will
    // act on, as the send of Build alone shows in SendsWhatIsCheckedAlsoAfterAnUpdate.
    for (int row = 0; row < list.getItemCount(); ++row)
        rows += list.getItemText(row, 0) + L' ' + list.getItemText(row, 1) + L',';
    return rows;
}

// Gives a script for a file dialog. The keys are typed at no particular control, so the dialog's
// name field must have the focus when the script runs. The path is captured by value because that
// happens long after this function has returned.
DialogAnswer::Script choosing(std::wstring path)
{
    return [path](win::WindowRef dialog) {
        test::typeText(path);
        dialog.sendCommand(IDOK);
    };
}

/// Plays the user who reads and closes the messages of each failed job.
class FailureReader {
public:
    /// With a name, each failure's window is also pictured under it.
    explicit FailureReader(std::wstring screenshot = {})
        : m_timer(SetTimer(nullptr, 0, 20, &FailureReader::poll)), m_screenshot(std::move(screenshot))
    {
        // A timer procedure without a window is handed no pointer to an object, so poll finds the
        // reader through this static member. Only one reader may therefore live at a time. The
        // timer is already set here, but it cannot fire before messages are dispatched, so poll
        // does not run ahead of this line.
        current = this;
    }
    // A copy would stop the same timer and clear the shared pointer in its destructor while the
    // first reader still needs both.
    FailureReader(const FailureReader&) = delete;
    FailureReader& operator=(const FailureReader&) = delete;
    ~FailureReader()
    {
        // KillTimer does not take back a timer message that is already in the queue. Such a late
        // call finds a null pointer and returns, which is why the pointer is cleared as well.
        KillTimer(nullptr, m_timer);
        current = nullptr;
    }

    /// The messages from each failure on, one a line.
    const std::wstring& text() const { return m_text; }

private:
    // Is called every 20 ms or so by whatever message loop is running, which during a command is
    // the modal loop of the exchange window. That lets the reader act while the test itself waits
    // for the command to return.
    static void CALLBACK poll(HWND, UINT, UINT_PTR, DWORD)
    {
        const win::WindowRef dialog = getInnermostDialog();
        const win::WindowRef button = dialog.exists() ? dialog.item(IDCANCEL) : win::WindowRef{};
        // The window is read only when its button says Close and can be pressed. Until then the
        // call does nothing and a later tick looks again. The flag turns back a call that arrives
        // while a picture is being taken.
        if (!current || current->m_isReading || !button.exists() || dialog.text() != L"Server exchange" ||
            button.text() != L"Close" || !button.isEnabled())
            return;
        if (!current->m_screenshot.empty()) {
            // If taking the picture dispatches messages, the timer can fire in the middle of it.
            // Without the flag, that nested call would read the lines and close the window that is
            // being pictured.
            current->m_isReading = true;
            test::screenshot(dialog, current->m_screenshot);
            current->m_isReading = false;
        }
        const auto& list = dynamic_cast<COutputListView&>(*win::Window::fromHandle(dialog.item(IDC_SERVER_MESSAGES)));
        bool hasFailed = false;
        for (const OutputLine& line : list.lines()) {
            // Once a line in the alert colour has come, the flag stays set. Of a progress line, an
            // alert and a plain line, the last two are kept, so an explanation after the alert is
            // not lost whatever its colour.
            hasFailed = hasFailed || line.textColor == ServerAlertColor;
            if (hasFailed) current->m_text += line.text + L'\n';
        }
        // Closing the window ends its modal loop, and the command under test returns. The text
        // stays in the reader and grows if a further window fails.
        dialog.sendCommand(IDCANCEL);
    }

    static inline FailureReader* current = nullptr;
    UINT_PTR m_timer;
    std::wstring m_screenshot;
    bool m_isReading = false;
    std::wstring m_text;
};

class ServerCommandsTest : public testing::Test, public test::ShellFixture {
protected:
    // Members are destroyed before base classes. Without this call, the shared plan would be gone
    // while the shell in the ShellFixture base still had one of its files open.
    ~ServerCommandsTest() override { stop(); }

    void openClient() { ASSERT_TRUE(shell().files.openProject(plan.ann)); }

    bool showsServerIcon(ServerIcon icon)
    {
        // Asks for a look at the server file at once instead of waiting for the monitor's own
        // turn. The result reaches the status bar while messages are pumped, where the pane's text
        // is the number of the icon.
        shell().serverMonitor.poll();
        const std::wstring text = std::to_wstring(static_cast<int>(icon));
        return test::pumpUntil([&] { return shell().statusBar.paneText(StatusPane::ServerIcon) == text; });
    }

    /// Every attribute of every item but the findings of the checks.
    std::wstring snapshot()
    {
        std::wstring text;
        // Walks the whole tree, so an item that is added, removed or moved alters the text as much
        // as a changed value does. The findings are told apart by the first two letters of the
        // attribute name alone, so no attribute that begins with them takes part in the
        // comparison.
        forEachItem(shell().manager.getRoot(), [&](const CIItem& item) {
            text += item->getDisplayName();
            for (unsigned index = 0; index < item->getAttributeCount(); ++index)
                if (!std::wstring_view(item->getAttributeName(index)).starts_with(L"Ch"))
                    text += item->getAttributeValue(index) + L' ';
        });
        return text;
    }

    // GoogleTest builds a new fixture for each test, so no test sees the locks or edits of
    // another.
    test::SharedPlan plan;
};

TEST_F(ServerCommandsTest, LocksEditsRevertsAndSends)
{
    openClient();
    select(findTask(L"Build"));
    // Without a lock there is nothing to send. Once Build is locked, the two commands change
    // places: it cannot be locked again, and sending becomes possible.
    EXPECT_FALSE(isEnabled(Command::SendChangesKeepLocks));
    ASSERT_TRUE(isEnabled(Command::LockCurrentItem));
    run(Command::LockCurrentItem);
    EXPECT_FALSE(isEnabled(Command::LockCurrentItem));
    EXPECT_TRUE(isEnabled(Command::SendChangesKeepLocks));
    EXPECT_TRUE(showsServerIcon(ServerIcon::Unchanged));

    findTask(L"Build")->setWork(2);
    {
        // The answers are used up in the order in which they are declared, one for each dialog:
        // the list of locks, the question about reverting and the question about saving. An answer
        // too few would leave the command waiting in a dialog.
        const DialogAnswer locks(IDOK), revert(IDYES), save(IDYES);
        run(Command::RevertChangesKeepLocks);
    }
    // Each task is given as name and work, with the owner after @ if it is locked. The work of
    // Build went from 2 back to 1, and ann still holds the lock.
    EXPECT_EQ(plan.describe(plan.ann), L"Design:1 Sketch:1 Build:1@ann");

    findTask(L"Build")->setWork(3);
    const DialogAnswer locks(IDOK);
    run(Command::SendChangesReleaseLocks);
    EXPECT_EQ(plan.describe(plan.server), L"Design:1 Sketch:1 Build:3");
    // The task is looked up again because the exchange has reopened the project. With its lock
    // released, it is read-only in the local file.
    EXPECT_FALSE(findTask(L"Build")->isWritable());

    // Bob's lock is written to the server file, which is enough to make it differ from what ann
    // last received. No task has to change for the icon to turn.
    plan.lock(plan.bob, {L"Build"});
    EXPECT_TRUE(showsServerIcon(ServerIcon::Changed));
    FileSystem::deleteFile(plan.server);
    EXPECT_TRUE(showsServerIcon(ServerIcon::Unreachable));
}

TEST_F(ServerCommandsTest, NoCommandChangesWhatIsNotLocked)
{
    plan.lock(plan.bob, {L"Build"});
    openClient();
    // Brings bob's lock into ann's file, so the targets cover both kinds of read-only task: Build
    // is locked by someone else, Design and Sketch by nobody.
    run(Command::UpdateFromServer);
    const CIResource carl = shell().manager.getRoot()->getResourceRoot()->getResource(0);
    const CITask targets[] = {findTask(L"Design"), findTask(L"Sketch"), findTask(L"Build")};
    const std::wstring before = snapshot();
    // Closes the exchange window if one of the commands ends in a failure. Nothing else here
    // answers it, and the loop would stop there.
    const FailureReader reader;

    CommandRows rows = taskMenu(shell());
    // This one only opens a dialog, and no menu offers it for a task that is read-only.
    std::erase_if(rows, [](const CommandRow& row) { return row.id == Command::EditDependencies; });
    // These commands are added by hand so that they are tried whatever the task menu offers.
    for (const Command command : {Command::Cut, Command::Paste, Command::Delete, Command::DeleteWithoutChildren,
                                  Command::CreateTask, Command::CreateChildTask, Command::CreateResource})
        rows.push_back({.id = command});
    for (const CIObject& target : {CIObject(targets[0]), CIObject(targets[1]), CIObject(targets[2]), CIObject(carl)}) {
        for (const CommandRow& row : rows) {
            select(target);
            // Copying before each command gives Paste something to insert. Selecting again is
            // needed too, since the command before may have moved the selection.
            run(Command::Copy);
            run(row.id);
            // Stops at the first difference, because every later comparison would be against a
            // plan that has already changed and would name the wrong command.
            ASSERT_EQ(snapshot(), before) << "command " << idOf(row.id);
        }
    }
}

TEST_F(ServerCommandsTest, SendsWhatIsCheckedAlsoAfterAnUpdate)
{
    plan.lock(plan.ann, {L"Sketch", L"Build"});
    openClient();
    findTask(L"Sketch")->setWork(2);
    findTask(L"Build")->setWork(3);
    // The selection decides which row of the lock dialog starts out checked, so Build is the only
    // one to be sent.
    select(findTask(L"Build"));

    const auto pressing = [](int button) {
        return [button](win::WindowRef dialog) {
            EXPECT_EQ(rowsOf(dialog), L"0 Sketch,1 Build,");
            EXPECT_FALSE(dialog.item(IDC_REMOVE_LOCKS).isVisible());
            dialog.sendCommand(button);
        };
    };
    // The first dialog is left through its update button, the unsaved edits are then saved, and
    // the list comes up a second time after the update. Both times it must show the same check
    // marks, which proves that the choice outlives the reopening of the project.
    const DialogAnswer first(pressing(IDC_UPDATE_LOCKS)), save(IDYES), second(pressing(IDOK));
    // Takes the route of a keyboard shortcut: the command's number is in the low word and the code
    // of an accelerator in the high word.
    frame().send(WM_COMMAND, MAKEWPARAM(idOf(Command::SendChangesKeepLocks), AcceleratorCode));
    EXPECT_EQ(second.caption(), L"Send local changes - keep locks");
    // Only Build was checked, so the server keeps Sketch at 1 under ann's lock, while her own file
    // still holds the 2 that she has not sent.
    EXPECT_EQ(plan.describe(plan.server), L"Design:1 Sketch:1@ann Build:3@ann");
    EXPECT_EQ(findTask(L"Sketch")->getWork(), 2);
}

TEST_F(ServerCommandsTest, RemovesAForeignLockAfterTwoQuestions)
{
    plan.lock(plan.bob, {L"Sketch"});
    plan.lock(plan.ann, {L"Build"});
    openClient();
    const DialogAnswer status([](win::WindowRef dialog) {
        const CLockList& list = lockListOf(dialog);
        EXPECT_EQ(rowsOf(dialog), L"0 Sketch,0 Build,");
        EXPECT_FALSE(dialog.item(IDC_REMOVE_LOCKS).isEnabled());
        // Nothing is selected in the plan, so no row starts out checked and the button is
        // disabled. A click in the first cell of the first row picks bob's lock on Sketch and
        // enables it.
        test::click(list, list.layout().getItemRect({0, 0})->center());
        EXPECT_TRUE(dialog.item(IDC_REMOVE_LOCKS).isEnabled());
        test::screenshot(dialog, L"server-locks");
        dialog.sendCommand(IDC_REMOVE_LOCKS);
    });
    // A lock that belongs to someone else brings a question of its own ahead of the usual one
    // about releasing. Ann's lock on Build was not checked and stays.
    const DialogAnswer foreign(IDYES), release(IDYES);
    run(Command::ServerStatus);
    EXPECT_EQ(foreign.caption(), L"Release foreign locks");
    EXPECT_EQ(plan.describe(plan.server), L"Design:1 Sketch:1 Build:1@ann");
}

TEST_F(ServerCommandsTest, AMacroMeetsNoDialogAndLearnsOfFailure)
{
    // A second set of commands on the shell's own session, given a condition that always holds. No
    // DialogAnswer is prepared in this test, so each failure has to come back as a return value; a
    // dialog would halt it.
    ServerCommands server(shell().session, shell().files, shell().manager, shell().host, [] { return true; });
    // No project is open yet, so there is nothing to lock.
    EXPECT_FALSE(server.lockServerItems(Command::LockFullProject));
    // Both paths are client files, and without a server file among them they are refused as a
    // pair.
    EXPECT_FALSE(server.openServerProjectFiles(plan.bob, plan.ann));
    openClient();

    EXPECT_FALSE(server.lockServerItems(Command::LockProjectRoot));
    EXPECT_TRUE(server.lockServerItems(Command::LockFullProject));
    findTask(L"Build")->setWork(3);
    {
        // Holds the lock file of the server file, as another exchange would, until the end of this
        // block.
        ServerFile busy;
        ASSERT_TRUE(busy.openLockFile(plan.server));
        // A script's call: the failure is its reason and stays in the Output pane past the reopening.
        const QuietMessages quiet;
        EXPECT_FALSE(server.sendLocalChanges(Command::SendChangesKeepLocks));
        ASSERT_TRUE(quiet.first().starts_with(L"Lock of file ")) << quiet.first();
        const std::vector<OutputLine>& output = shell().output.list(PaneId::Output).lines();
        EXPECT_TRUE(std::ranges::any_of(output, [&](const OutputLine& line) { return line.text == quiet.first(); }));
    }
    // The same send succeeds once the lock file is free, with the work of 3 that was set before
    // the failure. A failed exchange must not cost the edit.
    EXPECT_TRUE(server.sendLocalChanges(Command::SendChangesKeepLocks));
    server.releaseOwnLocks();
    EXPECT_EQ(plan.describe(plan.server), L"Design:1 Sketch:1 Build:3");
    EXPECT_FALSE(isEnabled(Command::SendChangesKeepLocks));
    // Without a lock there is nothing to send, and the script hears that instead of a success.
    const QuietMessages quiet;
    EXPECT_FALSE(server.sendLocalChanges(Command::SendChangesKeepLocks));
    EXPECT_TRUE(quiet.first().starts_with(L"This local file holds no locks, so it has no changes to send"))
        << quiet.first();
}

// A local file that is write-protected cannot take the end of an exchange: the command says so while the project is
// still open with its changes, before any question to save or to close.
TEST_F(ServerCommandsTest, AReadOnlyLocalFileIsRefusedWhileTheProjectKeepsItsChanges)
{
    plan.lock(plan.ann, {L"Build"});
    // Kept to show at the end that the refused send did not write a single byte to the server
    // file.
    const std::string serverBytes = test::readFile(plan.server);
    ASSERT_TRUE(SetFileAttributesW(plan.ann.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        // Opening a write-protected file brings up a message box, which has to be answered before
        // the project is there to be edited.
        const DialogAnswer readOnly(IDOK);
        openClient();
    }
    ASSERT_TRUE(shell().session.readOnly);
    findTask(L"Build")->setWork(6);
    {
        const FailureReader reader;
        // The list of locks still comes first; the refusal follows once it is confirmed. No answer
        // is prepared for a question about saving, so one that appeared would hold up the test.
        const DialogAnswer locks(IDOK);
        const DialogAnswer refusal([](win::WindowRef box) {
            test::screenshot(box, L"server-refusal-read-only");
            box.sendCommand(IDOK);
        });
        EXPECT_FALSE(shell().server.sendLocalChanges(Command::SendChangesKeepLocks));
        EXPECT_EQ(refusal.caption(), L"Local file is read only");
        EXPECT_NE(refusal.text().find(L"Nothing was exchanged, and the project stays open with its changes."),
                  std::wstring::npos)
            << toUtf8(refusal.text());
    }
    EXPECT_TRUE(shell().session.isOpen());
    EXPECT_EQ(findTask(L"Build")->getWork(), 6);
    EXPECT_EQ(test::readFile(plan.server), serverBytes);
    // Windows does not delete a file that is marked read-only, so the mark is taken off before the
    // plan's files are cleared away.
    ASSERT_TRUE(SetFileAttributesW(plan.ann.c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST_F(ServerCommandsTest, AFailureStaysUntilItsMessagesAreClosed)
{
    openClient();
    ServerFile viewer;
    // The lock file is held for the whole test, so the update cannot get past its first step.
    ASSERT_TRUE(viewer.openLockFile(plan.server));
    const FailureReader reader(L"server-refusal-file-in-use");
    EXPECT_FALSE(shell().server.updateFromServer());
    EXPECT_EQ(reader.text(), L"Lock of file " + plan.server +
                                 L" failed!\nThe file is open elsewhere: in a program that shows it, or in another "
                                 L"exchange. Close it there, or let that exchange end, and try again. Nothing was "
                                 L"changed.\n");
    EXPECT_TRUE(shell().session.isOpen());
}

// Each refusal and question says why, and what the planner can do, in a window that shows it whole. With
// VUTA_SCREENSHOTS set, each is pictured at the screen's resolution.
TEST_F(ServerCommandsTest, EachRefusalSaysWhyAndWhatToDo)
{
    // The two locks prepare the cases below: bob's lock on Design stands in the way of locking the
    // whole project, and ann's lock on Build gives her something to send. The cases build on each
    // other, so their order matters.
    plan.lock(plan.ann, {L"Build"});
    plan.lock(plan.bob, {L"Design"});
    openClient();
    const std::string serverBytes = test::readFile(plan.server);
    // The reader has to be alive while the command runs. The return type is deduced as a string by
    // value, so the text is copied out before the reader is destroyed.
    const auto refusal = [&](const std::wstring& name, Command command) {
        const FailureReader reader(L"server-refusal-" + name);
        run(command);
        return reader.text();
    };
    // Looks for parts of the message only, since user names and the system's own error texts stand
    // between them and differ from one machine to another.
    const auto expectSays = [](const std::wstring& text, const std::vector<std::wstring>& parts) {
        for (const std::wstring& part : parts)
            EXPECT_NE(text.find(part), std::wstring::npos) << "No \"" << toUtf8(part) << "\" in\n" << toUtf8(text);
    };
    const auto question = [](const std::wstring& name, int button) {
        // The script captures copies of the name and the button, because it runs when the box
        // appears, after this lambda has returned.
        return DialogAnswer([=](win::WindowRef box) {
            test::screenshot(box, L"server-question-" + name);
            box.sendCommand(button);
        });
    };

    expectSays(
        refusal(L"lock-held", Command::LockProjectRoot),
        {L"Apply lock failed due to existing locks!\n[Task.Design] is locked by ", L"Server > Server status..."});

    test::writeFile(plan.server, "<damaged");
    expectSays(
        refusal(L"damaged", Command::UpdateFromServer),
        {L"Open of file " + plan.server + L" failed!\nThe server file is damaged", L"No local file was changed"});
    FileSystem::deleteFile(plan.server);
    expectSays(refusal(L"missing", Command::UpdateFromServer),
               {L"cannot be found!\nIf it was moved or renamed, choose Server > Relocate server file..."});
    // Puts the intact file back, with both locks in it, so that the next case fails for its own
    // reason and not for the damage.
    test::writeFile(plan.server, serverBytes);

    {
        // Others may still read the file while this handle is open, but they can neither write,
        // delete nor replace it. The exchange therefore gets as far as reading the server file and
        // fails when it tries to put the new one in its place.
        const UniqueFile reading(CreateFileW(plan.server.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(reading);
        findTask(L"Build")->setWork(2);
        const DialogAnswer locks(IDOK);
        expectSays(refusal(L"server-file-in-use", Command::SendChangesKeepLocks),
                   {L"Remove of server file failed\nThe server file cannot be replaced: ", L"Nothing was sent",
                    L"Close the server file in the program that has it open, or ask for the right to change it"});
    }

    // A trace lasts until the end of its scope, here the rest of the test. A failure further down
    // prints all traces set so far, and the latest one tells which case it belongs to.
    SCOPED_TRACE("the send after a removed lock");
    // Bob takes ann's lock on Build out of the server file. Her local file still records it, and
    // the two no longer agree about who holds what.
    ASSERT_EQ(plan.run(removeLocksJob, plan.bob, {L"Build"}).result, ServerResult::Success);
    {
        const DialogAnswer locks(IDOK);
        // No keeps the local locks and the work under them, so the send must stop. That also
        // leaves the mismatch in place for the next case.
        const DialogAnswer clear = question(L"clear-mismatching-locks", IDNO);
        expectSays(refusal(L"mismatching-locks", Command::SendChangesKeepLocks),
                   {L"Send aborted due to mismatching locks!\nThe locks that differ: [Task.Build]. The local file "
                    L"keeps them and the work saved under them"});
        expectSays(clear.text(), {L"locks that the server file does not hold for it: [Task.Build].",
                                  L"Yes gives up these locks and the changes saved under them"});
    }
    SCOPED_TRACE("the lock after No");
    {
        // The same mismatch stops a lock command as well. There is no list of locks to confirm
        // this time, so the question is the first dialog to come.
        const DialogAnswer clear = question(L"clear-mismatching-locks-for-a-lock", IDNO);
        expectSays(refusal(L"mismatching-locks-for-a-lock", Command::LockProjectRoot),
                   {L"Lock aborted due to mismatching locks!"});
    }

    SCOPED_TRACE("an older server file");
    // An older copy of the server file is put back after a send.
    {
        // Yes gives up the lock that the server does not know, together with the changes under it,
        // and the update can finish. The two files agree again for the last case.
        const DialogAnswer clear(IDYES);
        run(Command::UpdateFromServer);
    }
    select(findTask(L"Build"));
    run(Command::LockCurrentItem);
    // Taken after the lock and before the send, so this copy knows ann's lock but not her work of
    // 4. Put back later, it lacks exactly the one change that the question counts.
    const std::string older = test::readFile(plan.server);
    findTask(L"Build")->setWork(4);
    {
        const DialogAnswer locks(IDOK);
        run(Command::SendChangesKeepLocks);
    }
    test::writeFile(plan.server, older);
    const DialogAnswer behind = question(L"server-file-behind", IDNO);
    expectSays(refusal(L"server-file-behind", Command::UpdateFromServer),
               {L"lacks changes that this local file has sent to it: nothing was merged.",
                L"It is an older copy of the server file that was put back. Both files are as they were. Put the "
                L"newest copy of the server file back"});
    expectSays(behind.text(), {L"lacks 1 change(s) that this local file has sent to it"});
    EXPECT_EQ(findTask(L"Build")->getWork(), 4);
}

// Ann has saved a link to a task that Bob deletes and sends: her update lets go of the link, keeps its window open on
// the warning, and leaves the warning in the Output pane of the project that it opens again.
TEST_F(ServerCommandsTest, AWarningOfAnExchangeStaysOpenAndInTheOutputPane)
{
    // Every edit opens a file with objects of its own, so tasks are found by their ID, which is
    // the same in each copy of the plan.
    const auto taskIn = [&](const test::Plan& open, const wchar_t* name) {
        return CITask{open.db->getObject(plan.ids.at(name))};
    };
    plan.lock(plan.ann, {L"Build"});
    // The second task given to link depends on the first. The reference to Sketch is stored with
    // Build, which is why a lock on Build is enough for ann.
    test::SharedPlan::edit(
        plan.ann, [&](const test::Plan& open) { test::link(taskIn(open, L"Sketch"), taskIn(open, L"Build")); });
    // Sketch is a child of Design, and the lock on the parent is what lets bob remove it.
    plan.lock(plan.bob, {L"Design"});
    test::SharedPlan::edit(plan.bob, [&](const test::Plan& open) {
        ASSERT_TRUE(taskIn(open, L"Design")->removeTask(taskIn(open, L"Sketch")));
    });
    ASSERT_EQ(plan.run(sendLocalChangesJob, plan.bob, {L"Design"}, true).result, ServerResult::Success);
    openClient();

    const FailureReader reader(L"server-warning-link-let-go");
    // The exchange succeeds, yet its window waits for Close, since a warning is shown in the alert
    // colour too. Without the reader, this call would not return.
    EXPECT_TRUE(shell().server.updateFromServer());
    constexpr wchar_t Warning[] = L"[Task.Build] referred to [Task.Design][Task.Sketch]";
    EXPECT_TRUE(reader.text().starts_with(Warning)) << toUtf8(reader.text());
    const std::vector<OutputLine>& output = shell().output.list(PaneId::Output).lines();
    EXPECT_TRUE(std::ranges::any_of(output, [&](const OutputLine& line) { return line.text.starts_with(Warning); }));
    EXPECT_EQ(findTask(L"Build")->getDependencyCount(), 0U);
}

TEST_F(ServerCommandsTest, TheWindowsRespondWhileTheShareDoesNot)
{
    // Plays an exchange with a share that never answers: after its question it waits until it is
    // cancelled. The window can react to that only if the job does not occupy the thread of the
    // windows.
    const ServerJob stuckJob = [](UpdateHelper& job) {
        // The argument itself contains a format sign. The line must read "Waiting for 100%s", so
        // the text may be formatted once and not a second time.
        job.postProgress(L"Waiting for %s", L"100%s");
        std::ignore = job.postError(ServerResult::FileLocked, L"No answer");
        if (!job.askQuestion({L"Go on?", L"Question", MB_YESNO})) return false;
        while (!job.cancelled)
            Sleep(1);
        return false;
    };
    const DialogAnswer question([&](win::WindowRef box) {
        const win::WindowRef progress = getInnermostDialog();
        const auto& list = dynamic_cast<COutputListView&>(*win::Window::fromHandle(progress.item(IDC_SERVER_MESSAGES)));
        EXPECT_EQ(list.lines().at(0).text, L"Waiting for 100%s");
        EXPECT_EQ(list.lines().at(1).textColor, ServerAlertColor);
        // The main window must be disabled during the exchange, or commands could change the
        // project under the running job.
        EXPECT_FALSE(frame().isEnabled());
        test::screenshot(progress, L"server-progress");
        box.sendCommand(IDYES);
        // The timer belongs to the exchange window and fires in its modal loop, when the box is
        // gone and the job is already waiting. It then asks the program to quit and cancels the
        // job, in that order.
        SetTimer(progress, 1, 100, [](HWND dialog, UINT, UINT_PTR, DWORD) {
            PostQuitMessage(7);
            win::WindowRef(dialog).sendCommand(IDCANCEL);
        });
    });
    UpdateHelper record;
    EXPECT_FALSE(runServerJobModal(frame(), stuckJob, record, Linger::No));
    EXPECT_TRUE(record.cancelled);
    EXPECT_TRUE(frame().isEnabled());
    // The request to quit arrived while the modal loop was running. That loop has to hand it on
    // instead of swallowing it, so that the main loop ends with the same code, 7.
    EXPECT_EQ(win::runMessageLoop(), 7);
}

// A refusal names the file, whose path may be long: a line that the list would cut widens the window, and one that is
// wider than the screen wraps.
TEST_F(ServerCommandsTest, ALineWiderThanTheExchangeWindowWidensItAndWrapsPastTheScreen)
{
    const ServerJob job = [](UpdateHelper& record) {
        record.postProgress(L"The local file C:\\plans\\the plan of the whole department for the coming year.px is "
                            L"older than what its client has sent: it is a copy or a backup.");
        std::wstring wide;
        // Three hundred times five characters make a line of 1500, meant to be wider than any
        // usual screen.
        for (int word = 0; word < 300; ++word)
            wide += L"word ";
        record.postAlert(L"%s", wide);
        // Holds the job until the window has been measured. Without a question, the job would end
        // at once and the window would close.
        std::ignore = record.askQuestion({L"Read?", L"Question", MB_OK});
        return true;
    };
    const DialogAnswer question([&](win::WindowRef box) {
        const win::WindowRef progress = getInnermostDialog();
        const win::WindowRef messages = progress.item(IDC_SERVER_MESSAGES);
        const auto& list = dynamic_cast<COutputListView&>(*win::Window::fromHandle(messages));
        // The two limits belong together: the list is as wide as its widest line, and the window
        // is no wider than the work area. Both can hold only if the window has grown for the first
        // message and the second has been wrapped.
        EXPECT_LE(list.widestLine(), messages.clientRect().width());
        EXPECT_LE(progress.windowRect().width(), progress.workArea().width());
        // One line for the progress message and at least two for the alert. The loop below starts
        // after the first line, so the progress message must have stayed in one piece, and each
        // piece of the alert must have kept its colour.
        ASSERT_GT(list.lines().size(), 2U);
        for (const OutputLine& line : std::span(list.lines()).subspan(1))
            EXPECT_EQ(line.textColor, ServerAlertColor);
        test::screenshot(progress, L"server-progress-wide");
        box.sendCommand(IDOK);
    });
    UpdateHelper record;
    EXPECT_TRUE(runServerJobModal(frame(), job, record, Linger::No));
}

TEST_F(ServerCommandsTest, SharesAPlainProjectAndFreesACopy)
{
    const test::Plan plain{folder / L"plain.px"};
    plain.task(L"Only", 2);
    plain.root->createConfiguration();
    open(plain);
    const std::wstring shared = plan.share / L"new.px";
    {
        // The server file is still to be made, so the dialog saves.
        const DialogAnswer file([&](win::WindowRef dialog) {
            EXPECT_NE(dialog.item(IDOK).text().find(L"Save"), std::wstring::npos);
            choosing(shared)(dialog);
        });
        // Answers the dialog that follows the choice of the file.
        const DialogAnswer connect(IDOK);
        run(Command::SaveAsServerProject);
    }
    ASSERT_TRUE(shell().session.serverBound);
    EXPECT_EQ(plan.describe(shared), L"Only:2");
    {
        // Four dialogs in turn: the server file, then the same path as local file, which is
        // refused, the Retry in that box, and the choice of another local file. The last one
        // counts, so second.px becomes the open project.
        const DialogAnswer file(choosing(shared)), same(choosing(shared)), retry(IDRETRY),
            local(choosing(folder / L"second.px"));
        run(Command::OpenServerProject);
        EXPECT_EQ(retry.caption(), L"Server and local file are identical");
    }
    ASSERT_EQ(database().getDocumentFileName(), folder / L"second.px");

    const DialogAnswer file(choosing(folder / L"copy.px"));
    run(Command::StoreLocalCopy);
    // The copy no longer belongs to a server file, so its tasks can be changed without a lock.
    EXPECT_FALSE(shell().session.serverBound);
    EXPECT_TRUE(findTask(L"Only")->isWritable());
}

/// A sprint with Carl, and in it the stories Open, with Waiting and Begun, and Held, with Held task. Gives Held.
DBUID addSprint(const test::Plan& server)
{
    const CIResource carl = server.resources->getResource(0);
    const CITask sprint = server.task(L"Sprint", 7);
    sprint->setType(eTaskType::Sprint);
    sprint->setScheduleType(eScheduleType::FixedStart);
    // Start times are counted in minutes, so the day is multiplied by the minutes of a day.
    sprint->setStartTime(test::PlanStartDay * MinutesPerDay);
    const CISprintAssignment staff = sprint->createSprintAssign();
    staff->setResource(carl);
    const CITask reservation = staff->createReservation();
    reservation->setType(eTaskType::Reservation);
    reservation->setScheduleType(eScheduleType::FixedStart);
    reservation->setAllocationType(eAllocationType::FixedDuration);
    reservation->setWork(7);
    test::assign(reservation, carl);

    const CITask open = server.subtask(sprint, L"Open"), held = server.subtask(sprint, L"Held");
    server.subtask(open, L"Waiting", 1);
    // Begun has a resource and a progress of 30, and Waiting has neither. The gestures tried later
    // thus meet cards in different states.
    server.subtask(open, L"Begun", 1, carl)->setProgress(30);
    server.subtask(held, L"Held task", 1);
    // The ID outlives the open file, while the task object belongs to the database that is opened
    // for this edit. It also lets the story be locked by name later.
    return held->getUID();
}

/// Of the chart or the list, in its client area.
win::Point centreOf(const RowView& view, const CIObject& object)
{
    // Row rectangles are measured from the top of the whole content, while the mouse needs a point
    // in the window. A centre at 500 in a view scrolled down by 200 lies at 300. The object must
    // have a row in the view.
    return view.getRowRect(view.getRows().indexOfObject(object)).center() - view.scrollOffset();
}

win::Point onBar(ChartView& chart, const CIObject& object)
{
    // Converts the bar to window coordinates and aims three pixels inside its left end, so that a
    // short bar is hit as well. A bar that starts at 100 in a chart scrolled by 40 is taken at 63.
    const win::Rect bar = chart.getBarRect(chart.getRows().indexOfObject(object)).moved(-chart.scrollOffset());
    return {bar.left + 3, bar.center().y};
}

void clickCell(CGridControl& grid, int row, int column)
{
    const GridCell* const cell = grid.cellAt({row, column});
    // Not every place in the grid has a cell. Leaving quietly lets the caller go through all rows
    // and columns without knowing which are empty.
    if (!cell) return;
    // The point is worked out before the first message, so the cell is not used again after a
    // click that might rebuild the grid.
    const LPARAM point = win::toLParam(cell->rect.center() - grid.scrollOffset());
    grid.send(WM_LBUTTONDOWN, MK_LBUTTON, point);
    grid.send(WM_LBUTTONUP, 0, point);
}

/// Clicks each cell and types over it, as if an editor had opened.
void typeIntoEveryCell(CGridControl& grid)
{
    // Row and column counts are read afresh in each round, since typing can change what the grid
    // shows.
    for (int row = 0; row < grid.model().rowCount(); ++row) {
        for (int column = 0; column < std::ssize(grid.columnEdges()); ++column) {
            clickCell(grid, row, column);
            test::typeText(L"7\r");
            // Escape closes an editor that Enter has left open, so the next click does not end an
            // edit from the cell before.
            test::pressKey(VK_ESCAPE);
        }
    }
}

TEST_F(ServerCommandsTest, NoGestureChangesWhatIsNotLocked)
{
    // A dependency of an unlocked task on the locked one, and a sprint of which one story is locked.
    test::SharedPlan::edit(plan.server, [&](const test::Plan& server) {
        test::link(CITask{server.db->getObject(plan.ids.at(L"Build"))},
                   CITask{server.db->getObject(plan.ids.at(L"Sketch"))});
        // Adds the story to the names that the shared plan knows, so it can be locked in the same
        // way as Build.
        plan.ids[L"Held"] = addSprint(server);
    });
    plan.lock(plan.ann, {L"Build", L"Held"});
    openClient();
    run(Command::UpdateFromServer);
    const CITask design = findTask(L"Design"), sketch = findTask(L"Sketch"), build = findTask(L"Build");
    const CITask open = findTask(L"Open"), waiting = findTask(L"Waiting"), begun = findTask(L"Begun");
    const CITask held = findTask(L"Held"), heldTask = findTask(L"Held task");
    const CIResource carl = shell().manager.getRoot()->getResourceRoot()->getResource(0);
    // Without these conditions the test would prove nothing. The lock on the story Held must cover
    // the task below it, while Begun and its story Open stay read-only.
    ASSERT_TRUE(build->isWritable() && !sketch->isWritable() && findDependencyOn(sketch, build));
    ASSERT_TRUE(heldTask->isWritable() && !begun->isWritable() && !open->isWritable());
    // Real keys and clicks go to the window in the foreground, so the frame has to be there first.
    test::activate(frame());
    // The check stores its findings in the plan. It is run before the state is recorded, so that
    // its writing is not counted as the work of a gesture.
    run(Command::CheckProject);
    const std::wstring before = snapshot();
    // The count catches what the snapshot cannot show: a value that was changed and then set back,
    // and a change to the findings.
    const unsigned changes = database().getModificationCount();
    const auto expectNoChange = [&](const char* route) {
        // Lets what a gesture has posted take effect before the comparison.
        test::pump();
        EXPECT_EQ(snapshot(), before) << route;
        EXPECT_EQ(database().getModificationCount(), changes) << route;
    };

    PlanView& project = *shell().panes.find<PlanView>(PaneId::Project);
    PlanView& resources = *shell().panes.find<PlanView>(PaneId::Resources);
    const auto typeIntoRow = [&](PlanView& view, const CIObject& object) {
        CDataList& list = view.list();
        const int row = list.getRows().indexOfObject(object);
        // A failure here leaves only this lambda. The test goes on, with the failure recorded.
        ASSERT_GE(row, 0);
        for (int column = 0; column < list.getColumns().count(); ++column) {
            test::click(list, list.getCellRect(row, column).center() - list.scrollOffset());
            test::pressKey(VK_F2);
            test::typeText(L"7\r");
            test::pressKey(VK_ESCAPE);
        }
    };

    shell().panes.activatePane(PaneId::Project);
    select(design);
    // Sketch is a child of Design and has a row only while Design is expanded.
    run(Command::ExpandItem);
    test::pump();
    for (const CITask& task : {design, sketch})
        typeIntoRow(project, task);
    expectNoChange("cells of the task list");

    ChartView& chart = project.chart();
    for (const CITask& task : {design, sketch}) {
        const win::Point grab = onBar(chart, task);
        test::drag(chart, grab, grab + win::Point(60, 0));
        // Control is held until the end of this round, so the second drag draws a link from the
        // locked Build to the unlocked task instead of moving a bar.
        const test::HeldKeys control{VK_CONTROL};
        test::drag(chart, onBar(chart, build), onBar(chart, task));
    }
    expectNoChange("bars and links of the chart");

    // Makes the same drag with the right button as well, in case a view treats it differently.
    const auto bothDrags = [](win::WindowRef window, win::Point from, win::Point to) {
        test::drag(window, from, to);
        test::mouseDown(window, from, test::MouseButton::Right);
        test::moveMouse(window, to);
        test::mouseUp(window, to, test::MouseButton::Right);
    };
    CDataList& list = project.list();
    bothDrags(list, centreOf(list, sketch), centreOf(list, build));
    // Build is locked and may be changed itself, but dropping it on Design would also change
    // Design, which is not.
    bothDrags(list, centreOf(list, build), centreOf(list, design));
    bothDrags(chart, onBar(chart, sketch), onBar(chart, build));
    expectNoChange("rows dragged");

    select(sketch);
    CGridControl& details = shell().panes.find<CTaskInfoDialog>(PaneId::Details)->grid();
    typeIntoEveryCell(details);
    expectNoChange("details of a task");
    {
        const DialogAnswer dependencies{[](win::WindowRef dialog) {
            // The grid is left with OK, so anything it had accepted would be stored and show up in
            // the comparison.
            CGridControl& grid = dynamic_cast<CDependencyDialog&>(*win::Window::fromHandle(dialog)).grid();
            typeIntoEveryCell(grid);
            dialog.sendCommand(IDOK);
        }};
        run(Command::EditDependencies);
    }
    expectNoChange("dependency dialog");

    shell().panes.activatePane(PaneId::Resources);
    test::pump();
    typeIntoRow(resources, carl);
    select(carl);
    typeIntoEveryCell(details);
    expectNoChange("resource list and its details");
    {
        const DialogAnswer calendars{[](win::WindowRef dialog) {
            // Each call continues after the page found last and gives null when there are no more.
            // All commands go to all pages, which saves knowing which page has which button. They
            // are sent to the page itself, so a disabled button does not hold them back.
            for (HWND page = nullptr; (page = ::FindWindowExW(dialog, page, WC_DIALOG, nullptr));)
                for (const int button :
                     {IDC_CALENDAR_NEW, IDC_SET_COPY, IDC_DAY_NEW, IDC_DAY_DELETE, IDC_CALENDAR_DELETE})
                    win::WindowRef(page).sendCommand(button);
            dialog.sendCommand(IDOK);
        }};
        run(Command::EditCalendars);
        EXPECT_EQ(calendars.caption(), L"Calendar settings (read only)");
    }
    expectNoChange("calendar dialog");

    shell().panes.activatePane(PaneId::SprintBoard);
    // Both panes have to be visible together, because a card is dragged from one to the other
    // below.
    shell().panes.activatePane(PaneId::SprintResources);
    CSprintTaskView& board = *shell().panes.find<CSprintTaskView>(PaneId::SprintBoard);
    const CSprintResourceView& loads = *shell().panes.find<CSprintResourceView>(PaneId::SprintResources);
    test::pump();
    // The place is worked out at each use, since a card that has moved shifts the others.
    const auto cellOf = [&](const CITask& card) {
        return board.getLayout().getCellRect(board.getGrid().indexOf(card));
    };
    const auto inColumn = [&](BoardColumn column, const CITask& card) {
        return win::Point(board.getLayout().getTitleRect(column).center().x, cellOf(card).center().y);
    };
    // A card that is missing from the board has no cell to aim at, and the gestures on it would
    // pass without touching anything.
    for (const CITask& card : {open, waiting, begun, held, heldTask})
        ASSERT_NE(board.getGrid().indexOf(card), NoRow) << card->getName();

    // Each with what it does to a card of the locked story.
    const struct {
        const char* route;
        std::function<void(const CITask&)> perform;
        // Asked only for the locked task at the end. It proves that the gesture works when it is
        // allowed, so the earlier lack of changes is not due to a missed click.
        std::function<bool(const CITask&)> changed;
    } cardGestures[] = {
        {"card dragged between the columns",
         [&](const CITask& card) {
             // Running comes last because it leaves a progress of 50, which neither Waiting nor
             // Begun starts with.
             for (const BoardColumn column : {BoardColumn::Pending, BoardColumn::Finished, BoardColumn::Running})
                 test::drag(board, cellOf(card).center(), inColumn(column, card));
         },
         [](const CITask& card) { return card->getProgress() == 50; }},
        {"card dropped on a sprint resource",
         [&](const CITask& card) {
             select(card);
             test::pump();
             // The mouse is described in the board's coordinates throughout the drag, so the row
             // in the other pane is converted by way of the screen.
             const win::Point carlsRow = board.toClient(loads.toScreen(loads.getRowRect(1).center()));
             test::drag(board, cellOf(card).center(), carlsRow);
         },
         [&](const CITask& card) { return assignedResourceOf(card) == carl; }},
        {"editors of a card",
         [&](const CITask& card) {
             test::click(board, cellOf(card).center());
             test::pressKey(VK_F2);
             test::typeText(L"7\t");
             // The gesture before has given the card to Carl. One step up in the list takes him
             // off again, which is why no resource is expected afterwards.
             test::pressKey(VK_UP);
             test::typeText(L"\t7\t7\r");
             // Replaces the 7 that was typed as the name by way of a double click. The card ends
             // as 8, with no resource, a progress of 7 and a work of 7.
             test::doubleClick(board, getSprintCellRect(TaskColumn::Name, cellOf(card), getUiResources()).center());
             test::typeText(L"8\r");
         },
         [](const CITask& card) {
             return card->getName() == L"8" && !assignedResourceOf(card) && card->getProgress() == 7 &&
                    card->getWork() == 7;
         }},
        {"insert on the row of a card",
         [&](const CITask& card) {
             // Clicks beside the card, in its row, and inserts from there. In the story Held, the
             // new card joins Held task, which makes two.
             test::click(board, inColumn(BoardColumn::Running, card));
             test::pressKey(VK_INSERT);
             test::typeText(L"New\r");
         },
         [](const CITask& card) {
             return CITask
             {
                 card->getParent()
                 } -> tasks().size() == 2;
         }},
    };
    for (const auto& gesture : cardGestures) {
        for (const CITask& card : {waiting, begun})
            gesture.perform(card);
        expectNoChange(gesture.route);
    }
    // Only Held is locked. Each drag also involves Open, which must keep its place, its tasks and
    // its number of copies.
    test::drag(board, cellOf(open).center(), cellOf(held).center());
    test::drag(board, cellOf(held).center(), cellOf(open).center());
    {
        const test::HeldKeys copying{VK_SHIFT};
        test::drag(board, cellOf(open).center(), cellOf(held).center());
    }
    expectNoChange("stories dragged");

    shell().panes.activatePane(PaneId::Documentation);
    const win::WindowRef documentation = shell().panes.find<CDocumentationDialog>(PaneId::Documentation)->editor();
    const auto typeDocumentation = [&](const CITask& task) {
        select(task);
        test::pump();
        test::click(documentation);
        test::typeText(L"7");
        test::pump();
    };
    typeDocumentation(sketch);
    expectNoChange("documentation");

    // The same cells, cards and keys take what is done to the locked tasks.
    typeDocumentation(build);
    // Looks for the character anywhere, as the click decides where in the text it is inserted.
    EXPECT_NE(build->getDocumentation().find(L'7'), std::wstring::npos);
    shell().panes.activatePane(PaneId::SprintBoard);
    shell().panes.activatePane(PaneId::SprintResources);
    test::pump();
    for (const auto& gesture : cardGestures) {
        // The gestures run in the order of the list, and the result of one is the start of the
        // next: the card is in Carl's hands when its editors are tried.
        gesture.perform(heldTask);
        test::pump();
        EXPECT_TRUE(gesture.changed(heldTask)) << gesture.route;
    }
    shell().panes.activatePane(PaneId::Project);
    test::pump();
    typeIntoRow(project, build);
    // Every column of the row was given a 7, and the work is among those that took it.
    EXPECT_EQ(build->getWork(), 7);
}

} // namespace
