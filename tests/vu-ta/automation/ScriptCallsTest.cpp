// The calls that scripts make on the objects of the plan, as one change each, and their refusals.
#include "basekit/Calendar.h"
#include "basekit/Environment.h"
#include "basekit/ErrorText.h"
#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "basekit/FreeAccessFile.h"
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
#include "vu-ta/dialogs/calendar/CalendarDialogIds.h"
#include "vu-ta/dialogs/calendar/CalendarEditDialog.h"
#include "vu-ta/document/server/ServerFile.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <span>

namespace {

using test::LateBound;

constexpr unsigned StartOfAnnsCalendar = 16800;

class ScriptCallsTest : public MacroFixture {
public:
    /// Ann's Design has three successors; Bob has Build and the three tasks of Phase.
    void openPlan()
    {
        const test::Plan plan{officePath};
        const CICalendar calendar = plan.calendar();
        const CIResource ann = plan.resource(L"Ann", calendar);
        ann->getCalendarReference(0)->setStartDay(StartOfAnnsCalendar);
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
        std::string statement;
        std::wstring why;
        /// For a text that ends in what another library says, such as the parser's error.
        bool whyBeginsOnly = false;
    };

    /// Every call fails with its reason, from another program and from a macro, and tells the Output pane the same;
    /// it changes nothing, neither in the plan nor in its file. A box would hold the call until the test's time is up.
    void expectRefusals(std::span<const Refusal> refusals)
    {
        const std::wstring before = describePlan();
        const std::wstring changes = hasChanges();
        const std::string saved = savedBytes();
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(refusal.statement);
            for (const bool inMacro : {false, true}) {
                SCOPED_TRACE(inMacro ? "in a macro" : "from another program");
                const std::wstring said = inMacro ? runInMacro(refusal.statement) : runOutside(refusal.statement);
                const std::wstring line = lastOutputLine();
                if (refusal.whyBeginsOnly) {
                    EXPECT_TRUE(said.starts_with(L"80004005 " + refusal.why)) << said;
                    EXPECT_TRUE(line.starts_with(refusal.why)) << line;
                    EXPECT_EQ(L"80004005 " + line, said);
                } else {
                    EXPECT_EQ(said, L"80004005 " + refusal.why);
                    EXPECT_EQ(line, refusal.why);
                }
                EXPECT_EQ(describePlan(), before);
                EXPECT_EQ(hasChanges(), changes);
                EXPECT_EQ(savedBytes(), saved);
            }
        }
    }

    std::wstring hasChanges() const { return application.text(L"HasChanges"); }

    /// The open project's file as it is on the disk.
    std::string savedBytes()
    {
        const sptr<CIDB> database = shell().manager.getDatabase();
        const std::wstring file = database ? database->getDocumentFileName() : officePath;
        return FileSystem::existsFile(file) ? test::readFile(file) : std::string();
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

// A change that the working copy cannot take for Undo stays in the plan, kept in memory: the call returns what it made,
// and the Output pane tells the disk's failure, so that the script can go on with it. An Undo, which waits until the
// disk takes the change, and a DisableUiUpdates, which then begins no batch that a script stopped by the failure would
// leave open, do nothing and fail with the reason.
TEST_F(ScriptCallsTest, ACallWhoseChangeCannotBeStoredForUndoReturnsWhatItMade)
{
    openPlan();
    writeMacros(L"longer.vbs", "Sub Longer\nApplication.Database.ProjectRoot.FindTask(\"Build\").Work = 4\nEnd Sub\n");
    const std::wstring workingCopy =
        MemBlockFile::getTempFileName(FileSystem::getFullPath(database().getStorageFileName()));
    const std::wstring reason =
        formatText(L"The last changes could not be stored for Undo in the working copy \"%s\": %s They are kept in "
                   L"memory; free space on that disk, or save the plan elsewhere with Save As.",
                   workingCopy, errorText(ERROR_DISK_FULL));
    const auto told = [&] {
        const std::vector<OutputLine>& lines = shell().output.list(PaneId::Output).lines();
        return std::ranges::any_of(lines, [&](const OutputLine& line) { return line.text == reason; });
    };
    const std::string make = R"(
        Set root = Database.ProjectRoot
        Set made = root.CreateTask
        made.Name = "NAME"
        made.Work = 3
        Set made.CreateDependency.Predecessor = root.FindTask("Design")
        Message = made.Name & " " & made.GetDependencyAt(0).Predecessor.Name & " " & made.Work)";
    const auto named = [&](std::string name) { return std::string(make).replace(make.find("NAME"), 4, name); };
    const std::string saved = test::readFile(officePath);
    const unsigned steps = undoSteps();
    {
        const FileFault full([&](FileOperation operation, const std::wstring& file) {
            return operation == FileOperation::Write && FileSystem::checkIdenticalPaths(file, workingCopy);
        });
        EXPECT_EQ(runOutside(named("Outside")), L"Outside Design 3");
        EXPECT_TRUE(told());
        // The line comes once while the reason stays the same.
        // A macro has an application object of its own.
        ASSERT_TRUE(runMacro(named("Inside") + "\nTrace Message"));
        EXPECT_EQ(takeOutput(), Lines{L"Inside Design 3"});
        for (const wchar_t* call : {L"Undo", L"DisableUiUpdates"}) {
            EXPECT_EQ(application.call(call), E_FAIL) << call;
            EXPECT_EQ(application.failure(), reason) << call;
        }
        EXPECT_FALSE(shell().manager.areEventsSuspended());
        EXPECT_EQ(runOutside(R"(ExecuteMacro "Longer")"), L"");
        EXPECT_EQ(findTask(L"Build")->getWork(), 4.0);
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(test::readFile(officePath), saved);
    }
    // The disk takes the changes again: the first call stores them all as one step, and the save holds them.
    EXPECT_EQ(application.call(L"DisableUiUpdates"), S_OK);
    EXPECT_EQ(application.call(L"EnableUiUpdates"), S_OK);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(application.call(L"Save"), S_OK);
    EXPECT_EQ(app->Close(0), S_OK);
    EXPECT_EQ(app->Open(makeBstr(officePath).get()), S_OK);
    for (const wchar_t* name : {L"Outside", L"Inside"}) {
        const CITask made = findTask(name);
        EXPECT_EQ(made->getWork(), 3.0) << name;
        ASSERT_EQ(made->getDependencyCount(), 1u) << name;
        EXPECT_EQ(made->getDependency(0)->getPredecessor(), findTask(L"Design")) << name;
    }
    EXPECT_EQ(findTask(L"Build")->getWork(), 4.0);
}

// A step whose blocks the working copy cannot give back is not taken: the plan stays as it was, and the script hears
// why, with the working copy, as the Output pane tells it.
TEST_F(ScriptCallsTest, AStepThatCannotBeReadFailsWithTheReason)
{
    const struct NoFileCache {
        NoFileCache() { FreeAccessFile::setCacheSize(0); }
        ~NoFileCache() { FreeAccessFile::setCacheSize(FreeAccessFile::DefaultCacheSize); }
    } noCache;
    openPlan();
    const std::wstring workingCopy =
        MemBlockFile::getTempFileName(FileSystem::getFullPath(database().getStorageFileName()));
    const std::wstring reason =
        formatText(L"The undo history could not be read from the working copy \"%s\": %s The plan is as it was.",
                   workingCopy, errorText(ERROR_IO_DEVICE));
    // A step too large for the cache of the working copy, which then has to read the block from before it.
    ASSERT_EQ(runOutside(R"(
        DisableUiUpdates
        Set root = Database.ProjectRoot
        For Each name In Array("Design", "Build", "Phase")
            root.FindTask(name).Documentation = String(60000, "x")
        Next
        root.FindTask("Build").Work = 4
        EnableUiUpdates)"),
              L"");
    const auto unreadable = [&] {
        return std::make_unique<FileFault>([&](FileOperation operation, const std::wstring& file) {
            return operation == FileOperation::Read && FileSystem::checkIdenticalPaths(file, workingCopy);
        });
    };
    const struct {
        const wchar_t* call;
        double work;
    } steps[] = {{L"Undo", 4.0}, {L"Redo", 1.0}};
    for (const auto& [call, work] : steps) {
        SCOPED_TRACE(call);
        {
            const auto fault = unreadable();
            EXPECT_EQ(application.call(call), E_FAIL);
            EXPECT_EQ(application.failure(), reason);
            EXPECT_EQ(lastOutputLine(), reason);
            EXPECT_EQ(findTask(L"Build")->getWork(), work);
        }
        // Once the disk reads again, the step is there to take.
        EXPECT_EQ(application.call(call), S_OK);
        EXPECT_EQ(findTask(L"Build")->getWork(), 5.0 - work);
    }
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

// An object that leaves the project by any road fails every read and put with the reason, also where it is passed to
// the program, and is found again by its id once it is back, with the values that the project holds; a Save As keeps
// every object.
TEST_F(ScriptCallsTest, AnObjectThatLeftTheProjectSaysSoAndIsFoundAgainWhenItIsBack)
{
    openPlan();
    // A statement that fails is left out as a whole, so each failure has one of its own. The objects are passed by
    // value; AVariableIsTakenAsTheValueItHolds passes variables.
    const std::string script = R"(
        Set root = Database.ProjectRoot
        Set design = root.FindTask("Design")
        Set link = root.FindTask("Phase").FindTask("Third").GetDependencyAt(0)
        Set ann = Database.ResourceRoot.FindResource("Ann")
        design.Work = 7
        root.RemoveTask (design)
        Database.ResourceRoot.RemoveResource (ann)
        On Error Resume Next
        design.Work = 5
        Said = Err.Description
        Err.Clear
        name = design.Name
        Said = Said & "|" & Err.Description
        Err.Clear
        link.Strong = 1
        Said = Said & "|" & Err.Description
        Err.Clear
        SelectedObject = design
        Said = Said & "|" & Err.Description
        Err.Clear
        ann.Initials = "A"
        Said = Said & "|" & Err.Description
        Err.Clear
        Set extra = root.CreateTask
        extra.Name = "Extra"
        Undo
        Undo
        extra.Work = 3
        Said = Said & "|" & Err.Description
        Err.Clear
        Redo
        Redo
        Said = Said & "|" & extra.Name & " " & (root.FindTask("Extra") Is extra)
        Undo
        Undo
        Undo
        Undo
        Said = Said & "|" & design.Work & " " & (root.FindTask("Design") Is design) & " " & link.Predecessor.Name & _
               " " & ann.Name
        Err.Clear
        design.Work = 3
        SaveAs ")" + toUtf8(folder / L"moved.px") +
                               R"(", 0
        design.Work = 4
        Said = Said & "|" & design.Work & " " & (root.FindTask("Design") Is design) & " " & Err.Number
        name = extra.Name
        Said = Said & "|" & Err.Description
        Err.Clear
        LockItem extra
        Said = Said & "|" & Err.Description
        Err.Clear
        Message = "" & Said)";
    const std::wstring told = L"[Task.Design] was removed.|[Task.Design] was removed.|The dependency was removed.|"
                              L"[Task.Design] was removed.|[Resource.Ann] was removed.|"
                              L"The task no longer exists: its creation was undone.|Extra True|7 True Design Ann|"
                              // Once no redo can bring it back, it is gone like any other.
                              L"4 True 0|The task was removed.|The task was removed.";
    // A macro's run is one step until it calls Undo, which makes a step of what came before: the removals and the work
    // of 7 are one step, and so are the new task and its name.
    const std::wstring toldInMacro =
        L"[Task.Design] was removed.|[Task.Design] was removed.|The dependency was removed.|[Task.Design] was "
        L"removed.|[Resource.Ann] was removed.|[Task.Extra] no longer exists: its creation was undone.|Extra True|"
        L"2 True Design Ann|4 True 0|[Task.Extra] was removed.|[Task.Extra] was removed.";
    for (const bool inMacro : {false, true}) {
        SCOPED_TRACE(inMacro ? "in a macro" : "from another program");
        if (inMacro) {
            ASSERT_EQ(app->Close(0), S_OK);
            openPlan();
            // It has an application object of its own.
            ASSERT_TRUE(runMacro(script + "\nTrace Message"));
            EXPECT_EQ(takeOutput(), Lines{toldInMacro});
        } else {
            EXPECT_EQ(runOutside(script), told);
        }
        EXPECT_EQ(database().getDocumentFileName(), folder / L"moved.px");
        EXPECT_EQ(findTask(L"Design")->getWork(), 4.0);
        EXPECT_EQ(shell().manager.getRoot()->getProjectRoot()->findTask(L"Extra"), nullptr);
        EXPECT_EQ(findTask(L"Third")->getDependency(0)->getPredecessor(), findTask(L"Design"));
        EXPECT_TRUE(findResource(L"Ann"));
        FileSystem::deleteFile(folder / L"moved.px");
    }
}

// The calendar settings make their whole run one step, and take it back when they are cancelled: a change that another
// program made meanwhile would go with it, though its call had succeeded. It waits for the dialog; reads go on.
TEST_F(ScriptCallsTest, AChangeWaitsForADialogThatEditsThePlan)
{
    openPlan();
    const std::wstring busy =
        L"A dialog or an exchange with the server is using the project; try again when it has ended.";
    const unsigned calendars = shell().manager.getRoot()->getResourceRoot()->getCalendarCount();
    const std::wstring before = describePlan();
    std::wstring changed;
    std::wstring created;
    std::wstring read;
    {
        const test::DialogAnswer cancelled([&](win::WindowRef window) {
            auto& dialog = dynamic_cast<CCalendarEditDialog&>(*win::Window::fromHandle(window));
            dialog.calendarsPage().sendCommand(IDC_CALENDAR_NEW);
            changed = runOutside(R"(Database.ProjectRoot.FindTask("Design").Work = 5)");
            created = runOutside(R"(Database.ResourceRoot.CreateResource.Name = "Cy")");
            read = runOutside(R"(Message = Database.ProjectRoot.FindTask("Design").Work)");
            dialog.sendCommand(IDCANCEL);
        });
        const test::DialogAnswer discard{IDOK};
        editCalendars();
    }
    EXPECT_EQ(changed, L"80004005 " + busy);
    EXPECT_EQ(created, L"80004005 " + busy);
    EXPECT_EQ(read, L"2");
    EXPECT_EQ(lastOutputLine(), busy);
    EXPECT_EQ(shell().manager.getRoot()->getResourceRoot()->getCalendarCount(), calendars);
    EXPECT_EQ(describePlan(), before);
    EXPECT_EQ(runOutside(R"(Database.ProjectRoot.FindTask("Design").Work = 5)"), L"");
    EXPECT_EQ(findTask(L"Design")->getWork(), 5.0);
}

// Without a project the calls on its file say so, and an Open whose question about the changes in hand was cancelled
// says that, and leaves the project open.
TEST_F(ScriptCallsTest, ACallOnTheProjectFileSaysWhyItDidNothing)
{
    const std::string elsewhere = toUtf8(folder / L"elsewhere.px");
    const Refusal noProject[] = {
        {"Save", L"No project is open."},
        {"SaveAs \"" + elsewhere + "\", 0", L"No project is open."},
        {"Undo", L"No project is open."},
    };
    expectRefusals(noProject);
    EXPECT_FALSE(FileSystem::existsFile(folder / L"elsewhere.px"));

    openPlan();
    // A file that cannot be made costs the open project nothing.
    const std::wstring unmade = folder / L"no such folder\\new.px";
    const Refusal withProject[] = {
        {"Create \"" + toUtf8(unmade) + "\", 1",
         L"Save of XML file failed! " + unmade + L" " + errorText(ERROR_PATH_NOT_FOUND), true},
    };
    expectRefusals(withProject);
    test::writeFile(folder / L"elsewhere.px", test::readFile(officePath));
    findTask(L"Design")->setName(L"Changed");
    ASSERT_TRUE(database().commitChanges());
    const std::wstring cancelled =
        L"Open did not happen: the question whether to save the changes of the open project was cancelled.";
    for (const bool inMacro : {false, true}) {
        const test::DialogAnswer cancel{IDCANCEL};
        const std::string open = "Open \"" + elsewhere + "\"";
        EXPECT_EQ(inMacro ? runInMacro(open) : runOutside(open), L"80004005 " + cancelled);
        EXPECT_EQ(lastOutputLine(), cancelled);
        EXPECT_EQ(database().getDocumentFileName(), officePath);
        EXPECT_TRUE(findTask(L"Changed"));
        // The file read meanwhile is let go of again.
        EXPECT_FALSE(FileSystem::existsFile(ServerFile::getLockPath(folder / L"elsewhere.px")));
    }
}

// The warning that a read-only file opens for reading only asks nobody during a script's call: the Open goes on as
// after OK.
TEST_F(ScriptCallsTest, AReadOnlyFileOpensForReadingOnlyWithoutABox)
{
    openPlan();
    const std::wstring copy = folder / L"read-only copy.px";
    test::writeFile(copy, test::readFile(officePath));
    ASSERT_TRUE(SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string script = "Open \"" + toUtf8(copy) + "\"\nMessage = CurrentFilePath";
    for (const bool inMacro : {false, true}) {
        SCOPED_TRACE(inMacro ? "in a macro" : "from another program");
        if (inMacro) {
            EXPECT_EQ(runInMacro(script), L"0 ");
        } else {
            EXPECT_EQ(runOutside(script), copy);
        }
        EXPECT_EQ(database().getDocumentFileName(), copy);
        // Saved under its name it cannot be, and a Save says so.
        const std::wstring why =
            L"\"" + copy +
            L"\" was opened for reading only, and the plan cannot be saved under its name: save it "
            L"elsewhere with Save As.";
        EXPECT_EQ(inMacro ? runInMacro("Save") : runOutside("Save"), L"80004005 " + why);
        EXPECT_EQ(lastOutputLine(), why);
        ASSERT_EQ(runOutside("Open \"" + toUtf8(officePath) + "\""), L"");
    }
    EXPECT_EQ(test::readFile(copy), test::readFile(officePath));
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
    const auto quoted = [](const std::wstring& path) { return "\"" + toUtf8(path) + "\""; };
    // Files that cannot be opened, or written.
    const std::wstring empty = folder / L"empty.px";
    test::writeFile(empty, "");
    const std::wstring readOnly = folder / L"read-only.px";
    test::writeFile(readOnly, "kept");
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::wstring locked = folder / L"locked.px";
    test::writeFile(locked, test::readFile(officePath));
    ServerFile otherInstance;
    ASSERT_TRUE(otherInstance.openLockFile(locked));
    const std::wstring cannotOpen = L"Load of file \"%s\" failed!";
    const CICalendarReference reference = findResource(L"Ann")->getCalendarReference(0);
    const auto iso = [](unsigned day) {
        const SYSTEMTIME date = Calendar::getSystemTime(day);
        return formatText(L"%04d-%02d-%02d", date.wYear, date.wMonth, date.wDay);
    };
    const Refusal refusals[] = {
        // A send to the server that a plan without one would wait for.
        {"UpdateServer(0)", L"The project is not shared: it has no server file."},
        {"sent = UpdateServer(1)", L"The project is not shared: it has no server file."},
        // Paths that name no file to work on, and files that cannot be read or written.
        {R"(SaveAs "", 0)", L"SaveAs needs the path of a project file, and the one given is empty."},
        {R"(Open "")", L"Open needs the path of a project file, and the one given is empty."},
        {R"(Create "", 1)", L"Create needs the path of a project file, and the one given is empty."},
        {"Open " + quoted(folder.path()), L"\"" + folder.path() + L"\" is a folder, not a project file."},
        {"SaveAs " + quoted(folder.path()) + ", 1", L"\"" + folder.path() + L"\" is a folder, not a project file."},
        {"SaveAs " + quoted(readOnly) + ", 1",
         formatText(L"Save of XML file failed! %s %s The file or its folder may not be written: save the plan "
                    L"elsewhere with Save As.",
                    readOnly, errorText(ERROR_ACCESS_DENIED))},
        {"Open " + quoted(other), formatText(cannotOpen, other), true},
        {"Open " + quoted(empty), formatText(cannotOpen, empty), true},
        {"Open " + quoted(locked), L"File open failed! Check for another instance locking the file!"},
        // Values that would be kept other than asked.
        {R"(Database.ProjectRoot.FindTask("Design").Name = "De" & Chr(0) & "sign")",
         L"[Task.Design] cannot take a text with Chr(0) as its Name."},
        {R"(Database.ResourceRoot.FindResource("Ann").TaskColor = -1)",
         L"[Resource.Ann] cannot take -1 as its TaskColor."},
        {R"(Database.ResourceRoot.FindResource("Ann").TaskColor = &H7FFFFFFF)",
         L"[Resource.Ann] cannot take 2147483647 as its TaskColor."},
        {R"(Set reference = Database.ResourceRoot.FindResource("Ann").GetCalendarReferenceAt(0)
            reference.EndDay = reference.StartDay - 1)",
         formatText(L"[Resource.Ann] cannot take %s as its EndDay: its StartDay is %s.",
                    iso(reference->getStartDay() - 1), iso(reference->getStartDay()))},
        // Values of a type that the member does not take, and puts on what can only be read.
        {R"(Database.ProjectRoot.FindTask("Design").Work = "abc")",
         L"[Task.Design] cannot take \"abc\" as its Work: it takes a number."},
        {R"(Database.ProjectRoot.FindTask("Design").Work = Null)",
         L"[Task.Design] cannot take Null as its Work: it takes a number."},
        {R"(Database.ProjectRoot.FindTask("Design").StartTime = 3000000)",
         L"[Task.Design] cannot take 3000000 as its StartTime: it takes a date."},
        // A date after 9999 passes the dispatch, and no day answers it.
        {R"(Database.ProjectRoot.FindTask("Design").StartTime = DateSerial(9999, 12, 31) + 1)",
         L"[Task.Design] cannot take 2958466 as its StartTime: it takes a date."},
        {R"(Database.ResourceRoot.FindResource("Ann").EntryDate = DateSerial(9999, 12, 31) + 1.5)",
         L"[Resource.Ann] cannot take 2958466.5 as its EntryDate: it takes a date."},
        {R"(Database.ProjectRoot.GetTaskAt("abc"))",
         L"[ProjectRoot] cannot take \"abc\" in GetTaskAt: it takes a whole number there."},
        {R"(Database.ProjectRoot.RemoveTask Database.ResourceRoot.FindResource("Ann"))",
         L"[ProjectRoot] cannot take [Resource.Ann] in RemoveTask: it takes a Task object there."},
        {R"(Database.ProjectRoot.FindTask("Design").CalculatedWork = 3)",
         L"[Task.Design] cannot set CalculatedWork: it can only be read."},
        {R"(Database.ProjectRoot.TaskCount = 3)", L"[ProjectRoot] cannot set TaskCount: it can only be read."},
        // Calls that would do nothing.
        {"Undo", L"There is nothing to undo."},
        {"Redo", L"There is nothing to redo."},
        {R"(Database.ProjectRoot.FindTask("Design").CreateAssignment)",
         L"[Task.Design] has an assignment already: change that one, or remove it first with RemoveAssignment."},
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
        {saveAsOther, exists},
        {createOther, exists},
        {openMissing, L"\"" + missing + L"\" does not exist."},
    };
    expectRefusals(refusals);
    EXPECT_EQ(test::readFile(other), "precious");
    EXPECT_EQ(test::readFile(readOnly), "kept");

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
