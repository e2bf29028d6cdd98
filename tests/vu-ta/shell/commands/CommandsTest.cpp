/*
 * Runs the shell's editing, filter and check commands on a small plan, partly by id and partly by
 * real keys, and compares the resulting outline, the current object and the state of the tasks.
 * Most tests select a task and run a command through runOn, then read the hierarchy back as a line
 * of text. Commands act on the current object, so the order of calls matters: a plain run works on
 * whatever the step before left selected. Locked objects, a busy clipboard and a missing project
 * cover the cases in which a command must do nothing.
 */
#include "basekit/Calendar.h"
#include "basekit/Clipboard.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <gtest/gtest.h>

namespace {

class CommandsTest : public testing::Test, public test::ShellFixture {
protected:
    /// The plan is "A(A1 A2) B C", with B assigned to Ann.
    void SetUp() override
    {
        const test::Plan plan;
        const CITask a = plan.task(L"A");
        plan.subtask(a, L"A1", 0.5);
        plan.subtask(a, L"A2", 1);
        plan.task(L"B", 2, plan.resource(L"Ann", plan.calendar()));
        plan.task(L"C", 1)->setProgress(93);
        open(plan);
    }

    // Writes siblings separated by blanks and puts subtasks in brackets by calling itself. For A
    // with A1 and A2, followed by B, it yields "A(A1 A2)" and then adds " B".
    static std::wstring outlineOf(const CIObject& parent)
    {
        std::wstring text;
        for (const CITask& task : taskListOf(parent))
            text += (text.empty() ? L"" : L" ") + task->getName() +
                    (task->tasks().empty() ? L"" : L"(" + outlineOf(task) + L")");
        return text;
    }

    std::wstring outline() { return outlineOf(rootOf(database())->getProjectRoot()); }
    CIResource ann() { return rootOf(database())->getResourceRoot()->resources().at(0); }
    CIObject current() { return shell().manager.getCurrentObject(); }
    const std::vector<OutputLine>& checkLines() { return shell().output.list(PaneId::Check).lines(); }

    // The task is looked up before the command runs, so the result still refers to it when the
    // command has moved it.
    CITask runOn(std::wstring_view name, Command command)
    {
        const CITask task = findTask(name);
        select(task);
        run(command);
        return task;
    }
};

TEST_F(CommandsTest, QuickEditsAreSingleStepsWhoseRedoSurvivesTheIdleCheck)
{
    const CITask task = findTask(L"C");
    select(task);
    // Each press adds 5 percent up to a limit of 100: 93 becomes 98, and 98 becomes 100, not 103.
    test::pressKey('6', {VK_CONTROL});
    EXPECT_EQ(task->getProgress(), 98u);
    test::pressKey('6', {VK_CONTROL});
    EXPECT_EQ(task->getProgress(), 100u);
    EXPECT_FALSE(isEnabled(Command::IncreaseProgress));
    test::pressKey('Z', {VK_CONTROL});
    EXPECT_EQ(task->getProgress(), 98u);

    // A check writes findings to the tasks, which must not discard the step waiting to be redone.
    checkProjectSilently(shell().manager);
    test::pump();
    test::pressKey('Y', {VK_CONTROL});
    EXPECT_EQ(task->getProgress(), 100u);

    // The work of 0.5 drops to 0 and not below it; the next increase leads from 0 to 1.
    EXPECT_EQ(runOn(L"A1", Command::DecreaseWork)->getWork(), 0);
    EXPECT_EQ(runOn(L"A1", Command::IncreaseWork)->getWork(), 1);
    // Progress is unsigned: 4 less a step of 5 must stop at 0 and not wrap round to a huge number.
    findTask(L"A2")->setProgress(4);
    EXPECT_EQ(runOn(L"A2", Command::DecreaseProgress)->getProgress(), 0u);
}

TEST_F(CommandsTest, AFinishedTaskStaysInViewUntilTheNextCalculation)
{
    shell().manager.getTaskFilter().setShowFinishedTasks(false);
    const CITask task = runOn(L"C", Command::IncreaseProgress);
    // The second step takes C from 98 to 100 and so finishes it, yet the filter may hide it only
    // after the calculation.
    run(Command::IncreaseProgress);
    EXPECT_TRUE(shell().manager.getDataModel().isShown(task));
    run(Command::CalculateProject);
    EXPECT_FALSE(shell().manager.getDataModel().isShown(task));
}

TEST_F(CommandsTest, MovesTasksThroughTheHierarchy)
{
    // An upgraded task lands directly behind its former parent; a downgraded one becomes the last
    // child of the sibling above it.
    const CITask moved = runOn(L"A1", Command::Upgrade);
    EXPECT_EQ(outline(), L"A(A2) A1 B C");
    run(Command::Downgrade);
    EXPECT_EQ(outline(), L"A(A2 A1) B C");
    run(Command::MoveUp);
    // A1 is now the first child and has no sibling above it, so this Downgrade must leave the
    // outline as it is.
    run(Command::Downgrade);
    EXPECT_EQ(outline(), L"A(A1 A2) B C");
    EXPECT_EQ(current(), moved);

    findTask(L"A1")->setStartTime((test::PlanStartDay + 9) * MinutesPerDay);
    run(Command::SortChildrenByStart);
    EXPECT_EQ(outline(), L"A(A2 A1) B C");
    EXPECT_EQ(current(), moved);
}

TEST_F(CommandsTest, DowngradeUnderAnAssignedTaskAsksFirst)
{
    {
        // The block ends this answer, so that the next question gets the OK below and not another
        // Cancel.
        const test::DialogAnswer answer{IDCANCEL};
        runOn(L"C", Command::Downgrade);
    }
    EXPECT_FALSE(database().isModified());

    const test::DialogAnswer answer{IDOK};
    run(Command::Downgrade);
    EXPECT_EQ(outline(), L"A(A1 A2) B(C)");
    // B turns into a parent task and loses its assignment to Ann, which is what the question is
    // about.
    EXPECT_FALSE(findTask(L"B")->hasAssignment());
    EXPECT_TRUE(shell().manager.getDataModel().isShown(findTask(L"C")));
}

TEST_F(CommandsTest, NoTaskChangesItsParentWhileAnyPartyIsLocked)
{
    // Gives B a dependency that the conversion at the end removes, so a refused conversion that
    // stopped halfway would be noticed.
    test::link(findTask(L"C"), findTask(L"B"));
    const CIObject project = rootOf(database())->getProjectRoot();
    // The parties are the task itself, its old parent and its new one. For Downgrade of B these
    // are B, the project and A, the sibling above.
    const struct {
        Command command;
        const wchar_t* task;
        std::vector<CIObject> parties;
    } moves[] = {
        {Command::Downgrade, L"B", {findTask(L"B"), project, findTask(L"A")}},
        {Command::Upgrade, L"A1", {findTask(L"A1"), findTask(L"A"), project}},
        {Command::ConvertToResourceTask, L"B", {findTask(L"B"), project, ann()}},
    };
    for (const auto& move : moves) {
        for (const CIObject& locked : move.parties) {
            // Only one party is locked at a time, so each of them must be enough to stop the move.
            // The command is run although it is disabled, because it has to refuse by itself.
            locked->setWritable(false, false);
            runOn(move.task, move.command);
            EXPECT_FALSE(isEnabled(move.command));
            ASSERT_EQ(outline(), L"A(A1 A2) B C");
            locked->setWritable(true, false);
        }
    }
    const CITask task = findTask(L"B");
    EXPECT_EQ(task->getScheduleType(), eScheduleType::Dynamic);
    EXPECT_EQ(task->getDependencyCount(), 1u);

    // Everything is writable again and B is still selected from the last round, so the same
    // command now succeeds.
    run(Command::ConvertToResourceTask);
    EXPECT_EQ(outlineOf(ann()), L"B");
    EXPECT_EQ(task->getScheduleType(), eScheduleType::FixedStart);
    EXPECT_EQ(task->getDependencyCount(), 0u);
}

TEST_F(CommandsTest, ADependencySourceIsUsedOnce)
{
    runOn(L"B", Command::AddDependencyFromHere);
    EXPECT_EQ(runOn(L"C", Command::AddDependencyToHere)->getDependencyCount(), 1u);
    // C has used up the source B, so A1 gets no dependency.
    EXPECT_EQ(runOn(L"A1", Command::AddDependencyToHere)->getDependencyCount(), 0u);
    EXPECT_EQ(runOn(L"C", Command::RemoveAllDependencies)->getDependencyCount(), 0u);
}

TEST_F(CommandsTest, DeletingKeepsThePlaceInTheList)
{
    runOn(L"C", Command::Delete);
    EXPECT_EQ(current(), findTask(L"B"));
    // B has no subtasks, so this command leaves it in place. On A it removes the parent and lets
    // A1 and A2 move up.
    run(Command::DeleteWithoutChildren);
    runOn(L"A", Command::DeleteWithoutChildren);
    EXPECT_EQ(outline(), L"A1 A2 B");
    runOn(L"A1", Command::Cut);
    EXPECT_EQ(current(), findTask(L"A2"));
    run(Command::Paste);
    // A2 and B are left after the cut, and the pasted A1 makes three.
    EXPECT_EQ(rootOf(database())->getProjectRoot()->getTaskCount(), 3u);
}

TEST_F(CommandsTest, CutKeepsTheTaskWhenTheClipboardIsBusy)
{
    // Keeps the clipboard open for the whole test, so the shell cannot put the task there and must
    // not delete it.
    const ClipboardSession someoneElse{nullptr};
    const test::DialogAnswer answer{IDOK};
    runOn(L"C", Command::Cut);
    EXPECT_EQ(outline(), L"A(A1 A2) B C");
}

// What cannot be deleted is not put on the clipboard either: a locked task of a shared project depends on C.
TEST_F(CommandsTest, CutKeepsATaskThatALockedTaskDependsOn)
{
    const CITask b = findTask(L"B");
    test::link(findTask(L"C"), b);
    b->setWritable(false, true);
    // Fills the clipboard with A1 beforehand; the Paste at the end then shows whether the refused
    // Cut replaced it.
    ASSERT_TRUE(shell().manager.copyToClipboard(findTask(L"A1"), false));
    {
        const test::DialogAnswer answer{IDOK};
        runOn(L"C", Command::Cut);
        EXPECT_EQ(answer.caption(), L"Delete");
        EXPECT_TRUE(answer.text().starts_with(L"[Task.C] cannot be deleted, because [Task.B]")) << answer.text();
    }
    EXPECT_EQ(outline(), L"A(A1 A2) B C");
    run(Command::Paste);
    EXPECT_EQ(outline(), L"A(A1 A2) B C A1") << "the clipboard holds what was copied before";
}

TEST_F(CommandsTest, ANewTaskOpensForEditingAndTheEditorGetsCutAndPaste)
{
    runOn(L"B", Command::CreateTask);
    // The name is being edited, so Ctrl+X must take the text "<new task>" and not the task. Typing
    // "My " and pasting the text back gives "My <new task>".
    test::pressKey('X', {VK_CONTROL});
    test::typeText(L"My ");
    test::pressKey('V', {VK_CONTROL});
    test::pressKey(VK_RETURN);
    EXPECT_EQ(outline(), L"A(A1 A2) B My <new task> C");

    run(Command::ShowResourceView);
    select(ann());
    run(Command::CreateTask);
    EXPECT_EQ(outlineOf(ann()), L"<new task>");
    EXPECT_EQ(current(), ann()->tasks().at(0));
}

TEST_F(CommandsTest, FiltersByTheCurrentTask)
{
    const DataModel& model = shell().manager.getDataModel();
    runOn(L"A", Command::FilterToCurrentTask);
    // Passing the filter is not enough to be shown: A1 also needs its parent expanded.
    run(Command::ExpandItem);
    EXPECT_TRUE(model.isShown(findTask(L"A1")));
    EXPECT_FALSE(model.isShown(findTask(L"B")));
    run(Command::DisableTaskFilter);
    EXPECT_TRUE(model.isShown(findTask(L"C")));

    runOn(L"B", Command::ResourceFilterFromUsed);
    EXPECT_TRUE(model.isShown(findTask(L"B")));
    // C has no resource, so a filter for the resource used by B hides it.
    EXPECT_FALSE(model.isShown(findTask(L"C")));
}

TEST_F(CommandsTest, OnlyTheKeyReportsTheCheckAndF4StepsToItsTasks)
{
    run(Command::CheckProject);
    // Run by its id, the check marks the tasks but writes no lines; the key below does both.
    EXPECT_TRUE(checkLines().empty());
    EXPECT_NE(findTask(L"A2")->getCheckState(), eCheckState::None);

    test::pressKey(VK_F7);
    ASSERT_FALSE(checkLines().empty());
    EXPECT_TRUE(checkLines()[0].text.starts_with(L"Warning 4001: ")) << checkLines()[0].text;
    test::pressKey(VK_F4);
    EXPECT_EQ(current(), findTask(L"A1"));

    // Brings another output list to the front, so that F6 has to switch to the check itself.
    run(Command::ShowOutput);
    test::pressKey(VK_F6);
    EXPECT_TRUE(shell().panes.isVisible(PaneId::Check));
    EXPECT_FALSE(checkLines().at(0).text.starts_with(L"Warning"));
    EXPECT_FALSE(database().isModified());
}

TEST_F(CommandsTest, F11GivesTheTasksWithoutAResourceOrProgressTodaysDate)
{
    // Start times count minutes, so the day number is multiplied by the minutes of a day.
    const unsigned today = Calendar::today() * MinutesPerDay;
    const unsigned bookedStart = findTask(L"B")->getStartTime();
    test::activate(frame());
    test::pressKey(VK_F11);
    EXPECT_EQ(findTask(L"A1")->getStartTime(), today);
    EXPECT_EQ(findTask(L"A2")->getStartTime(), today);
    EXPECT_EQ(findTask(L"B")->getStartTime(), bookedStart);
    // C has no resource either, but its progress of 93 percent keeps its start.
    EXPECT_NE(findTask(L"C")->getStartTime(), today);
}

TEST_F(CommandsTest, KeysAreHarmlessWithoutACurrentObjectOrAProject)
{
    const auto runAll = [&] {
        for (const CommandRows& rows : {editMenu(shell()), taskMenu(shell()), projectMenu(shell())})
            for (const CommandRow& row : rows)
                if (row.enabled && !isEnabled(row.id)) run(row.id);
    };
    shell().manager.getDataModel().setCurrent({});
    runAll();
    EXPECT_FALSE(database().isModified());
    shell().files.closeProject();
    // With the project closed there is no plan left to compare; the commands only have to return.
    runAll();
}

TEST_F(CommandsTest, AProjectWithoutItsTaskRootOffersNoConfiguration)
{
    // Opening puts a missing one back, but the model does without.
    {
        // The change must end with this block, before the pump lets the shell react to the missing
        // root.
        const ModelChange change;
        ASSERT_TRUE(rootOf(database())->removeProjectRoot());
    }
    test::pump();
    EXPECT_FALSE(isEnabled(Command::ProjectConfiguration));
    // The key still reaches the command, which opens no dialog: the fixture fails when one stays unanswered.
    test::pressKey(VK_F7, {VK_CONTROL});
    test::pump();
    EXPECT_TRUE(shell().session.isOpen());
    // The one step is the removal above, so the key has added none.
    EXPECT_EQ(database().getUndoCount(), 1u);
}

} // namespace
