/*
 * Drives the program's automation object in three ways: directly through its COM methods, by name
 * through late binding, and from VBScript macros that the fixture runs inside the program. A macro
 * reports with Trace, and takeOutput hands the test the lines traced so far. What a call did is
 * then judged from the open project, the output panes or the files read back from disk. A call
 * that is refused returns E_FAIL, and its text is read from the late-bound wrapper.
 */
#include "basekit/Text.h"
#include "tests/support/LateBinding.h"
#include "tests/support/SharedPlan.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Pump.h"
#include "tests/vu-ta/automation/MacroFixture.h"
#include "vu-ta/document/server/ServerFile.h"

#include <algorithm>
#include <set>

namespace {

// Adds to the macro fixture a view of the same automation object as a script has it, and a look at
// what a saved file holds.
class ApplicationTest : public MacroFixture {
public:
    // Opens the file afresh, so the names come from the disk and not from the project in memory.
    // They are joined with spaces, as in "One Two Three".
    std::wstring savedNames(const std::wstring& path) const
    {
        return test::namesOf(test::Plan::open(path).project->tasks());
    }

    // Wraps the base class's app, which exists before this member is initialised, so a call
    // through either reaches the same object.
    const test::LateBound script{app};
};

TEST_F(ApplicationTest, EveryMemberAnswersByNameWithoutAProject)
{
    // Members that need a project and so have to fail here; one that is not in this set has to
    // succeed. The setter of SelectedObject is told apart further down, because its getter shares
    // the name and succeeds.
    const std::set<std::wstring> failing{L"Open",
                                         L"Create",
                                         L"Save",
                                         L"SaveAs",
                                         L"ExecuteMacro",
                                         L"ActivateView",
                                         L"LockItem",
                                         L"UnlockItem",
                                         L"OpenServerFile",
                                         L"LockFullProject",
                                         L"UpdateServer",
                                         L"UpdateClient",
                                         L"CheckDatabase",
                                         L"ReleaseAllLocks",
                                         L"CalculateProject",
                                         L"Undo",
                                         L"Redo",
                                         L"WriteHtmlReport",
                                         L"DeleteCurrentObject",
                                         L"DeleteCurrentTaskWithoutChildren",
                                         L"Cut",
                                         L"Copy",
                                         L"Paste",
                                         L"IncreaseCurrentTaskWork",
                                         L"DecreaseCurrentTaskWork",
                                         L"MoveCurrentTaskEarlier",
                                         L"MoveCurrentTaskLater",
                                         L"UpgradeCurrentTask",
                                         L"DowngradeCurrentTask"};
    // Pins the number of members, so that adding one stops the test until it is decided whether
    // the new one fails without a project.
    ASSERT_EQ(script.members().size(), 49u);
    // A file that does not open is told of without a box, which would hold the call until someone pressed OK.
    for (const test::DispatchMember& member : script.members()) {
        // Quit closes the window that the later calls depend on, so it waits for the end of the
        // test.
        if (member.name == L"Create" || member.name == L"Quit") continue;
        const HRESULT result = script.callWithBlanks(member);
        // Only setting the selection has work to do.
        const bool fails =
            failing.contains(member.name) || (member.name == L"SelectedObject" && member.kind == INVOKE_PROPERTYPUT);
        // Success codes other than S_OK are folded into S_OK, while a failure keeps its own code,
        // so that one other than E_FAIL shows up as a mismatch.
        EXPECT_EQ(FAILED(result) ? result : S_OK, fails ? E_FAIL : S_OK) << member.name;
        if (FAILED(result)) {
            EXPECT_NE(script.failure(), L"") << member.name;
        }
    }
    // Calls that failed midway, ExecuteMacro among them, must not leave the program believing that
    // a script is still running.
    EXPECT_FALSE(isScriptRunning());
    EXPECT_EQ(app->get_Database(nullptr), E_POINTER);
    EXPECT_EQ(app->LockFullProject(nullptr), E_POINTER);

    EXPECT_EQ(script.put(L"Message", std::wstring_view(L"Hello")), S_OK);
    EXPECT_EQ(script.text(L"Message"), L"Hello");
    // A null BSTR stands for the empty string by COM convention, so it clears the message and is
    // no error.
    EXPECT_EQ(app->put_Message(nullptr), S_OK);
    EXPECT_EQ(script.text(L"Message"), L"");

    // The messages are pumped before the next call, which expects the window to be gone. The test
    // still holds app after that and after stop(), as a script in another process could, and its
    // calls have to answer with E_FAIL.
    EXPECT_EQ(script.call(L"Quit"), S_OK);
    test::pump();
    EXPECT_EQ(app->ClearOutput(), E_FAIL) << "The window has closed.";
    stop();
    EXPECT_EQ(app->ClearOutput(), E_FAIL) << "The program has ended.";
}

TEST_F(ApplicationTest, AMacroCreatesFillsAndSavesProjects)
{
    // "Two" is created after Save, so first.px keeps just "One". SaveAs makes second.px the
    // current file, and Close True saves "Three" into that one. The streamed takeOutput() runs
    // only if the assertion fails, so the lines are still there to be taken below.
    ASSERT_TRUE(runMacro(R"(
        Create "%APPDATA%\first.px", False
        Database.ProjectRoot.CreateTask().Name = "One"
        Trace HasChanges
        Save
        Trace HasChanges
        Database.ProjectRoot.CreateTask().Name = "Two"
        SaveAs "%APPDATA%\second.px", False
        Trace CurrentFilePath
        Database.ProjectRoot.CreateTask().Name = "Three"
        Application.Close True
        Trace Database Is Nothing)"))
        << testing::PrintToString(takeOutput());
    const Lines output = takeOutput();
    // Compares the first three lines: changed before Save, unchanged after it, and the new path.
    // The line about Database is left out, and the closed session is checked directly instead.
    EXPECT_EQ(Lines(output.begin(), output.begin() + 3), (Lines{L"1", L"0", folder / L"AppData\\second.px"}));
    EXPECT_FALSE(shell().session.isOpen());
    EXPECT_EQ(savedNames(folder / L"AppData\\first.px"), L"One");
    EXPECT_EQ(savedNames(folder / L"AppData\\second.px"), L"One Two Three");
}

TEST_F(ApplicationTest, AMacroThatSavesIsToldOfAPartFileLeftUnwrittenAndGoesOn)
{
    // Outside the project's folder, and not read when the project opened, as it was not there yet.
    const test::TempFolder elsewhere;
    const std::wstring library = elsewhere / L"library.px";
    const test::Plan plan{officePath};
    plan.task(L"Design", 1);
    // The stored object belongs to an include whose file was not read, so a save has to put the
    // object somewhere else to keep it.
    const CIFileInclude include = plan.root->createConfiguration()->createInclude();
    include->setFileName(library);
    const CIStoredObject stored = plan.root->createStoredObject();
    stored->setName(L"Template");
    include->appendObject(stored);
    open(plan);

    ASSERT_TRUE(runMacro(R"(
        Database.ProjectRoot.CreateTask().Name = "Build"
        Save
        Trace "saved")"))
        << testing::PrintToString(takeOutput());
    // That "saved" was traced shows that the warning did not end the macro. The warning is not
    // among these lines, so it is looked for in the pane itself.
    EXPECT_EQ(takeOutput(), Lines{L"saved"});
    const std::vector<OutputLine>& lines = shell().output.list(PaneId::Output).lines();
    const std::wstring warning =
        formatText(L"Warning: the part file \"%s\" is not written; its objects are saved in %s", library, officePath);
    EXPECT_TRUE(std::ranges::any_of(lines, [&](const OutputLine& line) { return line.text == warning; }));
    EXPECT_EQ(savedNames(officePath), L"Design Build");
}

TEST_F(ApplicationTest, NoFileIsLostToACallThatFails)
{
    const UniqueBstr other = makeBstr(folder / L"other.px");
    test::writeFile(other.get(), "precious");
    EXPECT_EQ(app->SaveAs(other.get(), true), E_FAIL) << "There is no project.";
    // With false as its second argument, a call refuses to replace a file that exists; SaveAs
    // below does the same.
    EXPECT_EQ(app->Create(other.get(), false), E_FAIL);

    openOffice();
    // An unsaved change, so that Create has a question to ask before it drops the project.
    findTask(L"Build")->setName(L"Ship");
    EXPECT_EQ(app->SaveAs(other.get(), false), E_FAIL);
    {
        // Cancelling the question has to stop Create before it touches the file, although true
        // allowed it to replace that file.
        const test::DialogAnswer saveChanges{IDCANCEL};
        EXPECT_EQ(app->Create(other.get(), true), E_FAIL);
    }
    EXPECT_EQ(test::readFile(other.get()), "precious");
    {
        // What a user reads in a box, a script reads from its error, with nobody to press OK.
        const UniqueFile inTheWay{CreateFileW(officePath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        // The handle above shares nothing, so the save that Close is asked for cannot write the
        // file.
        EXPECT_EQ(script.call(L"Close", LONG{1}), E_FAIL);
        EXPECT_TRUE(script.failure().starts_with(L"Save of XML file failed! " + officePath)) << script.failure();
        EXPECT_EQ(shell().output.list(PaneId::Output).lines().back().text, script.failure());
    }
    // The failed save has to leave the project open, or the new name "Ship" would be lost. The
    // blocking handle closed with the block, so the next save gets through.
    ASSERT_TRUE(shell().session.isOpen());
    EXPECT_EQ(app->SaveAs(makeBstr(officePath).get(), true), S_OK);
    EXPECT_EQ(app->Create(other.get(), true), S_OK);
    EXPECT_EQ(app->Close(false), S_OK);
    // The renamed task is in the old file. The other one now holds a project without tasks in
    // place of "precious", since Create was allowed to replace it and nothing was left to ask
    // about.
    EXPECT_EQ(savedNames(officePath), L"Design Ship");
    EXPECT_EQ(savedNames(other.get()), L"");
}

TEST_F(ApplicationTest, ATaskIsOneObjectUntilItsProjectCloses)
{
    openOffice();
    const test::LateBound project = script.object(L"Database").object(L"ProjectRoot");
    // Positions count from 0, so 1 is Build, the second task.
    const test::LateBound task = project.object(L"GetTaskAt", LONG{1});
    EXPECT_EQ(script.put(L"SelectedObject", task.get()), S_OK);
    // Compares the pointers: the selection has to hand back the very object that was put in, not a
    // second wrapper of the same task.
    EXPECT_EQ(script.object(L"SelectedObject").get(), task.get());
    EXPECT_EQ(task.text(L"Name"), L"Build");

    // The script's object outlives the project. Its members have to fail with a text that still
    // names the task, instead of reaching into the closed project.
    run(Command::Close);
    EXPECT_EQ(task.call(L"Name"), E_FAIL);
    EXPECT_EQ(task.failure(), L"[Task.Build] belongs to a project that is no longer open.");
    EXPECT_EQ(script.put(L"SelectedObject", task.get()), E_FAIL);
    EXPECT_EQ(script.failure(), L"No project is open.");
}

TEST_F(ApplicationTest, UndoAndRedoInAMacroTakeItsOwnChangesFirst)
{
    openOffice();
    EXPECT_EQ(script.call(L"Undo"), E_FAIL);
    EXPECT_EQ(script.failure(), L"There is nothing to undo.");
    findTask(L"Build")->setName(L"Ship");
    // The rename to "Ship" was made before the macro and has not been committed. The first Undo
    // must take back "Gone" and leave that rename alone.
    ASSERT_TRUE(runMacro(R"(
        Database.ProjectRoot.CreateTask().Name = "Gone"
        Undo
        Database.ProjectRoot.CreateTask().Name = "Back"
        Undo
        Redo)"));
    // The second Undo removed "Back" and Redo restored it, with creation and name together as one
    // step.
    EXPECT_EQ(taskNames(), L"Design Ship Back");
    EXPECT_EQ(script.call(L"Redo"), E_FAIL);
    EXPECT_EQ(script.failure(), L"There is nothing to redo.");
    // After the macro has ended, its last step can still be undone, again without touching "Ship".
    EXPECT_EQ(app->Undo(), S_OK);
    EXPECT_EQ(taskNames(), L"Design Ship");
}

TEST_F(ApplicationTest, AMacroEditsThroughTheCommands)
{
    openOffice();
    // The selection moves from Design to Build, whose work one increase brings to 2. Build is
    // copied, then Design is cut with True, which adds it to the clipboard instead of replacing
    // the copy.
    ASSERT_TRUE(runMacro(R"(
        ActivateView 1
        Application.SelectedObject = Database.ProjectRoot.GetTaskAt(0)
        Trace "Begin"
        SelectNext
        IncreaseCurrentTaskWork
        Trace SelectedObject.Name & SelectedObject.Work
        Copy False
        SelectPrevious
        Cut True
        UpdateWindows
        Paste)"))
        << testing::PrintToString(takeOutput());
    EXPECT_EQ(takeOutput(), (Lines{L"Begin", L"Build2"}));
    // The cut leaves one Build, and Paste puts the copied Build and the cut Design after it.
    EXPECT_EQ(taskNames(), L"Build Build Design");

    EXPECT_EQ(app->ActivateView(ViewType_Resource), S_OK);
    EXPECT_TRUE(shell().panes.isActive(PaneId::Resources));
    // No view has the number 7, so the call fails and does not fall back on some view.
    EXPECT_EQ(script.call(L"ActivateView", LONG{7}), E_FAIL);
}

TEST_F(ApplicationTest, OutputLinesAreSteppedThrough)
{
    COutputListView& list = shell().output.list(PaneId::Check);
    list.addLines({{L"first"}, {L"second"}});
    // The stepping calls name no pane, so the one to step through is brought to the front first.
    shell().output.present(PaneId::Check);
    app->SelectOutputNext();
    app->SelectOutputNext();
    app->SelectOutputPrevious();
    // Two steps forward and one back go 0, 1, 0. Two more go to 1 and then past the last line,
    // which leaves no selection (-1).
    EXPECT_EQ(list.selection(), 0);
    app->SelectOutputNext();
    app->SelectOutputNext();
    EXPECT_EQ(list.selection(), -1);
}

// Both checks report into the Check pane, the structure's damage first, as the menu's check reports the plan's.
TEST_F(ApplicationTest, CheckDatabaseShowsWhatBothChecksFind)
{
    openOffice();
    const CIRoot root = shell().manager.getRoot();
    const CITask design = root->getProjectRoot()->findTask(L"Design");
    // A task without work is what the check of the plan warns about.
    root->getProjectRoot()->createTask()->setName(L"Loose");
    const CIResource ann = assignedResourceOf(design);
    // Removes the link on the resource's side alone, while the assignment still refers to her.
    // This one-sided reference is the damage that the check of the structure reports.
    ann->removeReferrer(design->getAssignment()->getUID());
    // Shows another pane first, so that the Check pane seen at the end is there because of the
    // call.
    shell().output.present(PaneId::Output);

    EXPECT_EQ(script.call(L"CheckDatabase"), S_OK);
    std::wstring texts;
    for (const OutputLine& line : shell().output.list(PaneId::Check).lines())
        texts += line.text + L'\n';
    EXPECT_TRUE(texts.starts_with(L"Error 9002: ")) << texts;
    EXPECT_NE(texts.find(L"Warning 4002: Task has no work. [Task.Loose]"), std::wstring::npos) << texts;
    EXPECT_TRUE(shell().panes.isVisible(PaneId::Check));
}

TEST_F(ApplicationTest, TheLastEnableUiUpdatesCatchesUp)
{
    openOffice();
    app->CalculateProject();
    const CITask build = findTask(L"Build");
    // The start is copied, while rows below is a reference and shows the current number of rows
    // whenever it is asked.
    const unsigned start = build->getCalculatedStartTime();
    const RowNodeList& rows = shell().manager.getDataModel().getTaskRows();

    // The calls nest: two that disable need two that enable.
    app->DisableUiUpdates();
    app->DisableUiUpdates();
    // Once calculated, the link moves Build behind Design, and the new task adds a third row. Both
    // have to wait for the updates to be enabled again.
    test::link(findTask(L"Design"), build);
    shell().manager.getRoot()->getProjectRoot()->createTask();
    // One call is still outstanding, so the old start and the two rows remain.
    app->EnableUiUpdates();
    EXPECT_EQ(build->getCalculatedStartTime(), start);
    EXPECT_EQ(rows.size(), 2);

    app->EnableUiUpdates();
    EXPECT_GT(build->getCalculatedStartTime(), start);
    EXPECT_EQ(rows.size(), 3);
}

TEST_F(ApplicationTest, SomeMembersAreRefusedInAMacro)
{
    writeMacros(L"a.vbs", "Sub Other\nEnd Sub");
    // Resuming after the error lets the macro finish, so runMacro succeeds and the refusal is read
    // from Err.Number, where E_FAIL is 80004005.
    for (const char* call : {"ExecuteMacro \"Other\"", "DisableUiUpdates", "EnableUiUpdates"}) {
        EXPECT_TRUE(runMacro("On Error Resume Next\n" + std::string(call) + "\nTrace Hex(Err.Number)"));
        EXPECT_EQ(takeOutput(), Lines{L"80004005"}) << call;
    }
}

TEST_F(ApplicationTest, TheProjectIsNotTakenFromUnderADialog)
{
    openOffice();
    writeMacros(L"a.vbs", "Sub Other\nEnd Sub");
    findTask(L"Build")->setName(L"Ship");
    // Commits the rename as a step that could be undone. With the selection and the filled
    // clipboard below, Undo, Cut, Paste and the deletions have work to do, so their failure comes
    // from the open dialog.
    shell().manager.commitChanges();
    ASSERT_EQ(script.put(L"SelectedObject",
                         script.object(L"Database").object(L"ProjectRoot").object(L"GetTaskAt", LONG{0}).get()),
              S_OK);
    ASSERT_EQ(app->Copy(false), S_OK);
    const std::string saved = test::readFile(officePath);
    const UniqueBstr path = makeBstr(folder / L"other.px");
    const auto tryAll = [&](win::WindowRef) {
        // The braces make the calls one after another, from left to right, before the first result
        // is compared. One that went through would therefore affect those after it.
        for (const HRESULT result :
             {app->Close(false), app->Create(path.get(), true), app->SaveAs(path.get(), true),
              app->Open(makeBstr(officePath).get()), app->Quit(), app->UpdateClient(),
              app->ExecuteMacro(makeBstr(L"Other").get()), app->Save(), app->Undo(), app->Redo(), app->Cut(false),
              app->Paste(), app->DeleteCurrentObject(), app->DeleteCurrentTaskWithoutChildren()})
            EXPECT_EQ(result, E_FAIL);
    };
    // The same calls are tried twice, inside one of the program's own dialogs and inside a plain
    // message box, since both run a message loop in which a script's call can arrive.
    const test::DialogAnswer inDialog{tryAll};
    run(Command::Macros);
    const test::DialogAnswer inMessageBox{tryAll};
    shell().host.showMessage(L"Wait", L"vu-ta", MB_OKCANCEL);
    EXPECT_EQ(taskNames(), L"Design Ship");
    // The rename is still unsaved, so the file would differ if Save or Close had written it.
    EXPECT_EQ(test::readFile(officePath), saved);
}

TEST_F(ApplicationTest, AMacroWorksOnASharedProjectWithoutTheUser)
{
    const test::SharedPlan plan;
    const UniqueBstr server = makeBstr(plan.server);
    ASSERT_EQ(app->OpenServerFile(server.get(), makeBstr(folder / L"mine.px").get()), S_OK);
    // Build can be written while its lock is held, even after an update of the server, and no
    // longer once it is unlocked. ReleaseAllLocks at the end is needed for the next part, where
    // another user locks Design.
    ASSERT_TRUE(runMacro(R"(
        LockItem Database.ProjectRoot.FindTask("Build")
        Database.ProjectRoot.FindTask("Build").Work = 3
        Trace UpdateServer(False)
        Trace Database.ProjectRoot.FindTask("Build").IsWritable
        UnlockItem Database.ProjectRoot.FindTask("Build")
        Trace Database.ProjectRoot.FindTask("Build").IsWritable
        UpdateClient
        Trace LockFullProject()
        ReleaseAllLocks)"))
        << testing::PrintToString(takeOutput());
    // -1 is the number of a true VARIANT_BOOL, as UpdateServer and LockFullProject return on
    // success; IsWritable gives 1 or 0.
    EXPECT_EQ(takeOutput(), (Lines{L"-1", L"1", L"0", L"-1"}));
    EXPECT_EQ(plan.describe(plan.server), L"Design:1 Sketch:1 Build:3");
    // The application object is no item of the project, so there is nothing to lock.
    EXPECT_EQ(app->LockItem(app.get()), E_FAIL);

    // A refused lock and a failed update are errors for the script.
    plan.lock(plan.bob, {L"Design"});
    // Err keeps its number after a statement that succeeds, so without Err.Clear the second Trace
    // would repeat the refusal of the first lock.
    ASSERT_TRUE(runMacro(R"(
        On Error Resume Next
        LockItem Database.ProjectRoot.FindTask("Design")
        Trace Hex(Err.Number)
        Err.Clear
        LockItem Database.ProjectRoot.FindTask("Build")
        Trace Hex(Err.Number))"));
    EXPECT_EQ(takeOutput(), (Lines{L"80004005", L"0"}));
    {
        // Holds the server's lock file until the end of the block, so the update in it fails and
        // the same macro succeeds afterwards.
        ServerFile busy;
        ASSERT_TRUE(busy.openLockFile(plan.server));
        ASSERT_TRUE(runMacro("On Error Resume Next\nUpdateClient\nTrace Hex(Err.Number)"));
    }
    EXPECT_EQ(takeOutput(), Lines{L"80004005"});
    ASSERT_TRUE(runMacro("On Error Resume Next\nUpdateClient\nTrace Hex(Err.Number)"));
    EXPECT_EQ(takeOutput(), Lines{L"0"});
}

TEST_F(ApplicationTest, UpdateWindowsLeavesTheQuitMessage)
{
    // UpdateWindows handles the waiting messages in the middle of a macro. If it swallowed
    // WM_QUIT, the main loop below would go on waiting; instead the loop ends with the posted exit
    // code 7.
    frame().post(WM_QUIT, 7);
    EXPECT_EQ(app->UpdateWindows(), S_OK);
    EXPECT_EQ(win::runMessageLoop(), 7);
}

TEST_F(ApplicationTest, TheArgumentsOfAReportBecomeTheExportSettings)
{
    openOffice();
    const UniqueBstr path = makeBstr(L"%APPDATA%\\plan.html");
    const HtmlExportCfg& settings = *shell().config->htmlExportSettings;
    // A width of 100 is too small and 101 is accepted. The refused call has to leave the settings
    // as they were.
    EXPECT_EQ(app->WriteHtmlReport(path.get(), 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), E_FAIL);
    EXPECT_TRUE(settings.exportDirectory.empty());

    // The ten numbers after the width are switches, and both 1 and -1 turn one on. Here these are
    // the first, fourth and ninth: vacations, thirty days of resources and ninety days of
    // projects.
    EXPECT_EQ(app->WriteHtmlReport(path.get(), 101, 1, 0, 0, 1, 0, 0, 0, 0, -1, 0), S_OK);
    EXPECT_TRUE(test::exists(settings.exportDirectory));
    EXPECT_EQ(settings.exportDirectory, folder / L"AppData\\plan.html");
    EXPECT_EQ(settings.imageWidth, 101u);
    EXPECT_TRUE(settings.resourceVacations && settings.thirtyDayResource && settings.ninetyDayProject);
    EXPECT_FALSE(settings.resourceLoads || settings.automaticResource || settings.ninetyDayResource ||
                 settings.oneYearResource || settings.totalProject || settings.thirtyDayProject ||
                 settings.oneYearProject);
    EXPECT_FALSE(isScriptRunning());

    // The box that a user gets is the script's error.
    Variant arguments[12];
    for (Variant& argument : arguments)
        argument = Variant(LONG{0});
    const std::wstring nowhere = folder / L"missing\\plan.html";
    // IDispatch::Invoke takes its arguments last one first, so the path, the first parameter, is
    // at index 11 and the width at 10.
    arguments[11] = Variant(std::wstring_view(nowhere));
    arguments[10] = Variant(LONG{800});
    EXPECT_EQ(script.invoke(L"WriteHtmlReport", DISPATCH_METHOD, arguments, nullptr), E_FAIL);
    EXPECT_TRUE(script.failure().starts_with(L"Copy of result to \"" + nowhere + L"\" failed.")) << script.failure();
    EXPECT_FALSE(test::exists(folder / L"missing"));
}

} // namespace
