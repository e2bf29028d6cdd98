/*
 * Opens, saves, renames and closes projects through the running shell, with files on disk, dialogs
 * answered by script and injected file faults. A typical test writes a plan, opens it, renames its
 * first task and then judges by the window title, the bytes of the file and the entries of its
 * folder. Dialog answers must exist before the call that raises the dialog, since that call
 * returns only after the dialog has closed. A second ServerFile in the same process plays another
 * instance competing for the lock.
 */
#include "vu-ta/shell/project/ProjectFiles.h"

#include "basekit/Environment.h"
#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/server/LockRecord.h"
#include "vu-ta/document/server/ServerBinding.h"
#include "vu-ta/shell/panes/OutputListDlg.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test::DialogAnswer;
using test::readFile;
using Names = std::vector<std::wstring>;

enum class Format { Xml, BlockFile };

// Fills in a file dialog. The text goes to whichever control has the focus, which must be the name
// field when the script runs. The path is captured by value, because the script runs later, inside
// the dialog's message loop.
DialogAnswer::Script choose(const std::wstring& path)
{
    return [path](win::WindowRef dialog) {
        win::WindowRef(GetFocus()).setText(path);
        dialog.sendCommand(IDOK);
    };
}

struct ProjectFilesTest : testing::Test, test::ShellFixture {
    /// A plan with the one task "Design".
    void writePlan(Format format = Format::Xml, const std::function<void(test::Plan&)>& adjust = {}) const
    {
        test::Plan plan{path};
        plan.task(L"Design", 2, plan.resource(L"Ann", plan.calendar()));
        if (adjust) adjust(plan);
        ASSERT_TRUE(saveDistributedDatabase(plan.db.get()));
        if (format == Format::Xml) return;
        // A block file is made by overwriting the saved XML with the bytes of the database's own
        // storage file. Its name is fetched while the database is open, its bytes are read after
        // the close.
        const std::wstring store = plan.db->getStorageFileName();
        ASSERT_TRUE(plan.db->close(true, false));
        test::writeFile(path, readFile(store));
    }

    void openPlan(Format format = Format::Xml)
    {
        writePlan(format);
        ASSERT_TRUE(files().openProject(path));
    }

    void rename(std::wstring_view name)
    {
        // Takes the first task whatever it is called, so that it can be renamed repeatedly.
        // Selecting it is what puts its name at the end of the title.
        const CITask task = rootOf(database())->getProjectRoot()->getTask(0);
        select(task);
        const ModelChange change;
        task->setName(name);
    }

    static std::wstring tasksIn(const std::wstring& file)
    {
        // A copy in a folder of its own is opened, so that reading neither meets the lock of an
        // open project nor adds entries beside the original. The names are joined by blanks, as in
        // "Variant Build".
        const test::TempFolder elsewhere;
        test::writeFile(elsewhere / L"copy.px", readFile(file));
        return test::namesOf(test::Plan::open(elsewhere / L"copy.px").project->tasks());
    }

    /// The message with which opening fails. It leaves nothing open and the folder as it was.
    std::wstring refusal(OpenMode mode = OpenMode::Plain)
    {
        // Bytes and folder entries are taken before the attempt and compared after it. The result
        // begins with the caption, so that a test can match "Database locked! File open failed!"
        // across caption and text.
        const std::string bytes = readFile(path);
        const Names entries = plans.entries();
        const DialogAnswer message{IDOK};
        EXPECT_FALSE(files().openProject(path, mode));
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(readFile(path), bytes);
        EXPECT_EQ(plans.entries(), entries);
        return message.caption() + L" " + message.text();
    }

    ProjectFiles& files() { return shell().files; }
    bool isOpen() { return shell().session.isOpen(); }
    std::wstring title()
    {
        // Pending messages are handled first, as the title may be updated by one of them.
        test::pump();
        return frame().text();
    }

    // Base classes are destroyed after the members, so without this call the shell would still be
    // running when the folder goes.
    ~ProjectFilesTest() override { stop(); }

    const test::TempFolder plans;
    const std::wstring path = plans / L"office.px";
    const std::wstring otherPath = plans / L"other.px";
};

/// Whether a lock file was ever free again after it had been taken, as another instance would find it while the
/// program handles a message.
class LockWatch {
public:
    explicit LockWatch(std::wstring projectFile) : m_projectFile(std::move(projectFile))
    {
        // The hook procedure receives no object and finds the watch through this pointer. It is
        // therefore set before the hook goes in, and two watches must not overlap.
        s_watch = this;
        // Windows calls this kind of hook before a sent message reaches its window procedure.
        // Bound to the current thread, it looks at the lock in the midst of a save, whenever a
        // window is sent a message.
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &onMessage, nullptr, GetCurrentThreadId());
    }
    LockWatch(const LockWatch&) = delete;
    LockWatch& operator=(const LockWatch&) = delete;
    ~LockWatch()
    {
        UnhookWindowsHookEx(m_hook);
        s_watch = nullptr;
    }

    bool wasTaken() const { return m_taken; }
    bool wasFreedBetween() const { return m_freedBetween; }

private:
    static LRESULT CALLBACK onMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        if (s_watch) s_watch->probe();
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Tries the lock as another instance would. Free counts only after the lock has been seen
    // taken: free, taken, free sets m_freedBetween, while free, taken, taken leaves it false. A
    // lock file that does not exist counts as free.
    void probe()
    {
        if (!test::exists(ServerFile::getLockPath(m_projectFile))) {
            m_freedBetween = m_freedBetween || m_taken;
            return;
        }
        ServerFile other;
        if (other.openLockFile(m_projectFile))
            m_freedBetween = m_freedBetween || m_taken;
        else
            m_taken = true;
    }

    static inline LockWatch* s_watch = nullptr;
    std::wstring m_projectFile;
    HHOOK m_hook = nullptr;
    bool m_taken = false;
    bool m_freedBetween = false;
};

struct EitherFormat : ProjectFilesTest, testing::WithParamInterface<Format> {};
INSTANTIATE_TEST_SUITE_P(ProjectFiles, EitherFormat, testing::Values(Format::Xml, Format::BlockFile));

TEST_P(EitherFormat, OnlyYesAtTheQuestionWritesTheFile)
{
    writePlan(GetParam());
    const std::string before = readFile(path);
    ASSERT_TRUE(files().openProject(path));
    EXPECT_TRUE(title().starts_with(L"vu-ta - " + path));
    EXPECT_FALSE(isEnabled(Command::Save));
    EXPECT_EQ(database().getUndoCount(), 0u);

    rename(L"Declined");
    EXPECT_EQ(title(), L"vu-ta - " + path + L"* : Declined");
    EXPECT_TRUE(isEnabled(Command::Save));
    // Cancel comes first because it leaves the project open with its change, so that No can then
    // answer the same question. Neither writes the file.
    for (const int button : {IDCANCEL, IDNO}) {
        const DialogAnswer question{button};
        run(Command::Close);
        EXPECT_EQ(question.text(), L"Save changes in\n" + path + L"?");
        EXPECT_EQ(isOpen(), button == IDCANCEL);
        EXPECT_EQ(readFile(path), before);
    }
    EXPECT_EQ(plans.entries(), Names{L"office.px"});

    ASSERT_TRUE(files().openProject(path));
    rename(L"Kept");
    const DialogAnswer question{IDYES};
    run(Command::Close);
    EXPECT_EQ(title(), L"vu-ta - no project loaded");
    EXPECT_EQ(tasksIn(path), L"Kept");
    EXPECT_EQ(checkForBinaryFile(path), GetParam() == Format::BlockFile);
}

TEST_P(EitherFormat, SaveThatFailsAnywhereSaysSoAndKeepsTheChanges)
{
    openPlan(GetParam());
    const std::string before = readFile(path);
    rename(L"Precious");

    // Each round lets one kind of file operation fail. Sending the close raises the question, Yes
    // starts the save, and its failure must leave the project, the change and the old bytes in
    // place, so the next round starts from the same state.
    for (const FileOperation failing :
         {FileOperation::Create, FileOperation::Write, FileOperation::Flush, FileOperation::Move}) {
        const FileFault fault([&](FileOperation operation, const std::wstring&) { return operation == failing; });
        const DialogAnswer question{IDYES};
        const DialogAnswer failure{IDOK};
        frame().send(WM_CLOSE);
        ASSERT_TRUE(isOpen());
        EXPECT_TRUE(failure.text().starts_with(L"Save of XML file failed!\n\n" + path)) << failure.text();
        EXPECT_TRUE(database().isModified());
        EXPECT_EQ(readFile(path), before);
    }
    // With no fault in force, the same change can still be saved after the four failures.
    EXPECT_TRUE(files().saveProject());
    EXPECT_FALSE(database().isModified());
    EXPECT_EQ(tasksIn(path), L"Precious");
}

TEST_P(EitherFormat, SaveAsLeavesTheFormerFileAloneAndKeepsTheSelection)
{
    writePlan(GetParam(), [](test::Plan& plan) { plan.task(L"Build"); });
    const std::string before = readFile(path);
    ASSERT_TRUE(files().openProject(path));
    rename(L"Variant");
    // rename has selected "Variant"; choosing the other task shows that it is the selection that
    // lasts, and not merely the first task.
    select(findTask(L"Build"));

    const DialogAnswer dialog{choose(otherPath)};
    run(Command::SaveAs);
    EXPECT_EQ(title(), L"vu-ta - " + otherPath + L" : Build");
    // The lock has moved with the project: office.px has none left, and other.px has its own.
    EXPECT_EQ(plans.entries(), (Names{L"office.px", L"other.px", L"other.~lock"}));
    EXPECT_EQ(tasksIn(otherPath), L"Variant Build");
    EXPECT_EQ(readFile(path), before);

    start();
    run(Command::FirstRecentFile);
    EXPECT_EQ(title(), L"vu-ta - " + otherPath + L" : Build");
}

TEST_F(ProjectFilesTest, HigherVersionIsRefusedUntouched)
{
    // 0x105 is written as 1.05 in the message, one step above the supported 0x104.
    writePlan(Format::Xml, [](test::Plan& plan) { plan.db->setVersion(0x105); });
    EXPECT_TRUE(refusal().starts_with(
        L"Unsupported file version! File has a higher version scheme  1.05 than the current supported 01.04)!"));
}

TEST_F(ProjectFilesTest, FileThatCannotBeOpenedIsNamedWithTheReason)
{
    EXPECT_NE(refusal().find(L"(no such file)"), std::wstring::npos);

    test::writeFile(path, "<Root Version=\"260\">\n\n</Wrong>");
    const std::wstring damaged = refusal();
    EXPECT_TRUE(damaged.starts_with(L"File open failed! Load of file \"" + path + L"\" failed!\nLine 3, column "))
        << damaged;

    // Now the file is whole, so that the lock alone stands in the way.
    writePlan();
    ServerFile otherInstance;
    ASSERT_TRUE(otherInstance.openLockFile(path));
    EXPECT_TRUE(refusal().starts_with(L"Database locked! File open failed!"));
    EXPECT_TRUE(refusal(OpenMode::ServerReopen).ends_with(L"Try again later!"));
}

// Wine lets its root user write into any folder, so what a read-only share or medium answers is given here.
TEST(LockRefusal, OnlyAFolderThatTakesNoFileAndHoldsNoLockIsTakenForReadOnly)
{
    // The error code does not decide by itself: ERROR_ACCESS_DENIED means a read-only folder when
    // there is no lock file, but a project held elsewhere when there is one.
    const struct {
        DWORD error;
        bool lockFileExists;
        LockRefusal refusal;
    } cases[] = {
        {ERROR_SHARING_VIOLATION, true, LockRefusal::HeldElsewhere},
        {ERROR_ACCESS_DENIED, false, LockRefusal::FolderReadOnly},
        {ERROR_WRITE_PROTECT, false, LockRefusal::FolderReadOnly},
        // Perhaps locked from a machine that may write there.
        {ERROR_ACCESS_DENIED, true, LockRefusal::HeldElsewhere},
        {ERROR_WRITE_PROTECT, true, LockRefusal::HeldElsewhere},
    };
    for (const auto& [error, lockFileExists, refusal] : cases)
        EXPECT_EQ(lockRefusalOf(error, lockFileExists), refusal) << error << " " << lockFileExists;
}

TEST_F(ProjectFilesTest, OldIncompleteProjectIsBroughtUpToDateInMemoryOnly)
{
    // 258 is 0x102, older than the supported 0x104, and the root is empty. Two boxes follow, one
    // for the version and one for the repaired content.
    const std::string text = "<Root Version=\"258\"/>";
    test::writeFile(path, text);
    const DialogAnswer version{IDOK};
    const DialogAnswer repair{IDOK};
    ASSERT_TRUE(files().openProject(path));
    EXPECT_EQ(version.caption(), L"File version not matching!");
    EXPECT_EQ(repair.caption(), L"Database content corrected!");
    EXPECT_EQ(database().getVersion(), ProjectDataVersion);
    EXPECT_TRUE(rootOf(database())->hasResourceRoot());
    run(Command::Close);
    EXPECT_EQ(readFile(path), text);
}

TEST_F(ProjectFilesTest, SaveAsReplacesAnotherProjectOnlyWhenAllIsWell)
{
    openPlan();
    rename(L"Mine");
    test::writeFile(otherPath, "theirs");
    // Has to hold after each attempt that fails: the other file keeps its bytes, and the project
    // keeps its name and its mark of unsaved changes.
    const auto expectNothingHappened = [&] {
        EXPECT_EQ(readFile(otherPath), "theirs");
        EXPECT_EQ(title(), L"vu-ta - " + path + L"* : Mine");
    };
    {
        const DialogAnswer dialog{choose(otherPath)};
        const DialogAnswer overwrite{IDNO};
        run(Command::SaveAs);
        expectNothingHappened();
    }
    {
        ServerFile otherInstance;
        ASSERT_TRUE(otherInstance.openLockFile(otherPath));
        const DialogAnswer message{IDOK};
        EXPECT_FALSE(files().saveProjectTo(otherPath));
        EXPECT_EQ(message.caption(), L"Database locked!");
        expectNothingHappened();
    }
    {
        const FileFault fault([](FileOperation operation, const auto&) { return operation == FileOperation::Move; });
        const DialogAnswer message{IDOK};
        EXPECT_FALSE(files().saveProjectTo(otherPath));
        expectNothingHappened();
    }
    {
        const DialogAnswer message{IDOK};
        // The folder does not exist, so this save fails without an injected fault.
        EXPECT_FALSE(files().saveProjectTo(plans / L"missing\\other.px"));
        EXPECT_TRUE(message.text().starts_with(L"Save of XML file failed!"));
        expectNothingHappened();
    }
    // The project's own lock is no obstacle.
    EXPECT_TRUE(files().saveProjectTo(path));
    // The other instance and the fault ended with their blocks, so nothing stands in the way any
    // more.
    EXPECT_TRUE(files().saveProjectTo(otherPath));
    EXPECT_EQ(tasksIn(path) + tasksIn(otherPath), L"MineMine");
}

TEST_F(ProjectFilesTest, APartFileThatASaveMayNotWriteIsNamedInTheOutputPane)
{
    // Named by the file, but neither read when it opened nor in its folder: a save puts its objects elsewhere.
    const test::TempFolder elsewhere;
    // Nothing is ever written at this path; the plan merely names it as a part file, and the saves
    // must not create it.
    const std::wstring library = elsewhere / L"library.px";
    writePlan(Format::Xml, [&](test::Plan& plan) {
        const CIFileInclude include = plan.root->createConfiguration()->createInclude();
        include->setFileName(library);
        const CIStoredObject stored = plan.root->createStoredObject();
        stored->setName(L"Template");
        include->appendObject(stored);
    });
    ASSERT_TRUE(files().openProject(path));
    // Picks out the warnings, since the pane also receives other lines, such as those of the
    // loading.
    const auto warnings = [&] {
        std::vector<std::wstring> texts;
        for (const OutputLine& line : shell().output.list(PaneId::Output).lines())
            if (line.text.starts_with(L"Warning:")) texts.push_back(line.text);
        return texts;
    };
    const auto warningFor = [&](const std::wstring& savedIn) {
        return std::vector<std::wstring>{
            formatText(L"Warning: the part file \"%s\" is not written; its objects are saved in %s", library, savedIn)};
    };

    rename(L"Mine");
    // Another pane is brought up first, so that a visible Output pane is the work of the warning.
    shell().panes.activatePane(PaneId::Find);
    run(Command::Save);
    EXPECT_EQ(warnings(), warningFor(path));
    EXPECT_TRUE(shell().panes.paneWindow(PaneId::Output).isVisible());
    EXPECT_EQ(title(), L"vu-ta - " + path + L" : Mine");
    EXPECT_TRUE(files().saveProjectTo(otherPath));
    EXPECT_EQ(warnings(), warningFor(otherPath));
    EXPECT_FALSE(test::exists(library));
    EXPECT_EQ(tasksIn(otherPath), L"Mine");

    // Saved at the question before another project opens, whose opening clears the pane.
    rename(L"Ours");
    {
        // The project open here is the one at otherPath, since it was last saved there. Yes saves
        // it before path opens, so the warning must name the file saved and not the one now open.
        const DialogAnswer question{IDYES};
        ASSERT_TRUE(files().openProject(path));
    }
    EXPECT_EQ(warnings(), warningFor(otherPath));
    EXPECT_EQ(tasksIn(otherPath), L"Ours");
    // Only the opening that follows the save names it again.
    ASSERT_TRUE(files().queryCloseProject());
    ASSERT_TRUE(files().openProject(otherPath));
    EXPECT_EQ(warnings(), std::vector<std::wstring>{});

    // Saved at the question of Close, whose closing clears the pane.
    rename(L"Closed");
    {
        const DialogAnswer question{IDYES};
        ASSERT_TRUE(files().queryCloseProject());
    }
    EXPECT_EQ(warnings(), warningFor(otherPath));
    EXPECT_EQ(tasksIn(otherPath), L"Closed");
    ASSERT_TRUE(files().openProject(otherPath));

    // Saved at the question before the program ends, whose Output pane goes with it.
    rename(L"Last");
    {
        const DialogAnswer question{IDYES};
        // Two boxes appear during the one message: the question about the changes and then the
        // warning.
        const DialogAnswer box{IDOK};
        EXPECT_TRUE(frame().send(WM_QUERYENDSESSION));
        EXPECT_EQ(box.caption(), L"Part file not written!");
        EXPECT_EQ(std::vector{box.text()}, warningFor(otherPath));
    }
    EXPECT_EQ(tasksIn(otherPath), L"Last");
}

// Else another instance could take the project between the save and the reopening.
TEST_F(ProjectFilesTest, ProjectKeepsTheLockThatItsSaveHasTaken)
{
    {
        // Starts before the project exists, so as to see the lock taken for the first time. The
        // block ends this watch before the next one begins.
        const LockWatch watch{path};
        ASSERT_TRUE(files().createProject(path));
        // A watch that saw nothing would also report that the lock was never freed, so the taking
        // is checked first.
        EXPECT_TRUE(watch.wasTaken());
        EXPECT_FALSE(watch.wasFreedBetween());
    }
    // Covers a new name, the project's own file, and the return to a name it had before.
    for (const std::wstring& target : {otherPath, otherPath, path}) {
        const LockWatch watch{target};
        ASSERT_TRUE(files().saveProjectTo(target));
        EXPECT_EQ(title(), L"vu-ta - " + target);
        EXPECT_TRUE(watch.wasTaken());
        EXPECT_FALSE(watch.wasFreedBetween());
    }
    ServerFile otherInstance;
    EXPECT_FALSE(otherInstance.openLockFile(path));
    EXPECT_TRUE(otherInstance.openLockFile(otherPath));
}

TEST_F(ProjectFilesTest, WriteProtectedProjectIsSavedOnlyUnderAnotherName)
{
    writePlan();
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    // Turns off the notice about opening a read-only file, so that no answer is needed for it.
    shell().config->showAgainOptions->openReadOnlyFile = false;
    ASSERT_TRUE(files().openProject(path));
    rename(L"Changed");
    EXPECT_EQ(title(), L"vu-ta - " + path + L"* [Read only] : Changed");
    EXPECT_FALSE(isEnabled(Command::Save));
    EXPECT_FALSE(files().saveProject());

    // Yes is the answer in both rounds, and a file dialog follows because the project cannot be
    // saved in place. Cancelled, it refuses the end of the session and keeps the project; given a
    // name, it lets the session end.
    for (const bool goesThrough : {false, true}) {
        const DialogAnswer question{IDYES};
        const DialogAnswer dialog = goesThrough ? DialogAnswer{choose(otherPath)} : DialogAnswer{IDCANCEL};
        EXPECT_EQ(frame().send(WM_QUERYENDSESSION), goesThrough);
        EXPECT_EQ(isOpen(), !goesThrough);
    }
    EXPECT_EQ(tasksIn(path) + tasksIn(otherPath), L"DesignChanged");
    // Windows does not delete a file with the read-only attribute, so it is taken off before the
    // folder goes.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ProjectFilesTest, UntitledProjectLeavesNoTraceAndDoesNotInfectTheNext)
{
    // Listed before and after, so that whatever an untitled project puts among the temporary files
    // must be gone once it is closed.
    const auto temporaryFiles = [] { return FileSystem::findFiles(getEnvironmentValue(L"TEMP") + L"\\*"); };
    const Names before = temporaryFiles();
    const size_t settings = shell().config->recentSettings->projectSettings.size();
    {
        const DialogAnswer configuration{IDCANCEL};
        run(Command::New);
        EXPECT_FALSE(isOpen());
    }
    {
        // The new project is saved before its configuration dialog comes up: when the move fails,
        // the one prepared answer goes to the error message.
        const FileFault fault([](FileOperation operation, const auto&) { return operation == FileOperation::Move; });
        const DialogAnswer message{IDOK};
        run(Command::New);
        EXPECT_TRUE(message.text().starts_with(L"Save of XML file failed!"));
        EXPECT_FALSE(isOpen());
    }
    const DialogAnswer configuration{IDOK};
    run(Command::New);
    EXPECT_EQ(title(), L"vu-ta - <untitled>");
    EXPECT_FALSE(isEnabled(Command::ExploreFolder));
    run(Command::Close);
    EXPECT_EQ(temporaryFiles(), before);
    EXPECT_EQ(shell().config->recentSettings->projectSettings.size(), settings);

    ASSERT_TRUE(files().createProject(path));
    EXPECT_EQ(rootOf(database())->getConfigurationCount(), 1u);
    run(Command::Close);
    EXPECT_EQ(plans.entries(), Names{L"office.px"});
}

TEST_F(ProjectFilesTest, DatePaneShowsNoDayOfAProjectThatIsClosed)
{
    const auto datePane = [&] { return shell().statusBar.paneText(StatusPane::ChartDate); };
    // The pointer then rests on the list, so that nothing writes the pane again.
    const auto pointAtTheChart = [&] {
        // Waits over the chart until the pane shows a date, whose text ends in "w)". The result
        // tells whether one appeared, so that a pane which was empty all along cannot pass for one
        // that was cleared.
        shell().panes.activatePane(PaneId::Project);
        test::pump();
        const PlanView& view = *shell().panes.find<PlanView>(PaneId::Project);
        test::moveMouse(view.chart(), {40, 100});
        const bool shown = test::pumpUntil([&] { return datePane().ends_with(L"w)"); });
        test::moveMouse(view.list(), {40, 100});
        return shown;
    };

    openPlan();
    ASSERT_TRUE(pointAtTheChart());
    run(Command::Close);
    EXPECT_EQ(datePane(), L"") << "after Close";

    ASSERT_TRUE(files().openProject(path));
    ASSERT_TRUE(pointAtTheChart());
    {
        const DialogAnswer configuration{IDOK};
        run(Command::New);
    }
    EXPECT_EQ(title(), L"vu-ta - <untitled>");
    EXPECT_EQ(datePane(), L"") << "after New";

    ASSERT_TRUE(pointAtTheChart());
    ASSERT_TRUE(files().openProject(path));
    EXPECT_EQ(datePane(), L"") << "after Open";
}

TEST_F(ProjectFilesTest, OutputPanesKeepNoLinesOfAProjectThatIsClosed)
{
    const COutputListView& check = shell().output.list(PaneId::Check);
    const COutputListView& output = shell().output.list(PaneId::Output);
    openPlan();
    test::activate(frame());
    EXPECT_FALSE(output.lines().empty()) << "the lines of the loading";
    // Each key fills the Check pane with its own report. Ctrl+F4 closes the project, which must
    // empty both panes, and the opening at the end provides a project for the next round.
    for (const auto& [key, report] : {std::pair{VK_F6, "statistic"}, {VK_F7, "check"}}) {
        test::pressKey(key);
        EXPECT_FALSE(check.lines().empty()) << report;
        test::pressKey(VK_F4, {VK_CONTROL});
        ASSERT_FALSE(isOpen());
        EXPECT_TRUE(check.lines().empty()) << "the " << report << " after Ctrl+F4";
        EXPECT_TRUE(output.lines().empty()) << "after Ctrl+F4";
        ASSERT_TRUE(files().openProject(path));
    }
}

TEST_F(ProjectFilesTest, OnlyTheFirstDroppedFileOpensHoweverLongItsPath)
{
    writePlan();
    // Two parts of 150 characters take the path beyond the 260 of MAX_PATH.
    const std::wstring deep = plans / std::wstring(150, L'a') + L'\\' + std::wstring(150, L'b') + L".px";
    FileSystem::createDirsForFile(deep);
    ASSERT_TRUE(FileSystem::copyFile(path, deep, true));

    // Each name in a drop ends with a null, and one more null closes the list. That last one is
    // the terminator of the string itself, which the + 1 below counts.
    const std::wstring names = deep + L'\0' + path + L'\0';
    const size_t bytes = (names.size() + 1) * sizeof(wchar_t);
    using DropHeader = std::array<DWORD, 5>; // the offset of the names first, and last whether they are wide
    // GPTR allocates fixed memory, so the pointer itself can serve as the handle that the message
    // carries.
    auto* drop = static_cast<DropHeader*>(GlobalAlloc(GPTR, sizeof(DropHeader) + bytes));
    *drop = {sizeof(DropHeader), 0, 0, 0, TRUE};
    // The names start right behind the header, at offset 20, as its first field says.
    std::memcpy(drop + 1, names.c_str(), bytes);
    frame().send(WM_DROPFILES, win::toWParam(drop));
    EXPECT_EQ(title(), L"vu-ta - " + deep);
    run(Command::Close);
    FileSystem::deleteFile(deep);
}

TEST_F(ProjectFilesTest, ServerFileOpensReadOnly)
{
    writePlan(Format::Xml, [](test::Plan& plan) { plan.root->setServerProject(true); });
    const DialogAnswer message{IDOK};
    ASSERT_TRUE(files().openProject(path));
    EXPECT_EQ(title(), L"vu-ta - " + path + L" [Read only]");
    EXPECT_FALSE(findTask(L"Design")->isWritable());
}

TEST_F(ProjectFilesTest, ClientFileIsWritableWhereLockedAndWatchesItsServerFile)
{
    test::writeFile(otherPath, "server");
    writePlan(Format::Xml, [&](test::Plan& plan) {
        // The same id names this client in the root and the lock owner of "Locked". They match, so
        // that task is writable, while "Design", which has no owner, is not.
        const DBUID client = DBUID::create();
        plan.root->setServerFile(otherPath);
        plan.root->setClientGuid(uidToHexString(client));
        plan.task(L"Locked")->setCheckoutInformation(buildLockOwnerInfo(client));
        // Stored while the file still reads "server", so that the rewriting further down shows up
        // as a change.
        ASSERT_TRUE(storeServerFileInfo(plan.root, otherPath));
    });
    ASSERT_TRUE(files().openProject(path));
    EXPECT_FALSE(findTask(L"Design")->isWritable());
    EXPECT_TRUE(findTask(L"Locked")->isWritable());
    EXPECT_EQ(shell().session.lockedItems, std::set{findTask(L"Locked")->getUID()});

    // The pane follows with a delay, hence the waiting. Its text is 2 for the server file as
    // recorded, 3 after it was rewritten, 1 after it was deleted and 0 once the project is closed.
    const auto shows = [&](const wchar_t* icon) {
        return test::pumpUntil([&] { return shell().statusBar.paneText(StatusPane::ServerIcon) == icon; });
    };
    EXPECT_TRUE(shows(L"2"));
    test::writeFile(otherPath, "another client's changes");
    frame().scheduleServerPoll({});
    EXPECT_TRUE(shows(L"3"));
    FileSystem::deleteFile(otherPath);
    frame().scheduleServerPoll({});
    EXPECT_TRUE(shows(L"1"));

    run(Command::Close);
    EXPECT_FALSE(shell().session.serverBound);
    EXPECT_TRUE(shows(L"0"));
}

TEST_F(ProjectFilesTest, WindowStaysWhileADialogIsOpen)
{
    openPlan();
    // The script runs while the configuration dialog is open. Its close command to the frame
    // raises the warning, which is answered before send returns; only then is the dialog
    // cancelled, which lets run come back.
    const DialogAnswer configuration{[&](win::WindowRef dialog) {
        frame().send(WM_SYSCOMMAND, SC_CLOSE);
        dialog.sendCommand(IDCANCEL);
    }};
    const DialogAnswer warning{IDOK};
    run(Command::New);
    EXPECT_EQ(warning.caption(), L"Waiting for modal dialog!");
    EXPECT_TRUE(frame().exists());
}

} // namespace
