// The program driven from outside, by scripts under cscript.
#include "basekit/Environment.h"
#include "basekit/FilePathString.h"
#include "basekit/Process.h"
#include "basekit/Text.h"
#include "planstore/files/ProjectFiles.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/support/AppDataScope.h"
#include "tests/support/Plan.h"
#include "tests/support/SharedPlan.h"
#include "tests/support/gui/Pump.h"
#include "vu-ta/shell/MainFrame.h"

#include <winsvc.h>

namespace {

// Bounds one run of cscript. When it runs out, runScriptFile kills the script and records a
// failure, so that a script stuck in a call does not hang the whole suite.
constexpr std::chrono::seconds Patience{60};

/// Wine's COM service keeps handing out the classes of a process that was killed, as other tests do with the program.
/// It forgets them when it is stopped, and starts again on demand. Windows needs none of this, and refuses it.
void forgetDeadServers()
{
    using UniqueService = UniqueHandle<SC_HANDLE, &::CloseServiceHandle>;
    // The null names mean this machine and its active service database. Connecting is the least
    // right that lets a service be opened.
    const UniqueService manager{OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT)};
    // Stopping needs the one right, and polling for the end of the stop below needs the other.
    const UniqueService service{OpenServiceW(manager.get(), L"RpcSs", SERVICE_STOP | SERVICE_QUERY_STATUS)};
    SERVICE_STATUS status{};
    // A refused stop ends the function quietly. So does a manager or service that could not be
    // opened, since the call fails on a null handle as well.
    if (!ControlService(service.get(), SERVICE_CONTROL_STOP, &status)) return;
    // ControlService returns once the request is accepted, when the service may still be stopping.
    // Going on before it has stopped could let the next CreateObject reach the old list of
    // classes.
    EXPECT_TRUE(test::pumpUntil(
        [&] { return QueryServiceStatus(service.get(), &status) && status.dwCurrentState == SERVICE_STOPPED; }));
}

// Each test gets its own folder with a small saved plan, starts the program on it or lets the
// script do so, and runs VBScript against it through COM. The script writes its findings to a
// file, which the test compares as one string; most tests then await the exit code and reopen the
// plan to see what was really saved. A program that the test starts itself has to run before
// runScript, whose CreateObject is then meant to reach that instance.
class Automation : public testing::Test {
public:
    // CreateObject finds the program's classes through this registration, which lasts for the
    // whole suite and is taken back after the last test.
    static void SetUpTestSuite() { ASSERT_EQ(test::runProgramToEnd(L"/RegServer"), 0u); }
    static void TearDownTestSuite() { EXPECT_EQ(test::runProgramToEnd(L"/UnregServer"), 0u); }

    Automation()
    {
        // Done for each test and before any program starts, because an earlier test may have left
        // a killed process behind.
        forgetDeadServers();
        const test::Plan plan{planPath};
        const CICalendar calendar = plan.calendar();
        // The quotes in the name are deliberate: they have to survive in error texts and come out
        // doubled in the sample script's CSV.
        const CITask house = plan.task(L"House \"Rose\"");
        const CITask walls = plan.subtask(house, L"Walls", 2, plan.resource(L"Ann", calendar));
        // Roof waits for Walls. With 2 and 1 as their work, Walls takes 7 and 8 January 2030 and
        // Roof 9 January, which is where the 7 and 9 in the tests come from.
        test::link(walls, plan.subtask(house, L"Roof", 1, plan.resource(L"Bob", calendar)));
        // The program reads the plan from disk, so it has to be saved here. EXPECT is used because
        // a constructor cannot hold a fatal assertion.
        EXPECT_TRUE(saveDistributedDatabase(plan.db.get()));
    }

    /// The script gets the plan and a file for its results, whose content is returned.
    std::string runScriptFile(const std::wstring& script) const
    {
        const std::wstring results = home / L"results.txt";
        // Stays in force until the results are read, for the sake of a program that the script
        // itself starts: the sample script's test looks for the settings under this folder.
        const test::AppDataScope appData{home / L"AppData"};
        // Every path is quoted, since the plan's own name contains a space. The script sees the
        // plan as argument 0 and the results file as argument 1; //nologo keeps cscript's banner
        // away.
        const UniqueKernelHandle process =
            startProcess({}, formatText(L"cscript //nologo \"%s\" \"%s\" \"%s\"", script, planPath, results));
        // A timeout is recorded without ending the test: the results file is still read, and the
        // caller's comparison runs as well.
        if (!win::waitPumping(process.get(), Patience)) {
            TerminateProcess(process.get(), EXIT_FAILURE);
            ADD_FAILURE() << "The script did not end.";
        }
        return test::readFile(results);
    }

    /// The statements find `app`, `plan` and `Say` ready.
    std::string runScript(const std::string& statements) const
    {
        // Say ends each value with a semicolon, so an empty value still shows, as in "42;;root;".
        // Errors are not caught here: a test that expects one has to switch on On Error Resume
        // Next itself, or the script stops there and does not reach its app.Quit.
        const std::string prologue = R"(
            Set results = CreateObject("Scripting.FileSystemObject").CreateTextFile(WScript.Arguments(1))
            Sub Say(text)
                results.Write text & ";"
            End Sub
            plan = WScript.Arguments(0)
            Set app = CreateObject("Vuta.Application")
        )";
        test::writeFile(home / L"script.vbs", prologue + statements);
        return runScriptFile(home / L"script.vbs");
    }

    // Declared before planPath, which is built from it: members are initialised in the order of
    // their declaration.
    const test::TempFolder home;
    const std::wstring planPath = home / L"the plan.px";
};

TEST_F(Automation, AScriptCalculatesSavesAndSetsTheExitCode)
{
    // The switch is the one COM passes to a server that it starts for automation. The test starts
    // the program itself to be able to await its exit code, and gives it no plan, so the script
    // has to open one.
    const test::RunningProgram program{home, L"-Embedding"};
    EXPECT_EQ(runScript(R"(
        app.Open plan
        app.CalculateProject
        Set house = app.Database.ProjectRoot.GetTaskAt(0)
        For i = 0 To house.TaskCount - 1
            Say Day(house.GetTaskAt(i).CalculatedStartTime)
        Next
        house.Name = "Cottage"
        app.Save
        app.ReturnCode = 3
        app.Quit)"),
              "7;9;");
    // The ReturnCode that the script set before Quit becomes the exit code of the process.
    EXPECT_EQ(program.awaitExit(), 3u);
    // Read from the file by a fresh Plan, so the new name must have got there through Save.
    EXPECT_EQ(test::namesOf(test::Plan::open(planPath).project->tasks()), L"Cottage");
}

TEST_F(Automation, ModelObjectsKeepTheirRulesAcrossProcesses)
{
    const test::RunningProgram program{home, test::quoted(planPath)};
    // Is compares identity, so both ways to Roof must give the same object. Without its link Roof
    // moves from day 9 to day 7, and linked again it returns to 9, with no call to
    // CalculateProject between. 80004005 is E_FAIL: first for a progress of 101, which leaves 0 in
    // place, then for a task held after its project was closed.
    EXPECT_EQ(runScript(R"(
        Sub SayError
            Say Hex(Err.Number)
            Err.Clear
        End Sub
        Set house = app.Database.ProjectRoot.GetTaskAt(0)
        Set walls = house.GetTaskAt(0)
        Set roof = house.GetTaskAt(1)
        If roof Is house.FindTask("Roof") Then Say "same"

        roof.RemoveAllDependencies
        Say Day(roof.CalculatedStartTime)
        Set link = roof.CreateDependency()
        Set link.Predecessor = walls
        Say Day(roof.CalculatedStartTime)

        On Error Resume Next
        roof.Progress = 101
        SayError
        Say roof.Progress
        app.Close False
        name = roof.Name
        SayError
        app.Quit)"),
              "same;7;9;80004005;0;80004005;");
    EXPECT_EQ(program.awaitExit(), 0u);
}

// What another program holds of an object that the Delete command took away fails with the reason, and works again
// once Undo brings it back; the saved plan has exactly the calls that succeeded, as a fresh program reads it.
TEST_F(Automation, AnObjectThatLeftThePlanFailsEveryCallUntilItIsBack)
{
    const test::RunningProgram program{home, test::quoted(planPath)};
    // Deleting Walls takes its link to Roof along, so walls, link and RemoveTask fail in turn,
    // while roof.Work = 3 succeeds. The first Undo takes back that 3, the second the deletion;
    // Walls then shows work 2, not the refused 5, and is the same object as before. Redo deletes
    // it again, and the 0 shows that nothing failed from the first Undo on.
    EXPECT_EQ(runScript(R"(
        Sub SayError
            Say Err.Description
            Err.Clear
        End Sub
        Set house = app.Database.ProjectRoot.GetTaskAt(0)
        Set walls = house.FindTask("Walls")
        Set roof = house.FindTask("Roof")
        Set link = roof.GetDependencyAt(0)
        app.SelectedObject = walls
        app.DeleteCurrentObject
        On Error Resume Next
        walls.Work = 5
        SayError
        link.Strong = 1
        SayError
        house.RemoveTask walls
        SayError
        roof.Work = 3
        app.Undo
        app.Undo
        Say walls.Name & " " & walls.Work & " " & (house.FindTask("Walls") Is walls) & " " & link.Predecessor.Name
        app.Redo
        Say Hex(Err.Number)
        walls.Name = "Gone"
        SayError
        app.Save
        app.Quit)"),
              "[Task.Walls] was removed.;The dependency was removed.;[Task.Walls] was removed.;Walls 2 True Walls;0;"
              "[Task.House \"Rose\"][Task.Walls] was removed.;");
    EXPECT_EQ(program.awaitExit(), 0u);
    const test::Plan plan = test::Plan::open(planPath);
    const CITask house = plan.project->getTask(0);
    EXPECT_EQ(test::namesOf(house->tasks()), L"Roof");
    // The single Redo repeated the deletion and not the later change of Roof's work to 3, so the 1
    // from the fixture is what was saved.
    EXPECT_EQ(house->getTask(0)->getWork(), 1.0);
    EXPECT_EQ(house->getTask(0)->getDependencyCount(), 0u);
}

TEST_F(Automation, NoSetterChangesAnUnlockedItemOfASharedProject)
{
    const test::SharedPlan shared;
    // Build alone is locked, so Design and its subtask Sketch have to refuse every change while
    // Build takes one.
    shared.lock(shared.ann, {L"Build"});
    const test::RunningProgram program{home, test::quoted(shared.ann)};
    // Each refused statement is skipped and the script goes on, so the values read back tell which
    // setters worked: of all of them, Build's 50 alone. IsWritable prints as 0 or 1, not as a
    // VBScript Boolean.
    EXPECT_EQ(runScript(R"(
        Set design = app.Database.ProjectRoot.GetTaskAt(0)
        Set sketch = design.GetTaskAt(0)
        Set build = app.Database.ProjectRoot.GetTaskAt(1)
        On Error Resume Next
        design.Name = "Renamed"
        sketch.Progress = 50
        sketch.Work = 4
        Set link = sketch.CreateDependency()
        build.Progress = 50
        Err.Clear
        Say design.Name & "," & sketch.Progress & "," & sketch.Work & "," & build.Progress
        Say design.IsWritable & "," & build.IsWritable
        app.Save
        app.Quit)"),
              "Design,0,1,50;0,1;");
    EXPECT_EQ(program.awaitExit(), 0u);
    EXPECT_EQ(shared.describe(shared.ann), L"Design:1 Sketch:1 Build:1@ann");
    const test::Plan plan = test::Plan::open(shared.ann);
    EXPECT_EQ(plan.project->getTask(0)->getTask(0)->getProgress(), 0u);
    EXPECT_EQ(plan.project->getTask(1)->getProgress(), 50u);
}

// Bob's Build waits for Ann's Sketch, and Bob holds Build, so Sketch stays; the script hears why, from the program.
TEST_F(Automation, ARefusedRemovalTellsAScriptWhyAndChangesNothing)
{
    const test::SharedPlan shared;
    shared.lock(shared.bob, {L"Build"});
    // The link has to reach the server from Bob's copy and then Ann's copy from the server, before
    // Ann's program opens the plan. Without it nothing would refer to Sketch and its removal would
    // not be refused for this reason.
    test::SharedPlan::edit(shared.bob, [](const test::Plan& plan) {
        test::link(plan.project->findTask(L"Design")->findTask(L"Sketch"), plan.project->findTask(L"Build"));
    });
    ASSERT_EQ(shared.run(sendLocalChangesJob, shared.bob, {L"Build"}).result, ServerResult::Success);
    ASSERT_EQ(shared.run(updateFromServerJob, shared.ann).result, ServerResult::Success);
    shared.lock(shared.ann, {L"Design"});

    const test::RunningProgram program{home, test::quoted(shared.ann)};
    // RemoveTask and RemoveAllTasks must both be refused. The closing "1 1" shows that Design kept
    // its subtask and Build its dependency.
    const std::string said = runScript(R"(
        Set design = app.Database.ProjectRoot.FindTask("Design")
        On Error Resume Next
        design.RemoveTask design.FindTask("Sketch")
        Say Hex(Err.Number) & " " & Err.Description
        Err.Clear
        design.RemoveAllTasks
        Say Hex(Err.Number)
        Err.Clear
        Say design.TaskCount & " " & app.Database.ProjectRoot.FindTask("Build").DependencyCount
        app.Save
        app.Quit)");
    EXPECT_EQ(program.awaitExit(), 0u);
    // The beginning and the end of the text are checked apart, which leaves open what may stand
    // between them.
    EXPECT_TRUE(said.starts_with("80004005 [Task.Design][Task.Sketch] cannot be deleted, because [Task.Build]"))
        << said;
    EXPECT_TRUE(said.ends_with(" refers to it and is not locked by you.;80004005;1 1;")) << said;
    EXPECT_EQ(shared.describe(shared.ann), L"Design:1@ann Sketch:1 Build:1@bob");
}

// Bob holds Sketch, Ann's program holds Build. Each call that does nothing says why, with no box that would hold the
// script until someone came to press OK, and the plan stays as it was.
TEST_F(Automation, EveryFailedCallTellsAScriptWhyWithoutABox)
{
    const test::SharedPlan shared;
    shared.bobSendsSketchsLinkAndHoldsSketch();
    // Ann's copy learns of Bob's link and of his lock on Sketch through this update; the reasons
    // expected below name him as the holder.
    ASSERT_EQ(shared.run(updateFromServerJob, shared.ann).result, ServerResult::Success);
    shared.lock(shared.ann, {L"Build"});
    // An existing file for SaveAs and Create to run into. Its content is compared at the end, to
    // show that neither call wrote over it.
    const std::wstring taken = home / L"taken.px";
    test::writeFile(taken, "taken");
    // The division by zero stands on the second line, hence the "(2)" after the file name in the
    // expected message.
    test::writeFile(home / L"AppData\\tarvik-software\\vu-ta\\macros\\fails.vbs", "Sub Fails\nx = 1 / 0\nEnd Sub\n");

    // A lock's holder is reported as the user on the computer, so the expected text has to be
    // built from the environment of the machine that runs the test.
    const std::wstring bob =
        formatText(L"%s on %s", getEnvironmentValue(L"USERNAME"), getEnvironmentValue(L"COMPUTERNAME"));
    const std::wstring sketch = L"[Task.Design][Task.Sketch] may not change, because " + bob + L" has locked it.";
    const std::wstring design = L"[Task.Design] may not change, because it is not locked by you.";
    const std::wstring project = L"[ProjectRoot] may not change, because it is not locked by you.";
    const std::wstring local = L"The project is not shared: it has no server file.";
    // Each entry pairs a statement with the reason it must give. A colon separates VBScript
    // statements on one line, so a selection can precede the call under test. The order matters at
    // the end: the entry with app.Close leaves the shared project and opens the fixture's unshared
    // plan, and UpdateClient after it relies on that. Entries that need design, sketch or build
    // have to stand before it.
    const struct {
        std::string statement;
        std::wstring why;
    } calls[] = {
        {"design.RemoveAllTasks", design},
        {"app.Database.ProjectRoot.RemoveAllTasks", project},
        {"sketch.RemoveAssignment", sketch},
        {"sketch.RemoveAllDependencies", sketch},
        {"design.Name = \"X\"", design},
        {"sketch.Work = 7", sketch},
        {"design.RemoveTask sketch", design},
        {"app.Database.ProjectRoot.RemoveTask design", project},
        {"app.SelectedObject = sketch : app.Cut 0", sketch},
        {"app.SelectedObject = design : app.DeleteCurrentObject", design},
        {"app.SelectedObject = design : app.DeleteCurrentTaskWithoutChildren", design},
        {"app.SelectedObject = build : app.DeleteCurrentTaskWithoutChildren",
         L"[Task.Build] has no subtasks that could take its place."},
        {"app.SelectedObject = sketch : app.IncreaseCurrentTaskWork", sketch},
        {"app.SelectedObject = build : app.UpgradeCurrentTask",
         L"UpgradeCurrentTask does nothing to [Task.Build]: its command is not available for it."},
        {"app.SelectedObject = Nothing", L"SelectedObject takes only an object of the open project."},
        {"app.LockItem sketch", L"[Task.Design][Task.Sketch] cannot be locked, because " + bob + L" has locked it."},
        {"app.Database.ProjectRoot.FindTask(\"Nope\")", L"[ProjectRoot] has no task named \"Nope\"."},
        {"app.Database.ResourceRoot.FindResource(\"Nope\")", L"[ResourceRoot] has no resource named \"Nope\"."},
        {"app.Database.ProjectRoot.GetTaskAt(99)", L"[ProjectRoot] has no task at 99; it has 2."},
        {"app.Database.ProjectRoot.RemoveTask sketch", L"[Task.Design][Task.Sketch] is not a task of [ProjectRoot]."},
        {"app.Database.ProjectRoot.RemoveTask Nothing", L"Nothing is not a task of [ProjectRoot]."},
        {"build.Work = -3", L"[Task.Build] cannot take -3 as its Work."},
        {"build.Progress = 150", L"[Task.Build] cannot take 150 as its Progress."},
        {"app.ActivateView 3", L"There is no view 3: 1 is the project view, 2 the resource view."},
        {"app.Open \"" + toUtf8(home / L"missing.px") + "\"", L"\"" + home / L"missing.px" + L"\" does not exist."},
        {"app.SaveAs \"" + toUtf8(taken) + "\", 0",
         L"\"" + taken + L"\" exists already, and overwriting it was not asked for."},
        {"app.Create \"" + toUtf8(taken) + "\", 0",
         L"\"" + taken + L"\" exists already, and overwriting it was not asked for."},
        {"app.ExecuteMacro \"NoSuchMacro\"", L"Macro \"NoSuchMacro\" was not found!"},
        {"app.Close False : app.Open plan : app.LockItem app.Database.ProjectRoot.GetTaskAt(0)", local},
        {"app.UpdateClient", local},
    };
    // Objects held across the exchanges that LockItem makes.
    std::string statements = R"(
        Set design = app.Database.ProjectRoot.FindTask("Design")
        Set sketch = design.FindTask("Sketch")
        Set build = app.Database.ProjectRoot.FindTask("Build")
        On Error Resume Next
        app.ExecuteMacro "Fails"
        Say Hex(Err.Number) & " " & Err.Description
        Err.Clear
    )";
    std::wstring expected;
    // Script and expected text grow from the same list and so stay in step. For build.Work = -3
    // the script must say "80004005 [Task.Build] cannot take -3 as its Work.;". A call that
    // wrongly succeeded would say "0 ;" instead, because Err is cleared after every entry and no
    // older error can stand in for a new one.
    for (const auto& [statement, why] : calls) {
        statements += statement + "\nSay Hex(Err.Number) & \" \" & Err.Description\nErr.Clear\n";
        expected += L"80004005 " + why + L";";
    }
    statements += "app.Quit\n";

    const test::RunningProgram program{home, test::quoted(shared.ann)};
    const std::wstring said = fromUtf8(runScript(statements));
    // The macro's failure names the error and then its file and line; the calls' reasons follow.
    EXPECT_TRUE(said.starts_with(L"80004005 Macro \"Fails\" failed: Error 11: Division by zero; ")) << said;
    // What comes before this is the macro's own message, with a path that differs from run to run.
    // The comparison therefore begins right after it, with the first entry of the list.
    const std::wstring_view place = L"fails.vbs(2);";
    EXPECT_EQ(said.substr(said.find(place) + place.size()), expected);
    EXPECT_EQ(program.awaitExit(), 0u);
    // The locks are as they were before the script: Sketch is Bob's, Build is Ann's and Design is
    // free.
    EXPECT_EQ(shared.describe(shared.ann), L"Design:1 Sketch:1@bob Build:1@ann");
    const test::Plan plan = test::Plan::open(shared.ann);
    const CITask held = plan.project->findTask(L"Design")->findTask(L"Sketch");
    // Sketch was the target of RemoveAssignment and RemoveAllDependencies; the saved file must
    // still hold both its assignment and its link.
    EXPECT_TRUE(held->hasAssignment() && held->getDependencyCount() == 1);
    EXPECT_EQ(test::readFile(taken), "taken");
}

TEST_F(Automation, EveryRegisteredClassCanBeCreated)
{
    const test::RunningProgram program{home};
    // The script host gets app under the name Planner, and the code it runs there sets Message to
    // 42, which the script reads back through its own reference. A second Vuta.Application has an
    // empty Message, so the value belongs to the object and is not shared between them.
    EXPECT_EQ(runScript(R"(
        Set host = CreateObject("Vuta.ScriptHost")
        host.CreateEngine "VBScript"
        host.AddScriptItem "Planner", app
        host.AddScriptCode "Planner.Message = 6 * 7", 1
        host.ReleaseObjects
        Say app.Message
        Say CreateObject("Vuta.Application").Message
        Set root = CreateObject("planauto.CCRoot")
        Say "root")"),
              "42;;root;");
}

TEST_F(Automation, TheSampleScriptStartsTheProgramAndEndsIt)
{
    const FilePathString sample = FilePathString(test::programPath())
                                  << L".." << L".." << L"samples" << L"ExportSchedule.vbs";
    // No program is started beforehand, so the script has to do that itself. House spans its
    // subtasks, from the start of Walls on the 7th to the end of Roof on the 9th, and the quotes
    // in its name are doubled as CSV wants them.
    EXPECT_EQ(runScriptFile(sample), "Level,Task,Start,End,Progress\r\n"
                                     "1,\"House \"\"Rose\"\"\",2030-01-07,2030-01-09,0\r\n"
                                     "2,\"Walls\",2030-01-07,2030-01-08,0\r\n"
                                     "2,\"Roof\",2030-01-09,2030-01-09,0\r\n");

    // The settings are the last thing that the program writes.
    const std::wstring settings = home / L"AppData\\tarvik-software\\vu-ta\\vu-ta.cfg";
    // The test has no handle to a program that the script started, and it may outlive the script.
    // The plan's name in the settings file serves as the sign that it has finished.
    EXPECT_TRUE(test::pumpUntil([&] { return test::readFile(settings).find("the plan.px") != std::string::npos; }));
    // No main window may be left once the settings are written, or the script would have left the
    // program running.
    EXPECT_FALSE(FindWindowW(CMainFrame::ClassName, nullptr));
}

} // namespace
