// The calls that scripts make on the objects of the plan, as one change each, and their refusals.
#include "basekit/Environment.h"
#include "basekit/ErrorText.h"
#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "objstore/MemBlockFile.h"
#include "planauto/PlanAuto.h"
#include "planauto/PlanAutoTypes.h"
#include "tests/support/Calculations.h"
#include "tests/support/LateBinding.h"
#include "tests/support/SharedPlan.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/vu-ta/automation/MacroFixture.h"
#include "vu-ta/automation/ScriptHost.h"

#include <functional>
#include <span>

namespace {

using test::LateBound;

class ScriptCallsTest : public MacroFixture {
public:
    /// Ann's Design has three successors; Bob has Build and the three tasks of Phase.
    void openPlan()
    {
        const test::Plan plan{officePath};
        const CICalendar calendar = plan.calendar();
        const CIResource ann = plan.resource(L"Ann", calendar);
        const CIResource bob = plan.resource(L"Bob", calendar);
        const CITask design = plan.task(L"Design", 2, ann);
        plan.task(L"Build", 1, bob);
        const CITask phase = plan.task(L"Phase");
        for (const wchar_t* name : {L"First", L"Second", L"Third"})
            test::link(design, plan.subtask(phase, name, 1, bob));
        open(plan);
    }

    LateBound wrap(const CIObject& object) const { return LateBound(getComObject(object)); }
    LateBound project() { return wrap(shell().manager.getRoot()->getProjectRoot()); }
    LateBound resources() { return wrap(shell().manager.getRoot()->getResourceRoot()); }
    CIResource findResource(std::wstring_view name)
    {
        return shell().manager.getRoot()->getResourceRoot()->findResource(name);
    }
    unsigned undoSteps() { return database().getUndoCount(); }

    /// The statement as a script of another program runs it, each call on its own outside any macro. Gives the error
    /// number and description, as `Err` has them, or else the Message that the script leaves.
    std::wstring runOutside(const std::string& statement)
    {
        const ComPtr<CScriptHost> host = makeComObject<CScriptHost>();
        EXPECT_EQ(host->CreateEngine(makeBstr(L"VBScript").get()), S_OK);
        EXPECT_EQ(host->AddScriptItem(makeBstr(L"Application").get(), app.get()), S_OK);
        const std::string code = "Message = \"\"\nOn Error Resume Next\n" + statement +
                                 "\nIf Err.Number <> 0 Then Message = Hex(Err.Number) & \" \" & Err.Description";
        EXPECT_EQ(host->AddScriptCode(makeBstr(fromUtf8(code)).get(), 1), S_OK);
        host->ReleaseObjects();
        return application.text(L"Message");
    }

    /// The same from a macro.
    std::wstring runInMacro(const std::string& statement)
    {
        EXPECT_TRUE(
            runMacro("On Error Resume Next\n" + statement + "\nTrace Hex(Err.Number) & \" \" & Err.Description"));
        const Lines output = takeOutput();
        return output.empty() ? L"" : output.back();
    }

    std::wstring lastOutputLine()
    {
        const std::vector<OutputLine>& lines = shell().output.list(PaneId::Output).lines();
        return lines.empty() ? L"" : lines.back().text;
    }

    /// Each task with its work, assignment, dependencies and whether it may change, and the resources.
    std::wstring describePlan()
    {
        if (!shell().manager.getRoot()) return L"no project";
        std::wstring text;
        const std::function<void(const ChildList<CIITask>&)> describe = [&](const ChildList<CIITask>& tasks) {
            for (const CITask& task : tasks) {
                text += formatText(L"%s:%g:%s:%d:%d ", task->getName(), task->getWork(),
                                   task->hasAssignment() ? L"a" : L"-", task->getDependencyCount(),
                                   task->isWritable() ? 1 : 0);
                describe(task->tasks());
            }
        };
        describe(shell().manager.getRoot()->getProjectRoot()->tasks());
        return text + test::namesOf(shell().manager.getRoot()->getResourceRoot()->resources());
    }

    struct Refusal {
        const char* statement;
        std::wstring why;
    };

    /// Every call fails with its reason, from another program and from a macro, and tells the Output pane the same;
    /// it changes nothing. A box would hold the call until the test's time is up.
    void expectRefusals(std::span<const Refusal> refusals)
    {
        const std::wstring before = describePlan();
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(refusal.statement);
            EXPECT_EQ(runOutside(refusal.statement), L"80004005 " + refusal.why);
            EXPECT_EQ(lastOutputLine(), refusal.why);
            EXPECT_EQ(describePlan(), before);
            EXPECT_EQ(runInMacro(refusal.statement), L"80004005 " + refusal.why);
            EXPECT_EQ(lastOutputLine(), refusal.why);
            EXPECT_EQ(describePlan(), before);
        }
    }

    const LateBound application{app};
};

// Another program's call arrives outside any macro, and every referrer that lets go would otherwise be a change, and a
// calculation, of its own.
TEST_F(ScriptCallsTest, ACallFromAnotherProgramIsOneChangeAndOneUndoStep)
{
    openPlan();
    struct Call {
        const char* what;
        std::function<HRESULT(ScriptCallsTest&)> make;
        const wchar_t* tasksAfter;
    };
    const Call calls[] = {
        {"a task with successors",
         [](ScriptCallsTest& test) {
             return test.project().call(L"RemoveTask", test.wrap(test.findTask(L"Design")).get());
         },
         L"Build Phase"},
        {"a resource with assignments",
         [](ScriptCallsTest& test) {
             return test.resources().call(L"RemoveResource", test.wrap(test.findResource(L"Bob")).get());
         },
         L"Design Build Phase"},
        {"all tasks of a group",
         [](ScriptCallsTest& test) { return test.wrap(test.findTask(L"Phase")).call(L"RemoveAllTasks"); },
         L"Design Build Phase"},
        {"a task's work", [](ScriptCallsTest& test) { return test.wrap(test.findTask(L"Second")).put(L"Work", 4.0); },
         L"Design Build Phase"},
    };
    const std::wstring before = taskNames();
    const double work = findTask(L"Second")->getWork();
    for (const Call& call : calls) {
        const unsigned steps = undoSteps();
        HRESULT result = E_UNEXPECTED;
        EXPECT_EQ(test::countCalculations([&] { result = call.make(*this); }), 1) << call.what;
        EXPECT_EQ(result, S_OK) << call.what;
        EXPECT_EQ(taskNames(), call.tasksAfter) << call.what;
        EXPECT_EQ(undoSteps(), steps + 1) << call.what;
        EXPECT_TRUE(shell().manager.getRoot()->checkReferences(true)) << call.what;

        EXPECT_EQ(test::countCalculations([&] { EXPECT_EQ(application.call(L"Undo"), S_OK); }), 0) << call.what;
        EXPECT_EQ(taskNames(), before) << call.what;
        EXPECT_EQ(findTask(L"Third")->getDependency(0)->getPredecessor(), findTask(L"Design")) << call.what;
        EXPECT_TRUE(findTask(L"Second")->getAssignment()->getResource()) << call.what;
        EXPECT_EQ(findTask(L"Second")->getWork(), work) << call.what;
    }

    // Between these two the script has the calculation in hand, and a macro's batch is one change already.
    application.call(L"DisableUiUpdates");
    EXPECT_EQ(test::countCalculations([&] { wrap(findTask(L"Design")).put(L"Work", 3.0); }), 0);
    application.call(L"EnableUiUpdates");
    EXPECT_EQ(test::countCalculations([&] {
                  ASSERT_TRUE(runMacro(R"(
                      Set project = Database.ProjectRoot
                      project.FindTask("Build").Work = 2
                      project.RemoveTask project.FindTask("Design"))"));
              }),
              1);
    EXPECT_EQ(taskNames(), L"Build Phase");
}

// Each batch of a script between DisableUiUpdates and EnableUiUpdates is one undo step, also when the next batch
// follows at once, and what was pending before the first one is a step of its own.
TEST_F(ScriptCallsTest, EachBatchOfUiUpdatesIsOneUndoStep)
{
    openPlan();
    findTask(L"Build")->setName(L"Built");
    const unsigned steps = undoSteps();
    for (const auto& [task, work] : {std::pair{L"Design", 3.0}, std::pair{L"Second", 4.0}}) {
        ASSERT_EQ(application.call(L"DisableUiUpdates"), S_OK);
        EXPECT_EQ(wrap(findTask(task)).put(L"Work", work), S_OK);
        EXPECT_EQ(wrap(findTask(L"First")).put(L"Work", work), S_OK);
        ASSERT_EQ(application.call(L"EnableUiUpdates"), S_OK);
    }
    EXPECT_EQ(undoSteps(), steps + 3);

    ASSERT_EQ(application.call(L"Undo"), S_OK);
    EXPECT_EQ(findTask(L"Design")->getWork(), 3.0);
    EXPECT_EQ(findTask(L"Second")->getWork(), 1.0);
    EXPECT_EQ(findTask(L"First")->getWork(), 3.0);
    ASSERT_EQ(application.call(L"Undo"), S_OK);
    EXPECT_EQ(findTask(L"Design")->getWork(), 2.0);
    EXPECT_EQ(findTask(L"First")->getWork(), 1.0);
    EXPECT_TRUE(findTask(L"Built"));
}

// A change that the working copy cannot take is kept in memory, and the script hears why, from that call, from a macro
// that it runs, from an Undo, which waits until the disk takes the change, and from a DisableUiUpdates, which then
// begins no batch that a script stopped by the failure would leave open.
TEST_F(ScriptCallsTest, ACallWhoseChangeCannotBeStoredFailsWithTheReason)
{
    openPlan();
    writeMacros(L"longer.vbs", "Sub Longer\nApplication.Database.ProjectRoot.FindTask(\"Build\").Work = 4\nEnd Sub\n");
    const std::wstring workingCopy =
        MemBlockFile::getTempFileName(FileSystem::getFullPath(database().getStorageFileName()));
    const std::wstring reason = L"The last changes could not be stored for Undo: " + errorText(ERROR_DISK_FULL);
    const unsigned steps = undoSteps();
    {
        const FileFault full([&](FileOperation operation, const std::wstring& file) {
            return operation == FileOperation::Write && FileSystem::checkIdenticalPaths(file, workingCopy);
        });
        const LateBound design = wrap(findTask(L"Design"));
        EXPECT_EQ(design.put(L"Work", 3.0), E_FAIL);
        EXPECT_EQ(design.failure(), reason);
        EXPECT_EQ(findTask(L"Design")->getWork(), 3.0);
        for (const wchar_t* call : {L"Undo", L"DisableUiUpdates"}) {
            EXPECT_EQ(application.call(call), E_FAIL) << call;
            EXPECT_EQ(application.failure(), reason) << call;
        }
        EXPECT_FALSE(shell().manager.areEventsSuspended());
        EXPECT_EQ(runOutside(R"(ExecuteMacro "Longer")"), L"80004005 " + reason);
        EXPECT_EQ(findTask(L"Build")->getWork(), 4.0);
        EXPECT_EQ(findTask(L"Design")->getWork(), 3.0);
        EXPECT_EQ(undoSteps(), steps);
    }
    EXPECT_EQ(application.call(L"DisableUiUpdates"), S_OK);
    EXPECT_EQ(application.call(L"EnableUiUpdates"), S_OK);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(application.call(L"Undo"), S_OK);
    EXPECT_EQ(findTask(L"Design")->getWork(), 2.0);
    EXPECT_EQ(findTask(L"Build")->getWork(), 1.0);
}

// A locked task of another planner holds what it refers to. A script is told why, as the user would be, and nobody is
// asked to click a box that an unattended script waits for.
TEST_F(ScriptCallsTest, ARefusedRemovalFailsWithItsReasonAndChangesNothing)
{
    openPlan();
    {
        const CIRoot root = shell().manager.getRoot();
        const CITask sprint = root->getProjectRoot()->createTask();
        sprint->setName(L"Sprint");
        const CISprintAssignment member = sprint->createSprintAssign();
        member->setResource(findResource(L"Ann"));
        member->createReservation()->setName(L"Reserve");
        const CITask ship = root->getProjectRoot()->createTask();
        ship->setName(L"Ship");
        for (const wchar_t* name : {L"Design", L"Phase", L"Second"})
            test::link(findTask(name), ship);
        test::link(member->getReservation(), ship);
        ship->setWritable(false, true);
        ASSERT_TRUE(database().commitChanges());
    }
    const auto refusal = [&](const wchar_t* task) {
        const CITask held = task == std::wstring_view(L"Reserve")
                                ? findTask(L"Sprint")->getSprintAssign(0)->getReservation()
                                : findTask(task);
        CIDependency holder;
        for (const CIDependency& link : findTask(L"Ship")->dependencies())
            if (link->getPredecessor() == held) holder = link;
        return formatText(L"%s cannot be deleted, because %s refers to it and is not locked by you.",
                          held->getDisplayName(), holder->getDisplayName());
    };
    const auto selected = [&](const wchar_t* task) {
        return [=, this]() {
            EXPECT_EQ(application.put(L"SelectedObject", wrap(findTask(task)).get()), S_OK);
            return application;
        };
    };
    struct Case {
        const wchar_t* call;
        const wchar_t* held;
        std::function<LateBound()> target;
        std::function<Variant()> argument;
    };
    const Case cases[] = {
        {L"RemoveTask", L"Design", [&] { return project(); }, [&] { return Variant(wrap(findTask(L"Design")).get()); }},
        {L"RemoveAllTasks", L"Second", [&] { return wrap(findTask(L"Phase")); }, [] { return Variant(); }},
        {L"RemoveReservation", L"Reserve", [&] { return wrap(findTask(L"Sprint")->getSprintAssign(0)); },
         [] { return Variant(); }},
        {L"DeleteCurrentObject", L"Design", selected(L"Design"), [] { return Variant(); }},
        {L"DeleteCurrentTaskWithoutChildren", L"Phase", selected(L"Phase"), [] { return Variant(); }},
        {L"Cut", L"Design", selected(L"Design"), [] { return Variant(LONG{0}); }},
    };
    const std::wstring names = L"Design Build Phase Sprint Ship";
    ASSERT_EQ(taskNames(), names);
    for (const Case& test : cases) {
        ASSERT_TRUE(OpenClipboard(nullptr) && EmptyClipboard() && CloseClipboard());
        const unsigned changes = database().getModificationCount();
        const unsigned steps = undoSteps();

        const LateBound target = test.target();
        EXPECT_EQ(target.call(test.call, test.argument()), E_FAIL) << test.call;
        EXPECT_EQ(target.failure(), refusal(test.held)) << test.call;
        const std::vector<OutputLine>& output = shell().output.list(PaneId::Output).lines();
        ASSERT_FALSE(output.empty()) << test.call;
        EXPECT_EQ(output.back().text, refusal(test.held)) << test.call;

        EXPECT_EQ(taskNames(), names) << test.call;
        EXPECT_EQ(test::namesOf(findTask(L"Phase")->tasks()), L"First Second Third") << test.call;
        EXPECT_TRUE(findTask(L"Sprint")->getSprintAssign(0)->hasReservation()) << test.call;
        EXPECT_EQ(database().getModificationCount(), changes) << test.call;
        EXPECT_EQ(undoSteps(), steps) << test.call;
        EXPECT_FALSE(shell().manager.canPaste()) << test.call;
    }

    // A macro reads the same reason from its error.
    ASSERT_TRUE(runMacro(R"(
        On Error Resume Next
        Database.ProjectRoot.RemoveTask Database.ProjectRoot.FindTask("Design")
        Trace Hex(Err.Number) & " " & Err.Description)"));
    EXPECT_EQ(takeOutput(), Lines{L"80004005 " + refusal(L"Design")});
    EXPECT_EQ(taskNames(), names);

    // A caller that binds early and does not ask why leaves the reason behind, which no later failure may give.
    const ComPtr<ICIProjectRoot> early =
        getComObject(shell().manager.getRoot()->getProjectRoot()).query<ICIProjectRoot>();
    const ComPtr<ICITask> design = getComObject(findTask(L"Design")).query<ICITask>();
    ASSERT_TRUE(early && design);
    EXPECT_EQ(early->RemoveTask(design.get()), E_FAIL);
    const LateBound tasks = project();
    EXPECT_EQ(tasks.call(L"GetTaskAt", LONG{99}), E_FAIL);
    EXPECT_EQ(tasks.failure(), L"[ProjectRoot] has no task at 99; it has 5.");
    // The second argument of twelve, too narrow a picture.
    Variant arguments[12];
    for (Variant& argument : arguments)
        argument = Variant(LONG{0});
    arguments[11] = Variant(std::wstring_view(L"report"));
    arguments[10] = Variant(LONG{100});
    EXPECT_EQ(early->RemoveTask(design.get()), E_FAIL);
    EXPECT_EQ(application.invoke(L"WriteHtmlReport", DISPATCH_METHOD, arguments, nullptr), E_FAIL);
    EXPECT_EQ(application.failure(), L"An image width of 100 is too narrow: it takes more than 100.");
}

// A refusal names what the locked task refers to when that lies deep inside what would go, not the object removed.
TEST_F(ScriptCallsTest, ARefusalNamesWhatIsReferredToInsideTheRemovedObject)
{
    openPlan();
    {
        const CIProjectRoot root = shell().manager.getRoot()->getProjectRoot();
        const CITask block = root->createTask();
        block->setName(L"Block");
        const CITask stage = block->createTask();
        stage->setName(L"Stage");
        const CITask deep = stage->createTask();
        deep->setName(L"Deep");
        const CITask wave = root->createTask();
        wave->setName(L"Wave");
        test::link(deep, wave);
        wave->setWritable(false, true);
        ASSERT_TRUE(database().commitChanges());
    }
    const std::wstring names = taskNames();
    const auto refusal = [](const wchar_t* removed) {
        return formatText(L"%s cannot be deleted, because [Task.Wave] refers to [Task.Block][Task.Stage][Task.Deep] "
                          L"inside it and is not locked by you.",
                          removed);
    };
    const LateBound block = wrap(findTask(L"Block"));
    EXPECT_EQ(project().call(L"RemoveTask", block.get()), E_FAIL);
    EXPECT_EQ(lastOutputLine(), refusal(L"[Task.Block]"));
    EXPECT_EQ(block.call(L"RemoveAllTasks"), E_FAIL);
    EXPECT_EQ(block.failure(), refusal(L"[Task.Block][Task.Stage]"));
    EXPECT_EQ(taskNames(), names);
    EXPECT_EQ(test::namesOf(findTask(L"Stage")->tasks()), L"Deep");
}

// An object that the planner may not change is not deleted, without a word as with Del, and a script hears of it; Cut
// leaves it off the clipboard, as Ctrl+X does, so that a paste cannot make it twice.
TEST_F(ScriptCallsTest, WhatMayNotChangeIsNeitherDeletedNorCut)
{
    openPlan();
    findTask(L"Phase")->setWritable(false, true);
    findResource(L"Ann")->setWritable(false, true);
    ASSERT_TRUE(database().commitChanges());
    const std::wstring names = taskNames();
    for (const wchar_t* held : {L"Build", L"Phase", L"Second", L"Ann"}) {
        const CIObject object = held == std::wstring_view(L"Ann") ? CIObject{findResource(held)} : findTask(held);
        // Build stays writable, below a project root that is not.
        if (held == std::wstring_view(L"Build")) shell().manager.getRoot()->getProjectRoot()->setWritable(false, false);
        for (const wchar_t* call : {L"Cut", L"DeleteCurrentObject", L"DeleteCurrentTaskWithoutChildren"}) {
            ASSERT_TRUE(OpenClipboard(nullptr) && EmptyClipboard() && CloseClipboard());
            ASSERT_EQ(application.put(L"SelectedObject", wrap(object).get()), S_OK);
            const HRESULT result =
                call == std::wstring_view(L"Cut") ? application.call(call, LONG{0}) : application.call(call);
            EXPECT_EQ(result, E_FAIL) << held << ' ' << call;
            EXPECT_EQ(taskNames(), names) << held << ' ' << call;
            EXPECT_TRUE(findResource(L"Ann")) << held << ' ' << call;
            EXPECT_FALSE(shell().manager.canPaste()) << held << ' ' << call;
        }
        shell().manager.getRoot()->getProjectRoot()->setWritable(true, false);
    }
}

// Bob holds Sketch, inside Design, which nobody holds; this client holds Build. What the client may not change is
// refused by name, and for a lock with who holds it, as far as its client file knows.
TEST_F(ScriptCallsTest, EveryCallThatChangesNothingInASharedProjectSaysWhy)
{
    const test::SharedPlan shared;
    shared.bobSendsSketchsLinkAndHoldsSketch();
    ASSERT_EQ(app->OpenServerFile(makeBstr(shared.server).get(), makeBstr(folder / L"mine.px").get()), S_OK);
    ASSERT_EQ(application.call(L"LockItem", wrap(findTask(L"Build")).get()), S_OK);
    ASSERT_EQ(describePlan(), L"Design:1:-:0:0 Sketch:1:a:1:0 Build:1:-:0:1 Carl");

    const std::wstring bob =
        formatText(L"%s on %s", getEnvironmentValue(L"USERNAME"), getEnvironmentValue(L"COMPUTERNAME"));
    const std::wstring design = L"[Task.Design] may not change, because it is not locked by you.";
    const std::wstring sketch = L"[Task.Design][Task.Sketch] may not change, because " + bob + L" has locked it.";
    const std::wstring project = L"[ProjectRoot] may not change, because it is not locked by you.";
    const Refusal refusals[] = {
        {R"(Database.ProjectRoot.FindTask("Design").RemoveAllTasks)", design},
        {R"(Database.ProjectRoot.RemoveAllTasks)", project},
        {R"(Database.ProjectRoot.FindTask("Design").FindTask("Sketch").RemoveAssignment)", sketch},
        {R"(Database.ProjectRoot.FindTask("Design").FindTask("Sketch").RemoveAllDependencies)", sketch},
        {R"(Database.ProjectRoot.FindTask("Design").FindTask("Sketch").Work = 7)", sketch},
        {R"(Database.ProjectRoot.FindTask("Design").Name = "X")", design},
        {R"(Database.ProjectRoot.FindTask("Design").IsMileStone = 1)", design},
        {R"(Set design = Database.ProjectRoot.FindTask("Design")
            design.RemoveTask design.FindTask("Sketch"))",
         design},
        {R"(Database.ProjectRoot.RemoveTask Database.ProjectRoot.FindTask("Design"))", project},
        {R"(SelectedObject = Database.ProjectRoot.FindTask("Design").FindTask("Sketch")
            Cut 0)",
         sketch},
        {R"(SelectedObject = Database.ProjectRoot.FindTask("Design")
            DeleteCurrentObject)",
         design},
        {R"(SelectedObject = Database.ProjectRoot.FindTask("Design")
            DeleteCurrentTaskWithoutChildren)",
         design},
        {R"(SelectedObject = Database.ProjectRoot.FindTask("Build")
            DeleteCurrentTaskWithoutChildren)",
         L"[Task.Build] has no subtasks that could take its place."},
        {R"(SelectedObject = Database.ProjectRoot.FindTask("Design").FindTask("Sketch")
            IncreaseCurrentTaskWork)",
         sketch},
        {R"(SelectedObject = Database.ProjectRoot.FindTask("Design")
            MoveCurrentTaskLater)",
         design},
        {R"(SelectedObject = Database.ProjectRoot.FindTask("Design").FindTask("Sketch")
            Paste)",
         L"The clipboard holds nothing that can be pasted here."},
        {R"(LockItem Database.ProjectRoot.FindTask("Design").FindTask("Sketch"))",
         L"[Task.Design][Task.Sketch] cannot be locked, because " + bob + L" has locked it."},
    };
    expectRefusals(refusals);
}

// An exchange with the server reopens the client file. What a script holds is found again by its id, and the same
// object as before; what another client has removed meanwhile says so.
TEST_F(ScriptCallsTest, AnObjectHeldAcrossAnExchangeIsFoundAgainByItsId)
{
    const test::SharedPlan shared;
    ASSERT_EQ(app->OpenServerFile(makeBstr(shared.server).get(), makeBstr(folder / L"mine.px").get()), S_OK);
    EXPECT_EQ(runOutside(R"(
        Set design = Database.ProjectRoot.FindTask("Design")
        Set sketch = design.FindTask("Sketch")
        LockItem design
        sketch.Work = 3
        Message = sketch.Name & " " & sketch.Work & " " & sketch.IsWritable & " " & _
                  (Database.ProjectRoot.FindTask("Design") Is design))"),
              L"Sketch 3 1 True");
    {
        const test::DialogAnswer saveChanges{IDNO};
        ASSERT_EQ(app->ReleaseAllLocks(), S_OK);
    }

    shared.lock(shared.bob, {L"Design"});
    test::SharedPlan::edit(shared.bob, [](const test::Plan& plan) {
        const CITask design = plan.project->findTask(L"Design");
        design->tasks().remove(design->findTask(L"Sketch"));
    });
    ASSERT_EQ(shared.run(sendLocalChangesJob, shared.bob, {L"Design"}, true).result, ServerResult::Success);
    const std::wstring gone = L"[Task.Design][Task.Sketch] no longer exists in the project.";
    ASSERT_TRUE(runMacro(R"(
        Set design = Database.ProjectRoot.FindTask("Design")
        Set sketch = design.FindTask("Sketch")
        UpdateClient
        On Error Resume Next
        Trace sketch.Name
        Trace Hex(Err.Number) & " " & Err.Description
        Trace design.Name & " " & design.TaskCount)"));
    EXPECT_EQ(takeOutput(), (Lines{L"80004005 " + gone, L"Design 0"}));
    EXPECT_EQ(lastOutputLine(), gone);
}

// Calls that ask for what the plan does not hold, or that the program cannot do, say what was wrong.
// A copy of the file has the same ids. What a script holds of the one is never bound to the other's objects, and keeps
// its identity when its own file opens again, also after objects of the copy were held meanwhile.
TEST_F(ScriptCallsTest, AnObjectOfOneFileIsNotFoundInACopyWithTheSameIds)
{
    openPlan();
    const std::wstring copy = folder / L"copy.px";
    test::writeFile(copy, test::readFile(officePath));
    const std::string script = R"(
        Set design = Database.ProjectRoot.FindTask("Design")
        Open ")" + toUtf8(copy) +
                               R"("
        Set copied = Database.ProjectRoot.FindTask("Design")
        copied.Work = 5
        Close 0
        Open ")" + toUtf8(officePath) +
                               R"("
        Message = (Database.ProjectRoot.FindTask("Design") Is design) & " " & design.Work & " " & _
                  (copied Is design))";
    EXPECT_EQ(runOutside(script), L"True 2 False");
}

TEST_F(ScriptCallsTest, EveryWrongCallSaysWhatWasWrong)
{
    openPlan();
    const std::wstring other = folder / L"other.px";
    test::writeFile(other, "precious");
    writeMacros(L"fails.vbs", "Sub Fails\nx = 1 / 0\nEnd Sub\n");
    const std::wstring missing = folder / L"missing.px";
    const std::string otherPath = toUtf8(other);
    const std::string missingPath = toUtf8(missing);
    const std::string openMissing = "Open \"" + missingPath + "\"";
    const std::string saveAsOther = "SaveAs \"" + otherPath + "\", 0";
    const std::string createOther = "Create \"" + otherPath + "\", 0";
    const std::wstring exists = L"\"" + other + L"\" exists already, and overwriting it was not asked for.";
    const Refusal refusals[] = {
        // Nothing is current yet.
        {R"(Copy 0)", L"No object is selected."},
        {R"(IncreaseCurrentTaskWork)", L"No object is selected."},
        {R"(SelectedObject = Nothing)", L"SelectedObject takes only an object of the open project."},
        {R"(SelectedObject = Database.ProjectRoot.FindTask("Design")
            UpgradeCurrentTask)",
         L"UpgradeCurrentTask does nothing to [Task.Design]: its command is not available for it."},
        {R"(SelectedObject = Database.ProjectRoot.FindTask("Phase").FindTask("First")
            DowngradeCurrentTask)",
         L"DowngradeCurrentTask does nothing to [Task.Phase][Task.First]: its command is not available for it."},
        {R"(LockItem Database.ProjectRoot.FindTask("Design"))", L"The project is not shared: it has no server file."},
        {R"(UpdateClient)", L"The project is not shared: it has no server file."},
        {R"(Database.ProjectRoot.FindTask("Nope"))", L"[ProjectRoot] has no task named \"Nope\"."},
        {R"(Database.ResourceRoot.FindResource("Nope"))", L"[ResourceRoot] has no resource named \"Nope\"."},
        {R"(Database.ProjectRoot.GetTaskAt(99))", L"[ProjectRoot] has no task at 99; it has 3."},
        {R"(Database.ProjectRoot.RemoveTask Database.ProjectRoot.FindTask("Phase").FindTask("First"))",
         L"[Task.Phase][Task.First] is not a task of [ProjectRoot]."},
        {R"(Database.ProjectRoot.RemoveTask Nothing)", L"Nothing is not a task of [ProjectRoot]."},
        {R"(Database.ProjectRoot.FindTask("Design").Work = -3)", L"[Task.Design] cannot take -3 as its Work."},
        {R"(Database.ProjectRoot.FindTask("Design").Progress = 150)",
         L"[Task.Design] cannot take 150 as its Progress."},
        {R"(ActivateView 3)", L"There is no view 3: 1 is the project view, 2 the resource view."},
        {saveAsOther.c_str(), exists},
        {createOther.c_str(), exists},
        {openMissing.c_str(), L"\"" + missing + L"\" does not exist."},
    };
    expectRefusals(refusals);
    EXPECT_EQ(test::readFile(other), "precious");

    // A macro cannot run another, so these come from another program only.
    EXPECT_EQ(runOutside(R"(ExecuteMacro "NoSuchMacro")"), L"80004005 Macro \"NoSuchMacro\" was not found!");
    EXPECT_EQ(lastOutputLine(), L"Macro \"NoSuchMacro\" was not found!");
    const std::wstring failed = runOutside(R"(ExecuteMacro "Fails")");
    EXPECT_TRUE(failed.starts_with(L"80004005 Macro \"Fails\" failed: ")) << failed;
    EXPECT_NE(failed.find(L"fails.vbs(2)"), std::wstring::npos) << failed;
    EXPECT_EQ(L"80004005 " + lastOutputLine(), failed);
    EXPECT_EQ(runInMacro(R"(ExecuteMacro "Fails")"), L"80004005 ExecuteMacro cannot be called from a macro.");
}

// The engine passes a variable by reference, as a pointer to the variant in which it keeps it, which is not always
// aligned as a VARIANT is; where depends on the names of the variables before it. A parenthesised variable comes by
// value. Each call comes out the same both ways, from a macro and from another program.
TEST_F(ScriptCallsTest, AVariableIsTakenAsTheValueItHolds)
{
    openPlan();
    struct Case {
        const char* value;
        const char* call; ///< `%` stands for the variable
    };
    const Case cases[] = {
        {"Database.ProjectRoot.FindTask(\"Build\")", "Database.ProjectRoot.RemoveTask %"},
        {"Nothing", "Database.ProjectRoot.RemoveTask %"},
        {"Database.ProjectRoot.FindTask(\"Build\")", "SelectedObject = %\nMessage = SelectedObject.Name"},
        {"\"Built\"", "Database.ProjectRoot.FindTask(\"Build\").Name = %"},
        {"\"Said\"", "Message = %"},
        {"3", "Database.ProjectRoot.FindTask(\"Build\").Work = %"},
        {"2.5", "Database.ProjectRoot.FindTask(\"Build\").Work = %"},
        {"True", "Database.ProjectRoot.FindTask(\"Build\").IsMileStone = %"},
        {"\"1\"", "Database.ProjectRoot.GetTaskAt(%).Name = \"Second\""},
        {"Empty", "Database.ProjectRoot.FindTask(\"Build\").Name = %"},
        {"Null", "Database.ProjectRoot.FindTask(\"Build\").Work = %"},
        {"Null", "Message = %"},
    };
    using Run = std::function<std::wstring(const std::string&)>;
    const Run runs[] = {[&](const std::string& statement) { return runOutside(statement); },
                        [&](const std::string& statement) { return runInMacro(statement); }};
    const auto outcome = [&](const Run& run, const Case& test, const std::string& before, const std::string& argument) {
        std::string call = test.call;
        call.replace(call.find('%'), 1, argument);
        const bool object =
            std::string_view(test.value).starts_with("Database") || test.value == std::string_view("Nothing");
        const unsigned steps = undoSteps();
        EXPECT_EQ(application.put(L"Message", std::wstring_view()), S_OK);
        std::wstring text = run(before + (object ? "Set " : "") + "value = " + test.value + "\n" + call) + L" | " +
                            describePlan() + L" | " + application.text(L"Message");
        if (undoSteps() != steps) {
            EXPECT_EQ(application.call(L"Undo"), S_OK);
        }
        return text;
    };
    const std::wstring plan = describePlan();
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.value) + " / " + test.call);
        for (const Run& run : runs) {
            // The variable after one of a short name lies four bytes off.
            for (const std::string before : {"", "p = 0\n"}) {
                const std::wstring byValue = outcome(run, test, before, "(value)");
                EXPECT_EQ(outcome(run, test, before, "value"), byValue);
                EXPECT_EQ(describePlan(), plan);
            }
        }
    }
}

} // namespace
