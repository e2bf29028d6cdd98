/*
 * Drives the cell editors of a task list with keys, clicks and wheel turns, and checks what
 * reaches the tasks and the undo history. A typical test sets up its tasks, calls `show`, opens an
 * editor, types, and then reads the value back from the task. Values set before `show` leave no
 * undo step, so a failing `undo` proves that the list wrote nothing. Two tests also call
 * `commitCell` or `onEditorEnd` directly, to reach the code behind the editor without keys.
 */
#include "basekit/Calendar.h"
#include "planstore/model/Navigation.h"
#include "tests/vu-ta/lists/DataListFixture.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Deleting.h"
#include "vu-ta/document/operations/Moving.h"

using namespace test;
using enum TaskColumn;

namespace {

// Both tasks belong to Ann, so shortening Design lets Build start earlier. That is how the tests
// see that an edit also recalculates dates.
class CellEditingTest : public DataListFixture<TaskList> {
protected:
    CellEditingTest()
    {
        ann->setInitials(L"A");
        bob->setInitials(L"B");
    }

    const CICalendar week = calendar();
    const CIResource ann = resource(L"Ann", week);
    const CIResource bob = resource(L"Bob", week);
    const CITask design = task(L"Design", 3, ann);
    const CITask build = task(L"Build", 1, ann);
};

TEST_F(CellEditingTest, EachEditIsOneUndoStepTogetherWithItsDates)
{
    show();
    const unsigned buildStart = build->getCalculatedStartTime();
    startEditing(design, Work);
    screenshot(list, L"edit-text");
    // The comma is the decimal separator here, and Tab stores the text and opens the next editable
    // cell. Duration lies between Work and Progress and is skipped.
    typeText(L"1,5\t");
    EXPECT_EQ(design->getWork(), 1.5);
    EXPECT_LT(build->getCalculatedStartTime(), buildStart);
    EXPECT_EQ(editedCell(), L"Design/Progress");

    // A progress above 100 is cut to 100. Return stores it and gives the focus back to the list.
    typeText(L"150\r");
    EXPECT_EQ(design->getProgress(), 100u);
    EXPECT_TRUE(list.hasFocus());
    EXPECT_EQ(manager.getEditFocusWindow(), nullptr);

    // Two edits make two steps. The first undo takes back the progress alone, the second the work
    // together with the start of Build, and the third finds nothing left.
    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(design->getProgress(), 0u);
    EXPECT_EQ(design->getWork(), 1.5);
    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(design->getWork(), 3);
    EXPECT_EQ(build->getCalculatedStartTime(), buildStart);
    EXPECT_FALSE(manager.undo());
}

TEST_F(CellEditingTest, KeysCarryTheEditorFromCellToCell)
{
    // The list is only 260 pixels wide and the name column alone takes 200, so the editor reaches
    // the later columns only if the list scrolls sideways.
    show({}, {260, 400});
    startEditing(design, Name);
    // Each step starts from the cell where the previous one ended. Shift+Tab in the first cell and
    // Tab in the last cell leave the editor where it is. In between, Tab runs on from the last
    // cell of Design to the name of Build, and the arrow keys keep the column.
    const struct {
        int key;
        bool shift;
        const wchar_t* cell;
    } steps[] = {
        {VK_TAB, true, L"Design/Name"},    {VK_TAB, false, L"Design/Work"},  {VK_TAB, false, L"Design/Progress"},
        {VK_TAB, false, L"Design/TaskId"}, {VK_TAB, false, L"Build/Name"},   {VK_TAB, true, L"Design/TaskId"},
        {VK_DOWN, false, L"Build/TaskId"}, {VK_TAB, false, L"Build/TaskId"}, {VK_UP, false, L"Design/TaskId"},
    };
    for (const auto& step : steps) {
        step.shift ? pressKey(step.key, {VK_SHIFT}) : pressKey(step.key);
        ASSERT_EQ(editedCell(), step.cell);
        EXPECT_LE(list.getActiveEditor().bounds().right, list.clientRect().right) << "scrolled into view";
    }

    // The end reasons are given to the list directly. From the last column, NextRow moves down to
    // Build, while NextCell has nowhere to go and closes the editor, unlike the Tab key above.
    list.onEditorEnd({}, EditorEndReason::NextRow);
    pump();
    EXPECT_EQ(editedCell(), L"Build/TaskId");
    list.onEditorEnd({}, EditorEndReason::NextCell);
    pump();
    EXPECT_EQ(editedCell(), L"");
}

TEST_F(CellEditingTest, UntouchedEditorsAndEscapeWriteNothing)
{
    // These values are hard to recover from a cell's text: a third of a day, a start 600 minutes
    // after midnight, and two resources with the same initials. If an untouched editor wrote its
    // text back, the task would change or an undo step would appear.
    design->setWork(1.0 / 3);
    design->setStartTime(PlanStartDay * MinutesPerDay + 600);
    bob->setInitials(L"A");
    assign(design, bob);
    show({AllocationType, StartDate, Percentage, Resource, StartType});

    startEditing(design, Name);
    for (int cell = 0; editedCell() != L"Build/Name"; ++cell) {
        // Ends the test if Tab stops advancing, as the loop would otherwise never reach Build.
        ASSERT_LT(cell, 9) << editedCell();
        screenshot(list, L"edit-" + std::to_wstring(cell));
        pressKey(VK_TAB);
    }
    typeText(L"Discarded");
    pressKey(VK_ESCAPE);
    EXPECT_EQ(editedCell(), L"");
    EXPECT_FALSE(manager.undo());
}

TEST_F(CellEditingTest, DropDownsAndTheDatePickerStoreTheirChoice)
{
    show({StartType, StartDate, Resource});
    startEditing(build, StartType);
    // Down selects the next entry of the drop-down. Tab then stores it and moves on to the start
    // date, whose editor is the date picker used below.
    pressKey(VK_DOWN);
    pressKey(VK_TAB);
    EXPECT_EQ(build->getScheduleType(), eScheduleType::FixedStart);

    const unsigned start = build->getStartTime() / MinutesPerDay;
    win::DatePicker(list.getActiveEditor().hwnd()).setDate(Calendar::getSystemTime(start + 1));
    pressKey(VK_TAB);
    // The picker supplies a day without a time, so the task starts at the first minute of the day
    // after its former start.
    EXPECT_EQ(build->getStartTime(), (start + 1) * MinutesPerDay);

    typeText(L"B\r");
    EXPECT_EQ(assignedResourceOf(build), bob);
    // Return closed the editor, so F2 opens it again on the same cell. Home selects the first
    // entry, which stands for no resource.
    pressKey(VK_F2);
    pressKey(VK_HOME);
    pressKey(VK_RETURN);
    EXPECT_FALSE(build->hasAssignment());
}

TEST_F(CellEditingTest, TextsThatAreNoValueLeaveTheTaskAlone)
{
    design->setProgress(40);
    show();
    const ModelChange change;
    // A negative number, a number far too large, an empty text and an unknown entry are all
    // rejected. Build was never touched and serves as the reference for the default types.
    for (const auto& [column, text] :
         {std::pair{Work, L"-1"}, {Work, L"1e30"}, {StartType, L""}, {AllocationType, L"x"}})
        commitCell(design, column, {L"?"}, {text});
    EXPECT_EQ(design->getWork(), 3);
    EXPECT_EQ(design->getScheduleType(), build->getScheduleType());
    EXPECT_EQ(design->getAllocationType(), build->getAllocationType());

    // Progress behaves differently: a text that is no number is stored as 0 and does not keep the
    // 40.
    commitCell(design, Progress, {L"40"}, {L"abc"});
    EXPECT_EQ(design->getProgress(), 0u);
}

TEST_F(CellEditingTest, TheValueGoesToTheEditedTaskWhateverHappensToItsRow)
{
    show();
    startEditing(design, Identifier);
    typeText(L"D1");
    // The row of Design changes while its editor is open. The editor has to move along, and Return
    // must store the text in Design and not in the task that took over the row.
    moveTaskDown(design);
    EXPECT_EQ(editedCell(), L"Design/TaskId");
    pressKey(VK_RETURN);
    EXPECT_EQ(design->getIdentifier(), L"D1");

    startEditing(build, Identifier);
    typeText(L"B1");
    // Deleting the edited task closes the editor and drops "B1". Design keeps "D1", so the text
    // did not land in the remaining row.
    deleteItems(build, false);
    pump();
    EXPECT_FALSE(list.getActiveEditor());
    EXPECT_EQ(design->getIdentifier(), L"D1");
}

TEST_F(CellEditingTest, AClickOrTheWheelEndsEditingAndKeepsTheText)
{
    show();
    startEditing(design, Name);
    typeText(L"Sketch");
    clickCell(build, Work);
    EXPECT_EQ(design->getName(), L"Sketch");
    EXPECT_EQ(currentName(), L"Build");

    // The click made Build/Work the current cell, so F2 opens the editor there. The wheel turn
    // then closes it and stores the 4.
    pressKey(VK_F2);
    typeText(L"4");
    turnWheel(list, cellOf(design, Name).center(), -1);
    EXPECT_EQ(editedCell(), L"");
    EXPECT_EQ(build->getWork(), 4);
}

TEST_F(CellEditingTest, ADoubleClickOrAHeldButtonOpensOnlyEditableCells)
{
    build->setWritable(false, true);
    show();
    // The button stays down until the editor appears, so it is the holding that opens it and not
    // the release. The editor comes after a delay, hence the wait.
    mouseDown(list, cellOf(design, Work).center());
    EXPECT_TRUE(pumpUntil([&] { return editedCell() == L"Design/Work"; }));
    mouseUp(list, cellOf(design, Work).center());
    pressKey(VK_ESCAPE);

    // Duration cannot be edited in any task, and Build is not writable, so neither double click
    // opens an editor. The name of Design shows that a double click does work elsewhere.
    doubleClick(list, cellOf(design, Duration).center());
    EXPECT_EQ(editedCell(), L"");
    doubleClick(list, cellOf(build, Name).center());
    EXPECT_EQ(editedCell(), L"");
    doubleClick(list, cellOf(design, Name).center());
    EXPECT_EQ(editedCell(), L"Design/Name");
}

TEST_F(CellEditingTest, AMilestoneCostsTheAssignmentOnlyAfterTheWarning)
{
    show({Milestone});
    // A point on the check box near the corner of the cell. The centre of the cell, which
    // `clickCell` hits, lies beside the box.
    const win::Point box = cellOf(design, Milestone).topLeft() + win::Point(10, 8);
    frame.warningAnswer = false;
    click(list, box);
    EXPECT_EQ(frame.warnings, std::vector{Warning::UnassignMilestoneTask});
    EXPECT_FALSE(design->getIsMileStone());

    frame.warningAnswer = true;
    clickCell(design, Milestone);
    EXPECT_FALSE(design->getIsMileStone()) << "beside the box";
    // The click beside the box changed nothing but made the cell current, so Space now toggles it.
    // With the warning accepted, the task becomes a milestone and loses its assignment.
    pressKey(VK_SPACE);
    EXPECT_TRUE(design->getIsMileStone());
    EXPECT_FALSE(design->hasAssignment());

    // One undo brings back both the assignment and the ordinary task, so the two changes form a
    // single step.
    ASSERT_TRUE(manager.undo());
    EXPECT_FALSE(design->getIsMileStone());
    EXPECT_EQ(assignedResourceOf(design), ann);
}

} // namespace
