/*
 * Sends mouse and keyboard input to the sprint board and its resource load list and checks what
 * reaches the plan. The first tests need no window: they measure a card and ask a constexpr
 * BoardLayout for cells, columns and key targets. The others share the SprintViews fixture, whose
 * members form a plan with two sprints; a test may alter that plan before show() opens the project
 * and creates both panes. Positions are taken from the board's current layout, so they follow
 * cards that have moved.
 */
#include "basekit/Calendar.h"
#include "planstore/model/Navigation.h"
#include "tests/support/OpenProject.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/operations/Sprints.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/lists/sprint/SprintCard.h"
#include "vu-ta/lists/sprint/SprintResourceView.h"
#include "vu-ta/lists/sprint/SprintTaskView.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Runtime.h"

#include <gtest/gtest.h>

namespace {

using namespace test;

// Three rows of eight cells, 100 by 50 pixels each, scrolled by one row.
constexpr BoardLayout Layout{.rows = 3,
                             .columns = 8,
                             .columnsPerGroup = 2,
                             .client = {805, 140},
                             .headerHeight = 40,
                             .rowHeight = 50,
                             .scrollY = 50};

// The frame of a card is two pixels at 96 DPI, three at 144, and its texts begin inside it.
TEST(SprintCardTest, FrameAndTextsFollowTheDpi)
{
    const win::ScreenDc screen;
    for (const auto& [dpi, inset] : {std::pair{96, 6}, {144, 9}}) {
        UiResources ui;
        ui.initForDevice(screen, dpi);
        ui.updateFromAppearance(makeCounted<Appearance>(), screen);
        const win::Rect title = getSprintCellRect(TaskColumn::Name, {0, 0, 300, 80}, ui);
        EXPECT_EQ(title, win::Rect(inset, inset, 300 - inset, ui.getLineHeight() + inset - 2 * ui.getMetrics().gap2))
            << dpi;
    }
}

TEST(BoardLayout, OnlyPointsOnTheGridHaveACell)
{
    // One row is scrolled away, so the first point below the header is in row 1: (40 - 40 + 50) /
    // 50 = 1, which gives cell 8. At y = 139 it is 149 / 50 = 2, with column 7 thus 2 * 8 + 7 =
    // 23.
    EXPECT_EQ(Layout.getIndexAt({0, 40}), 8);
    EXPECT_EQ(Layout.getIndexAt({799, 139}), 23);
    for (const win::Point outside : {win::Point(10, 39), {800, 60}, {-1, 60}, {10, 140}})
        EXPECT_EQ(Layout.getIndexAt(outside), NoRow) << outside.x << "," << outside.y;

    // Sprints and stories take one column each and the three states two each, 1 + 1 + 3 * 2 = 8.
    // Unlike a cell, a column is also found in the five pixels left over at the right, as at x =
    // 804.
    EXPECT_EQ(Layout.getColumnAt(199), BoardColumn::Stories);
    EXPECT_EQ(Layout.getColumnAt(399), BoardColumn::Finished);
    EXPECT_EQ(Layout.getColumnAt(400), BoardColumn::Running);
    EXPECT_EQ(Layout.getColumnAt(804), BoardColumn::Pending);

    BoardLayout narrow = Layout;
    // Seven pixels for eight columns give a width of 7 / 8 = 0, by which no position can be
    // divided.
    narrow.client.cx = 7;
    EXPECT_EQ(narrow.getIndexAt({3, 60}), NoRow);
    EXPECT_FALSE(narrow.getColumnAt(3));
}

TEST(BoardLayout, KeysStayInsideTheGrid)
{
    // Without a start cell a key counts as if from -1: Down gives -1 + 8 = 7, Left and Up give
    // nothing. Right runs on into the next row. Two rows fit below the header, so a page is 16
    // cells, as from 1 to 17, and is cut to the last or first row in the same column: 11 + 16 = 27
    // becomes 19. End needs Control.
    constexpr struct {
        UINT key;
        int from, to;
        bool control = false;
    } Cases[] = {
        {VK_RIGHT, NoRow, 0},  {VK_DOWN, NoRow, 7},   {VK_LEFT, NoRow, NoRow}, {VK_UP, NoRow, NoRow}, {VK_RIGHT, 7, 8},
        {VK_RIGHT, 23, NoRow}, {VK_DOWN, 17, NoRow},  {VK_NEXT, 11, 19},       {VK_NEXT, 1, 17},      {VK_PRIOR, 11, 3},
        {VK_END, 3, NoRow},    {VK_END, 3, 23, true}, {VK_HOME, 3, 0, true},
    };
    for (const auto& [key, from, to, control] : Cases) {
        EXPECT_EQ(Layout.getIndexAfterKey(key, control, from).value_or(NoRow), to) << key << " from " << from;
        EXPECT_FALSE(BoardLayout{}.getIndexAfterKey(key, control, NoRow)) << key;
    }
}

// Members are built in the order of declaration, which matters here: week must exist before
// person() uses it and a parent before its subtasks, and the views come last so that they are
// destroyed before the tasks they show.
class SprintViews : public testing::Test, public OpenProject {
protected:
    SprintViews()
    {
        config->appearance->sprintTaskColumns = 1;
        done->setProgress(100);
        begun->setProgress(30);
    }

    CIResource person(std::wstring_view name, std::wstring_view initials, COLORREF color)
    {
        const CIResource result = resource(name, week);
        result->setInitials(initials);
        result->setTaskColor(color);
        return result;
    }

    CITask makeSprint(std::wstring_view name, unsigned startDay)
    {
        const CITask result = task(name, 7);
        result->setType(eTaskType::Sprint);
        result->setScheduleType(eScheduleType::FixedStart);
        result->setStartTime(startDay * MinutesPerDay);
        return result;
    }

    void show()
    {
        open();
        createSprintReserveTask(sprint, {bob, ann});
        ASSERT_TRUE(board.createPane(frame.window) && loads.createPane(frame.window));
        board.setBounds({0, 0, 800, 380});
        loads.setBounds({0, 380, 800, 600});
        board.setFocus();
        pump();
    }

    win::Rect cellOf(const CITask& card) const { return board.getLayout().getCellRect(board.getGrid().indexOf(card)); }
    win::Point at(const CITask& card) const { return cellOf(card).center(); }
    win::Point below(BoardColumn column) const { return {board.getLayout().getTitleRect(column).center().x, 370}; }
    win::Point onLoadRow(int row) const { return board.toClient(loads.toScreen(loads.getRowRect(row).center())); }

    void edit(const CITask& card, TaskColumn part)
    {
        doubleClick(board, getSprintCellRect(part, cellOf(card), getUiResources()).center());
    }

    /// As in "Form/Work", or empty without an editor.
    std::wstring editedField()
    {
        const InPlaceEditor* editor = board.getActiveEditor();
        if (!editor) return {};
        // The card is found by the place of the editor, so an editor standing over the wrong card
        // gives the wrong name.
        const win::Point inside = editor->bounds().topLeft() + win::Point(8, 8);
        const CITask card = board.getTaskAt(board.getLayout().getIndexAt(inside));
        return getNameText(card) + L"/" + std::wstring(getColumnTitle(static_cast<TaskColumn>(editor->cell().column)));
    }

    const win::GdiPlusScope gdiPlus;
    const CICalendar week = calendar();
    // Bea shares her initials with Bob but is not reserved for the sprint, so typing B there must
    // still find Bob.
    const CIResource outsider = person(L"Bea", L"B", RGB(0, 200, 0));
    const CIResource ann = person(L"ann", L"A", RGB(100, 0, 255));
    const CIResource bob = person(L"Bob", L"B", RGB(255, 100, 0));
    const CITask sprint = makeSprint(L"One", PlanStartDay);
    const CITask login = subtask(sprint, L"Login");
    const CITask done = subtask(login, L"Schema", 1, ann);
    const CITask begun = subtask(login, L"Form", 1.5, ann);
    const CITask waiting = subtask(login, L"Check", 2);
    const CITask search = subtask(sprint, L"Search");
    const CITask nextSprint = makeSprint(L"Two", PlanStartDay + 7);
    const CITask other = task(L"Other", 1);

    CSprintTaskView board{getUiResources(), manager, model};
    CSprintResourceView loads{getUiResources(), manager, model};
};

TEST_F(SprintViews, DroppingACardSetsItsProgressInOneUndoStep)
{
    show();
    // The drops run in this order on the same plan. A progress that already fits the column is
    // kept, as 30 in Running; a finished card goes back to 50. The stories column is no state and
    // Login is a story, so these two drops change nothing.
    const struct {
        CITask card;
        BoardColumn column;
        unsigned progress;
    } drops[] = {
        {begun, BoardColumn::Running, 30}, {begun, BoardColumn::Stories, 30}, {done, BoardColumn::Running, 50},
        {begun, BoardColumn::Pending, 0},  {login, BoardColumn::Finished, 0}, {waiting, BoardColumn::Finished, 100},
    };
    for (const auto& [card, column, progress] : drops) {
        drag(board, at(card), below(column));
        EXPECT_EQ(card->getProgress(), progress) << card->getName();
        EXPECT_EQ(manager.getCurrentObject(), card);
    }
    EXPECT_EQ(board.getLayout().getColumnAt(at(waiting).x), BoardColumn::Finished);
    // Only the last drop is taken back: begun keeps the 0 it got two drops earlier.
    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(waiting->getProgress(), 0u);
    EXPECT_EQ(begun->getProgress(), 0u);
}

TEST_F(SprintViews, StoriesAreMovedAndCopiedOntoStories)
{
    const CITask report = subtask(nextSprint, L"Report");
    show();
    drag(board, at(login), at(begun));
    drag(board, at(search), at(login));
    EXPECT_EQ(namesOf(sprint->tasks()), L"Search Login");

    const HeldKeys shift{VK_SHIFT};
    mouseDown(board, at(login));
    mouseUp(board, at(report));
    EXPECT_EQ(namesOf(sprint->tasks()), L"Search Login");
    EXPECT_EQ(namesOf(nextSprint->tasks()), L"Login Report");
}

TEST_F(SprintViews, ACardDroppedOnAResourceIsAssignedAndLoadsIt)
{
    show();
    // The resource side is active and the focus is off the board, so the drop itself has to make
    // the task current.
    model.setActiveSide(RowSide::Resources);
    ::SetFocus(frame.window);
    drag(board, at(sprint), onLoadRow(2));
    drag(board, at(waiting), onLoadRow(0));
    EXPECT_FALSE(sprint->hasAssignment() || waiting->hasAssignment());

    drag(board, at(waiting), onLoadRow(2));
    EXPECT_EQ(assignedResourceOf(waiting), bob);
    EXPECT_EQ(manager.getCurrentObject(), waiting);
    ASSERT_TRUE(loads.getLoad());
    // Free, available and planned time: Check takes 2 of 5 days, which leaves 40 - 16 = 24 hours.
    // The totals cover both resources, 2 * 40 = 80, with 8 + 12 + 16 = 36 allocated and 44
    // remaining.
    EXPECT_EQ(formatResourceLoad(loads.getLoad()->resources.at(1)), L"24.0h / 3.0d | 40.0h / 5.0d | 16.0h / 2.0d");
    EXPECT_EQ(formatSprintTotals(*loads.getLoad()), L"Total work: 80.0h Allocated: 36.0 Remaining: 44.0");
    screenshot(frame.window, L"sprint-views");

    select(other);
    EXPECT_FALSE(loads.getLoad());
    EXPECT_EQ(pixelAt(loads, {5, 5}), getUiResources().getColor(UiColor::ReadOnlyList));
}

TEST_F(SprintViews, LoadCountsWorkBeyondTheSprintAndSkipsBrokenReservations)
{
    begun->setWork(6.5);
    assign(search, bob);
    search->setWork(1);
    show();
    // One assignment without a reservation and one whose reservation has no resource; neither may
    // add an entry to the load.
    sprint->createSprintAssign();
    sprint->createSprintAssign()->createReservation();

    const SprintLoad load = SprintLoad::build(sprint, PlanStartDay);
    ASSERT_EQ(load.resources.size(), 2u);
    EXPECT_EQ(load.resources[0].resource, ann);
    // The work of ann is 1 + 6.5 = 7.5 days in a sprint that gives her 5, hence 150 percent,
    // whereas the allocated total is 5 days.
    EXPECT_EQ(load.resources[0].getPercent(), 150);
    EXPECT_EQ(load.resources[1].planned, 0) << "a story's own work";
    EXPECT_EQ(load.allocated, 5 * MinutesPerWorkingDay);

    // Values are cut after one decimal, not rounded: 479 / 60 = 7.98 gives 7.9, and 479 / 480
    // gives 0.9.
    EXPECT_EQ(formatResourceLoad({{}, 90, 479, 480}), L"1.5h / 0.1d | 7.9h / 0.9d | 8.0h / 1.0d");
    EXPECT_EQ((ResourceLoad{{}, 0, 0, 60}).getPercent(), 0);
}

TEST_F(SprintViews, TabLeadsThroughTheFieldsAndEachValueIsOneUndoStep)
{
    show();
    edit(begun, TaskColumn::Name);
    typeText(L"R&D\t");
    EXPECT_EQ(editedField(), L"R&D/Resource");
    screenshot(frame.window, L"sprint-editor");
    typeText(L"B\t");
    EXPECT_EQ(assignedResourceOf(begun), bob);
    typeText(L"150\t");
    EXPECT_EQ(begun->getProgress(), 100u);
    EXPECT_EQ(editedField(), L"R&D/Work");
    // Negative work is refused, but Tab still goes on. At 100 percent the card stands in Finished,
    // in the row below Schema, so the next card is Search and not Check.
    typeText(L"-3\t");
    EXPECT_EQ(begun->getWork(), 1.5);
    EXPECT_EQ(editedField(), L"Search/Name");
    pressKey(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(editedField(), L"R&D/Work");
    typeText(L"4");
    pressKey(VK_ESCAPE);
    EXPECT_EQ(begun->getWork(), 1.5);

    // Neither the refused -3 nor the 4 dropped by Escape left an undo step, so the progress is the
    // first thing to come back.
    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(begun->getProgress(), 30u);
    ASSERT_TRUE(manager.undo());
    EXPECT_EQ(assignedResourceOf(begun), ann);
    EXPECT_EQ(begun->getName(), L"R&D");
}

TEST_F(SprintViews, AnEditorWritesOnlyChangesAndOnlyToItsOwnTask)
{
    waiting->setWork(7.0 / MinutesPerWorkingDay);
    show();
    const double work = waiting->getWork();
    edit(waiting, TaskColumn::Work);
    pressKey(VK_RETURN);
    EXPECT_EQ(waiting->getWork(), work);

    edit(done, TaskColumn::Name);
    typeText(L"Moved");
    // Both cards change columns under the open editor, which has to follow Schema and not stay
    // over the old cell.
    done->setProgress(0);
    begun->setProgress(100);
    EXPECT_EQ(editedField(), L"Schema/Name");
    pressKey(VK_RETURN);
    EXPECT_EQ(namesOf(login->tasks()), L"Moved Form Check");

    edit(done, TaskColumn::Name);
    typeText(L"Gone");
    login->removeTask(done);
    pressKey(VK_TAB);
    EXPECT_EQ(namesOf(login->tasks()), L"Form Check");
    EXPECT_EQ(editedField(), L"");
}

TEST_F(SprintViews, ResourcesWithEqualInitialsCanBeToldApart)
{
    ann->setInitials(bob->getInitials());
    show();
    // The list holds an empty entry, then Bob, then ann, and each call starts from the previous
    // choice: Up from ann gives Bob, Down gives ann again, and Home removes the assignment.
    const auto choose = [&](int key) {
        edit(begun, TaskColumn::Resource);
        pressKey(key);
        pressKey(VK_RETURN);
        return assignedResourceOf(begun);
    };
    EXPECT_EQ(choose(VK_UP), bob);
    EXPECT_EQ(choose(VK_DOWN), ann);
    EXPECT_FALSE(choose(VK_HOME));
}

TEST_F(SprintViews, InsertAddsToTheStoryOrSprintOfTheRow)
{
    show();
    const auto insertAt = [&](const CITask& rowOf, BoardColumn column, std::wstring_view name) {
        click(board, {below(column).x, at(rowOf).y});
        pressKey(VK_INSERT);
        typeText(name);
        pressKey(VK_RETURN);
    };
    insertAt(search, BoardColumn::Running, L"Index");
    // The row of this sprint has no story yet, so a new task would have no parent and nothing is
    // added.
    insertAt(nextSprint, BoardColumn::Running, L"Stray");
    insertAt(nextSprint, BoardColumn::Sprints, L"Stray");
    insertAt(nextSprint, BoardColumn::Stories, L"Report");
    insertAt(login, BoardColumn::Stories, L"Logout");
    EXPECT_EQ(namesOf(search->tasks()), L"Index");
    EXPECT_EQ(namesOf(nextSprint->tasks()), L"Report");
    EXPECT_EQ(namesOf(sprint->tasks()), L"Login Logout Search");
}

TEST_F(SprintViews, CommandsActOnTheFramedCard)
{
    show();
    click(board, at(begun), MouseButton::Right);
    EXPECT_EQ(frame.itemMenus, std::vector{board.toScreen(at(begun))});

    // This task is not on the board, so the frame stays on Form, and Delete makes that card
    // current before the command goes out.
    select(other);
    pressKey(VK_DELETE);
    EXPECT_EQ(frame.commands, std::vector{Command::Delete});
    EXPECT_EQ(manager.getCurrentObject(), begun);

    pressKey(VK_DOWN);
    pressKey(VK_DELETE);
    EXPECT_EQ(frame.commands.size(), 1u);
}

TEST_F(SprintViews, AScrollBarComesOnlyWithRowsBeyondTheBoard)
{
    show();
    EXPECT_FALSE(board.style() & WS_VSCROLL);
    EXPECT_EQ(board.clientRect().width(), 800);
}

TEST_F(SprintViews, CardsFollowSelectionAndColourAndStayInView)
{
    for (int i = 0; i < 20; ++i)
        subtask(search, L"Filler");
    show();
    EXPECT_TRUE(board.style() & WS_VSCROLL);
    // Just inside the frame, before the title.
    const auto bodyOf = [&](const CITask& card) {
        return pixelAt(board, getSprintCellRect(TaskColumn::Name, cellOf(card), getUiResources()).topLeft() -
                                  win::Point(1, 1));
    };
    select(begun);
    EXPECT_EQ(bodyOf(begun), RGB(100, 0, 255));
    select(done);
    // A card that is not selected is drawn halfway to white, halves rounded up: (100 + 255) / 2
    // gives 178 and (0 + 255) / 2 gives 128.
    EXPECT_EQ(bodyOf(begun), RGB(178, 128, 255));
    ann->setTaskColor(RGB(0, 0, 0));
    EXPECT_EQ(bodyOf(begun), RGB(128, 128, 128));

    moveMouse(board, at(waiting));
    moveMouse(board, at(begun));
    EXPECT_TRUE(pumpUntil([&] { return board.getTooltip().getText().starts_with(L"Form"); }));

    turnWheel(board, at(begun), -1);
    EXPECT_EQ(board.scrollOffset().y, board.getLayout().rowHeight);
    select(nextSprint);
    // The board scrolls just far enough to show the whole card, so the two lower edges meet.
    EXPECT_EQ(cellOf(nextSprint).bottom, board.clientRect().bottom);
}

TEST_F(SprintViews, DestroyedViewsAreNotCalledAgain)
{
    show();
    // These views never get a window; the selection below must reach only the ones still alive.
    std::make_unique<CSprintTaskView>(getUiResources(), manager, model).reset();
    std::make_unique<CSprintResourceView>(getUiResources(), manager, model).reset();
    select(begun);
    EXPECT_TRUE(loads.getLoad());
}

} // namespace
