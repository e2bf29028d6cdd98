/*
 * Checks how the current row, the current object and the highlights depend on each other on the
 * task side and the resource side. A selection on one side is carried to the other, and a
 * RecordingView notes which rows were reported as changed. Further tests follow the selection
 * through deletions, edits, filters and scrolling.
 */
#include "tests/vu-ta/document/viewmodel/ViewModelFixture.h"
#include "vu-ta/controls/drawing/UiResources.h"

namespace {

using SelectionTest = test::SmallPlanFixture;

TEST_F(SelectionTest, ASelectionMarksOnlyTheRowsConcerned)
{
    openExpanded();
    select(loose);
    const test::RecordingView view(model);
    const unsigned revision = tasks.getRevision();

    EXPECT_TRUE(tasks.setCurrentRow(tasks.indexOfObject(trial)));
    EXPECT_EQ(view.changes, eViewUpdate::CurrentRowChanged | eViewUpdate::RowsChanged);
    // The old and the new current task are both marked, and on the other side also the resource
    // rows they belong to.
    EXPECT_EQ(view.taskRows, L"Test Loose");
    EXPECT_EQ(view.resourceRows, L"Bob Test ? Loose");
    EXPECT_EQ(people.getCurrentObject(), trial);
    EXPECT_EQ(tasks.getRevision(), revision) << "no bar has to be laid out again";

    model.onRowSelected(tasks, tasks.getCurrentRow());
    // Still the one call from before: selecting the current row again tells the views nothing.
    EXPECT_EQ(view.calls, 1);
}

TEST_F(SelectionTest, HighlightsFollowTheCurrentTaskAndTheSchedule)
{
    openExpanded();
    // Phase must stay last, as the check after the loop needs it as the current task. It leads to
    // Bob through Test, the end of the chain checked there.
    const std::pair<CITask, const wchar_t*> related[] = {
        {design, L"Ann"}, {loose, L"?"}, {holiday, L"Ann"}, {release, L""}, {phase, L"Bob"}};
    for (const auto& [current, resource] : related) {
        select(current);
        EXPECT_EQ(test::namesOfRows(people, people.getResourceHighlight()), resource);
    }
    EXPECT_EQ(test::namesOfRows(tasks, tasks.getEndChainHighlight()), L"Build Test");

    // Late now ends after Build, so the chain from Phase goes straight to it and Build drops out.
    fixedAt(subtask(phase, L"Late", 1, bob), 30);
    EXPECT_EQ(test::namesOfRows(tasks, tasks.getEndChainHighlight()), L"Late");
    EXPECT_FALSE(tasks.findNode(build->getUID())->endsWithParent);
}

TEST_F(SelectionTest, TheRowOfTheUnassignedTasksCanBeCurrent)
{
    open();
    // Row 2 is "?" while all resources are closed. It has no object, so only the row number tells
    // it from no selection at all.
    people.setCurrentRow(2);
    model.smartUpdate(eViewUpdate::None, eModelUpdate::All);
    EXPECT_EQ(people.getCurrentRow(), 2);
    EXPECT_FALSE(model.getCurrentObject());
    people.setCurrentRow(NoRow);
    EXPECT_EQ(people.getCurrentRow(), NoRow);
}

TEST_F(SelectionTest, AfterADeletionThePositionOrTheNextRowIsSelected)
{
    openExpanded();
    select(release);
    {
        const ModelChange change;
        project->removeTask(release);
    }
    // Release was the last row. Its position is gone, so the new last row is taken.
    EXPECT_EQ(model.getCurrentObject(), loose);

    model.setActiveSide(RowSide::Resources);
    select(design);
    // Has to come before the edit, while Design still stands below Ann with Code as the next row.
    model.rememberNextRow();
    design->removeAssignment();
    EXPECT_EQ(model.getCurrentObject(), code);
}

TEST_F(SelectionTest, AnEditKeepsACurrentObjectThatHasNoRowOnTheActiveSide)
{
    open();
    select(bob);
    {
        const ModelChange change;
        // The new name also puts Bob before Ann, so his row moves in the same update.
        bob->setName(L"Al");
    }
    EXPECT_EQ(model.getCurrentObject(), bob);
}

TEST_F(SelectionTest, TheFilterHidesTheCurrentTaskUntilItIsLiftedOrTheTaskIsAskedFor)
{
    loose->setProgress(100);
    open();
    select(loose);
    filter.setShowFinishedTasks(false);
    model.resetView();
    EXPECT_FALSE(model.getCurrentObject());
    filter.setShowFinishedTasks(true);
    // The model remembered the hidden task and selects it again.
    model.resetView();
    EXPECT_EQ(tasks.getCurrentObject(), loose);

    filter.setShowFinishedTasks(false);
    model.resetView();
    // With these flags the task stays hidden; the plain call below brings its row back although
    // finished tasks are still switched off.
    model.showItem(loose, false, true);
    EXPECT_EQ(taskRows(), L"Phase Release");
    model.showItem(loose);
    EXPECT_EQ(taskRows(), L"Phase Loose Release");
    EXPECT_EQ(tasks.getCurrentRow(), 1);
}

TEST_F(SelectionTest, ScrollingShowsTheDropTargetBeforeTheCurrentRow)
{
    openExpanded();
    const int line = getUiResources().getLineHeight();
    // Both arguments are two lines, so rows 2 and 3 are in view. Row 1 pulls the position up to
    // its own top, and row 3 needs no move.
    const auto position = [&] { return tasks.getScrollPosToShow(2 * line, 2 * line); };
    EXPECT_EQ(position(), 2 * line);
    tasks.setCurrentRow(1);
    EXPECT_EQ(position(), line);
    tasks.setCurrentRow(3);
    EXPECT_EQ(position(), 2 * line);

    const test::RecordingView view(model);
    EXPECT_TRUE(model.setDropTargetRow(5, RowSide::Tasks));
    EXPECT_EQ(view.taskRows, L"Loose");
    // Row 5 ends at 6 lines; less the height of 2 lines and one pixel this is 4 * line - 1. The
    // current row 3 would have left the position alone.
    EXPECT_EQ(position(), 4 * line - 1);
}

} // namespace
