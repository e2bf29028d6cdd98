/*
 * Checks the task list as a whole: walking and folding the tree, inserting and deleting by
 * keyboard, scrolling in step with a partner window, painting, row marks and tooltips. Tests build
 * a plan, call `show`, send input, and compare either the row names or the pixels.
 * `expectScreenIsUpToDate` is the shared test for missing repaints and is called after many of the
 * changes. Messages have to be pumped before looking at the screen, since painting happens later
 * than the change that asks for it.
 */
#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "schedcore/ProjectCheck.h"
#include "tests/support/gui/HandleCount.h"
#include "tests/vu-ta/lists/DataListFixture.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/lists/RowMarks.h"
#include "vu-ta/win/DeviceContext.h"

using namespace test;
using enum TaskColumn;

namespace {

class TaskListTest : public DataListFixture<TaskList> {
protected:
    /// Plan (Sketch, Review (Notes)), Build (Code), Ship
    void addTree()
    {
        const CITask plan = task(L"Plan");
        subtask(plan, L"Sketch", 1);
        subtask(subtask(plan, L"Review"), L"Notes", 1);
        subtask(task(L"Build"), L"Code", 2);
        task(L"Ship", 1);
    }

    void addTasks(int count)
    {
        for (int number = 0; number < count; ++number)
            task(formatText(L"T%d", number), 1);
    }

    /// With the current row in brackets.
    std::wstring rowNames() const
    {
        // Walks the visible rows in order, so the tasks below a folded one are missing. No name is
        // in brackets while there is no current row.
        std::wstring names;
        for (const RowNode* node : list.getRows().getRows())
            names += formatText(node->rowIndex == list.getCurrentRow() ? L" [%s]" : L" %s", node->task->getName());
        return std::wstring(trim(names));
    }

    /// What the screen shows, without any help from a repaint, is what painting afresh gives.
    void expectScreenIsUpToDate(RowView& view)
    {
        pump();
        // Reads the pixels that are on the screen and then paints the same view into memory. A
        // part that changed without being invalidated still shows its old pixels, and the two
        // pictures differ.
        const Picture screen(win::ClientDc(view), view.clientRect());
        const win::MemoryDc fresh(view.clientRect().size());
        view.doPaint(fresh);
        EXPECT_TRUE(screen == Picture(fresh, view.clientRect()));
    }
};

TEST_F(TaskListTest, KeysWalkAndFoldTheTree)
{
    addTree();
    show();
    list.setCurrentRow(NoRow);
    // Each step starts from the state the previous one left. Without a current row, Subtract does
    // nothing and Up goes to the last row. Ctrl+Left first moves to Build and then folds it.
    // Ctrl+Right unfolds one level, so Notes stays hidden below Review, and when pressed again
    // moves on to Review. Multiply unfolds everything below the current row, but Build stays
    // folded.
    const struct {
        int key;
        int modifier;
        const wchar_t* rows;
    } steps[] = {
        {VK_SUBTRACT, 0, L"Plan Sketch Review Notes Build Code Ship"},
        {VK_UP, 0, L"Plan Sketch Review Notes Build Code [Ship]"},
        {VK_DOWN, 0, L"Plan Sketch Review Notes Build Code [Ship]"},
        {VK_LEFT, VK_CONTROL, L"Plan Sketch Review Notes [Build] Code Ship"},
        {VK_LEFT, VK_CONTROL, L"Plan Sketch Review Notes [Build] Ship"},
        {VK_HOME, VK_CONTROL, L"[Plan] Sketch Review Notes Build Ship"},
        {VK_UP, 0, L"[Plan] Sketch Review Notes Build Ship"},
        {VK_SUBTRACT, 0, L"[Plan] Build Ship"},
        {VK_RIGHT, VK_CONTROL, L"[Plan] Sketch Review Build Ship"},
        {VK_RIGHT, VK_CONTROL, L"Plan Sketch [Review] Build Ship"},
        {VK_PRIOR, 0, L"[Plan] Sketch Review Build Ship"},
        {VK_MULTIPLY, 0, L"[Plan] Sketch Review Notes Build Ship"},
        {VK_NEXT, 0, L"Plan Sketch Review Notes Build [Ship]"},
    };
    for (const auto& step : steps) {
        step.modifier ? pressKey(step.key, {step.modifier}) : pressKey(step.key);
        // Stops at the first wrong step, as the later ones would fail merely because of it.
        ASSERT_EQ(rowNames(), step.rows) << "step " << &step - steps;
        expectScreenIsUpToDate(list);
    }

    click(list, list.getExpandButtonRect(0).center());
    EXPECT_EQ(rowNames(), L"[Plan] Build Ship");
}

TEST_F(TaskListTest, AnEmptyListTakesEveryKeyCalmly)
{
    show();
    // With no rows there is no current item, and each of these keys has to cope with that. No row
    // may become current and no undo step may appear.
    for (const int key : {VK_UP, VK_DOWN, VK_TAB, VK_F2, VK_SPACE, VK_NEXT, VK_PRIOR, VK_DELETE, VK_MULTIPLY})
        pressKey(key);
    for (const int key : {VK_HOME, VK_END, VK_LEFT, VK_RIGHT})
        pressKey(key, {VK_CONTROL});
    EXPECT_EQ(list.getCurrentRow(), NoRow);
    EXPECT_FALSE(manager.undo());
}

TEST_F(TaskListTest, TasksAreTypedInAndDeletedByKeyboard)
{
    show();
    for (const wchar_t* name : {L"One\r", L"Two\r"}) {
        pressKey(VK_INSERT);
        typeText(name);
    }
    // Inserts below the current task, so Child belongs to Two. That is why it has a row but is
    // missing among the top tasks of the project.
    pressKey(VK_INSERT, {VK_CONTROL, VK_SHIFT});
    typeText(L"Child\r");
    EXPECT_EQ(rowNames(), L"One Two [Child]");
    EXPECT_EQ(namesOf(project->tasks()), L"One Two");

    pressKey(VK_UP);
    // Ctrl+Delete removes Two but keeps its subtask, which becomes current. Plain Delete then
    // removes Child, and the row above becomes current.
    pressKey(VK_DELETE, {VK_CONTROL});
    EXPECT_EQ(rowNames(), L"One [Child]");
    pressKey(VK_DELETE);
    EXPECT_EQ(rowNames(), L"[One]");
}

TEST_F(TaskListTest, PartnersStayInStepFarBeyondSixteenBits)
{
    // Scroll bar messages carry a position of 16 bits. 4000 rows are enough to pass 65535 pixels,
    // which the assertion below confirms for the row height in use.
    addTasks(4000);
    show({}, {390, 400});
    TaskList partner{getUiResources(), manager, model};
    ASSERT_TRUE(partner.create(frame.window, {400, 0, 790, 400}));
    list.setPartnerWindow(partner);
    // Both views have to be at the same offset, and both must show it correctly painted.
    const auto expectOffset = [&](int offset) {
        for (TaskList* view : {&list, &partner}) {
            EXPECT_EQ(view->scrollOffset().y, offset);
            expectScreenIsUpToDate(*view);
        }
    };

    pressKey(VK_END, {VK_CONTROL});
    // The height of all rows plus one pixel, less the visible height, is the furthest offset.
    const int end = 4000 * list.rowHeight() + 1 - list.viewport().height();
    ASSERT_GT(end, 0xFFFF);
    EXPECT_EQ(currentName(), L"T3999");
    expectOffset(end);

    // The wheel is turned over the partner, and the list follows it. One notch upwards scrolls
    // three rows.
    turnWheel(partner, {100, 200}, 1);
    expectOffset(end - 3 * list.rowHeight());

    // Row 3500 lies above the visible part, so the list scrolls just far enough to make it the top
    // row. Up from there brings in one more row.
    select(project->tasks().at(3500));
    expectOffset(3500 * list.rowHeight());
    pressKey(VK_UP);
    expectOffset(3499 * list.rowHeight());
}

TEST_F(TaskListTest, TheChartGetsTheKeysAndWheelTurnsThatAreMeantForIt)
{
    // Stands in for the chart as partner window. It paints nothing, notes the keys and wheel turns
    // it receives, and declines every message.
    struct Recorder final : RowView {
        explicit Recorder(OpenProject& project)
            : RowView(getUiResources(), project.manager, project.model, RowSide::Tasks)
        {}
        void onContextClick(win::Point) override {}
        void paint(HDC, const win::Rect&) override {}
        void updateLayout() override {}
        std::wstring getTooltipText(win::Point) override { return {}; }
        win::Result onMessage(const win::Message& message) override
        {
            if (message.id == WM_KEYDOWN) heard.push_back(message.key());
            if (message.id == WM_MOUSEWHEEL) heard.push_back(message.id);
            return win::Declined;
        }
        std::vector<UINT> heard;
    } chart{*this};

    addTasks(3);
    show();
    ASSERT_TRUE(chart.create(frame.window));
    list.setPartnerWindow(chart);
    // Plain Right and Ctrl+Up are passed on to the partner, while Shift+Right and Down are not.
    pressKey(VK_RIGHT);
    pressKey(VK_RIGHT, {VK_SHIFT});
    pressKey(VK_UP, {VK_CONTROL});
    pressKey(VK_DOWN);
    // One turn is over the header and the other further down. Only one of the two may reach the
    // partner.
    turnWheel(list, {50, 10}, 1);
    turnWheel(list, {50, 100}, 1);
    EXPECT_EQ(chart.heard, (std::vector<UINT>{VK_RIGHT, VK_UP, WM_MOUSEWHEEL}));
}

TEST_F(TaskListTest, AChangeRepaintsItsRowAndNoOther)
{
    addTasks(6);
    show();
    const CITask changed = project->tasks().at(1);
    select(changed);
    pump();
    // A pixel of row 4 gets a colour the list never paints. It is written straight to the screen,
    // so it survives exactly as long as nothing repaints that place. Moving from row 1 to row 2
    // must leave it alone.
    const win::Point elsewhere = list.getCellRect(4, 0).center();
    constexpr COLORREF Stain = RGB(255, 0, 255);
    ::SetPixel(win::ClientDc(list), elsewhere.x, elsewhere.y, Stain);

    pressKey(VK_DOWN);
    EXPECT_EQ(::GetPixel(win::ClientDc(list), elsewhere.x, elsewhere.y), Stain);

    // Removes the stain first, since it would make the comparison fail. What remains to be shown
    // is that the new identifier is repainted without help.
    list.invalidate(list.getRowRect(4));
    changed->setIdentifier(L"X-1");
    expectScreenIsUpToDate(list);
}

TEST_F(TaskListTest, BackgroundsTellTheCurrentRowAndWhatCannotBeEdited)
{
    const CITask open = task(L"Open", 1);
    const CITask locked = task(L"Locked", 1);
    const CITask current = task(L"Current", 1);
    locked->setWritable(false, true);
    show();
    select(current);
    const auto background = [&](const CITask& task, TaskColumn column) {
        // Two pixels inside the corner, so that neither the grid nor the text is hit.
        return pixelAt(list, cellOf(task, column).topLeft() + win::Point(2, 2));
    };
    EXPECT_EQ(background(open, Work), colorOf(UiColor::WindowBackground));
    // Duration is tinted even in a writable task, and a locked task is tinted even in Work. In the
    // current row the selection colour replaces the tint.
    EXPECT_EQ(background(open, Duration), colorOf(UiColor::ReadOnlyListTint));
    EXPECT_EQ(background(locked, Work), colorOf(UiColor::ReadOnlyListTint));
    EXPECT_EQ(background(current, Duration), colorOf(UiColor::SelectedLine));
    EXPECT_EQ(pixelAt(list, {700, cellOf(current, Name).center().y}), colorOf(UiColor::SelectedLine));

    // An export shows no tint, so the locked cell has the plain background.
    list.prepareForExport();
    list.refresh();
    EXPECT_EQ(background(locked, Work), colorOf(UiColor::WindowBackground));
    const auto repaint = [&] {
        list.invalidate();
        list.updateNow();
    };
    // Twenty complete repaints may not leave a handle behind.
    EXPECT_EQ(leakedHandles(20, repaint), 0);
}

TEST_F(TaskListTest, TheCurrentCellIsFramedInTheGridColourOnTheEdgeOfTheList)
{
    addTasks(20);
    show();
    const CITask current = project->tasks().at(1);
    select(current);
    const win::Rect cell = cellOf(current, Name);
    // The frame is drawn one pixel left of the cell, at the very edge of the list, where it is
    // easily cut off.
    EXPECT_EQ(pixelAt(list, {cell.left - 1, cell.center().y}), colorOf(UiColor::ListGrid));

    // A row half under the header shows the three sides below it.
    list.setVerticalPosition(cell.top - list.headerHeight() + list.rowHeight() / 2);
    pump();
    const win::Rect moved = cellOf(current, Name);
    // Makes sure that the row really reaches under the header. Without that, the next check would
    // prove nothing.
    ASSERT_LT(moved.top, list.headerHeight());
    EXPECT_EQ(pixelAt(list, {moved.left - 1, list.headerHeight() + 1}), colorOf(UiColor::ListGrid));
}

TEST_F(TaskListTest, MarksShowFromTheRightAndExplainThemselves)
{
    const CITask late = subtask(task(L"Phase"), L"Late", 3, resource(L"Ann", calendar()));
    // The fixed start is five days after the target time, so the check finds the task late.
    // Together with the documentation this gives three marks.
    late->setScheduleType(eScheduleType::FixedStart);
    late->setStartTime((PlanStartDay + 5) * MinutesPerDay);
    late->setCheckTargetTime(true);
    late->setTargetTime(PlanStartDay * MinutesPerDay);
    late->setDocumentation(L"Ask Ann.");
    show();
    const win::Rect cell = cellOf(late, Name);
    const Picture before = capture(list);
    // Compared with the picture taken before, the list must look different without the test asking
    // for a repaint.
    manager.runCalculation([&] { ProjectCheck().check(manager.getProjectCalculation(), root, PlanStartDay); });
    ASSERT_EQ(late->getCheckErrors(), (CheckRuleSet{0x800F, 0x8010}));
    EXPECT_FALSE(capture(list) == before);
    expectScreenIsUpToDate(list);

    const wchar_t* const expected[] = {L" 800F: ", L" 8010: ", L"Ask Ann.", L"Late "};
    for (int mark = 0; mark < std::ssize(expected); ++mark) {
        // Marks are counted from the right edge of the name cell, one step apart. The fourth
        // position lies left of the three marks and shows the tip of the task itself.
        moveMouse(list, {cell.right - 10 - mark * getRowMarkStep(list.getUi()), cell.center().y});
        EXPECT_TRUE(pumpUntil([&] { return list.getTooltip().getText().find(expected[mark]) != std::wstring::npos; }))
            << expected[mark];
    }
    screenshot(list, L"marks");
    // This point is below the list, which ends at 400, so the tip has to disappear.
    moveMouse(frame.window, {100, 500});
    EXPECT_TRUE(pumpUntil([&] { return list.getTooltip().getText().empty(); }));

    const unsigned endDay = late->getCalculatedEndTime() / MinutesPerDay;
    const RowMark behind{RowMark::Kind::CheckError, 0x8011};
    // Seven days after the end still counts as behind, and the eighth day is the first that counts
    // as far behind.
    EXPECT_EQ(getRowMarkIcon(behind, late, endDay + 7), Icon::ProgressBehind);
    EXPECT_EQ(getRowMarkIcon(behind, late, endDay + 8), Icon::ProgressFarBehind);
}

TEST_F(TaskListTest, ATipThatIsUpFollowsItsTask)
{
    const CITask design = task(L"Design", 4);
    task(L"Build", 1);
    show({Work});
    // The mouse starts outside the list, so that the next move enters the cell.
    moveMouse(frame.window, {100, 500});
    moveMouse(list, cellOf(design, Name).center());
    ASSERT_TRUE(pumpUntil([&] { return list.getTooltip().getText().find(L"Work: 4 days") != std::wstring::npos; }))
        << list.getTooltip().getText();

    // As the frame's keys change it, which the list never hears of.
    for (int days = 5; days <= 7; ++days) {
        const ModelChange change;
        design->setWork(days);
    }
    // Three changes pass before any message is handled, and the mouse stays still. The tip must
    // then show the last value, 7 days, and not one from in between.
    pump();
    EXPECT_NE(list.getTooltip().getText().find(L"Work: 7 days"), std::wstring::npos) << list.getTooltip().getText();
}

} // namespace
