/*
 * Drives a real grid in a host window with mouse and key input, and checks cells, focus, painting
 * and the notifications sent to the parent. Before each test, SetUp creates the grid and fill()
 * gives it five rows. The host's handler notes the cell id of every WM_NOTIFY under its code, then
 * lets owner answer, so a test reads notified afterwards or steps in through owner. Cells are
 * looked up by id each time, as a refill replaces them.
 */
#include "vu-ta/controls/grid/GridControl.h"

#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/HandleCount.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestHost.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Controls.h"

#include <colordlg.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using namespace test;
using Ids = std::vector<int>;

enum Field { Name, Locked, Count, Work, Done, Priority, Start, Colour, Button };

GridCell labelled(GridCell cell, const wchar_t* label)
{
    cell.label = label;
    return cell;
}

class GridControl : public testing::Test {
protected:
    void SetUp() override
    {
        host.window.handler = [this](const win::Message& message) -> win::Result {
            if (message.id != WM_NOTIFY) return win::Declined;
            const GridNotify& notify = message.record<GridNotify>();
            // The id is copied before owner runs, since owner may clear the rows and with them the
            // cell.
            notified[notify.hdr.code].push_back(notify.cell ? notify.cell->id : GridCell::NoId);
            return owner ? owner(notify.hdr.code) : 0;
        };
        ASSERT_TRUE(grid.subclassWindow(
            win::createControl(GridControlClassName, {.parent = host.window, .bounds = host.window.clientRect()})));
        // The edges are thousandths of the width, so at 440 pixels the divider lies at 220.
        grid.setColumnEdges({500, 1000});
        fill();
        grid.setFocus();
    }

    void fill()
    {
        const auto field = [](GridCellKind kind, int id, const wchar_t* label) {
            return labelled(GridCell::ofKind(kind, L"", id), label);
        };
        grid.clearRows();
        grid.addRow(
            {labelled(GridCell::ofText(L"Design", Name), L"Name:"), field(GridCellKind::Date, Locked, L"End:")});
        grid.addRow({labelled(GridCell::ofNumber(3, Count), L"Count:"), field(GridCellKind::Decimal, Work, L"Work:")});
        grid.addRow({GridCell::ofCheckBox(false, L"Done", Done),
                     InfoFieldRow(L"Priority:", L"Normal", {L"Low", L"Normal", L"High"}, Priority)});
        grid.addRow({field(GridCellKind::Date, Start, L"Start:"), field(GridCellKind::Colour, Colour, L"Colour:")});
        grid.addRow({GridCell::ofKind(GridCellKind::ClickAction, L"Add a resource...", Button, 2)});
        cell(Locked).readOnly = true;
        // A SYSTEMTIME has the day of the week in third place, so this is 14 March 2025.
        cell(Start).date = {2025, 3, 0, 14};
        cell(Colour).colour = RGB(0, 0, 200);
        cell(Button).imageId = Icon::CheckProject;
        grid.updateLayout();
    }

    GridCell& cell(int id) { return *grid.findCell(id); }
    win::Point at(int id) { return grid.layoutOf(cell(id)).cellRect.center(); }
    win::Point buttonOf(int id) { return grid.layoutOf(cell(id)).buttonRect.center(); }
    // An open editor has the focus, and without one the grid has it; tests therefore take
    // grid.hasFocus() to mean that nothing is being edited.
    static win::WindowRef editor() { return ::GetFocus(); }

    std::map<UINT, Ids> notified;
    std::function<LRESULT(UINT code)> owner;
    // Declared after what its handler uses and before the grid, so the grid is destroyed first and
    // the handler's members last.
    TestHost host{{440, 300}};
    CGridControl grid{getUiResources()};
};

TEST_F(GridControl, TabFillsInTheEditableCells)
{
    doubleClick(grid, at(Name));
    EXPECT_EQ(host.editFocus, editor());
    EXPECT_EQ(host.editFocusReturn, grid);
    // The first tab passes over Locked, which is read-only: it is reported as selected but gets no
    // editor. The letters after 12 are refused in the whole number of Count.
    typeText(L"Build\t12abc\t2.50");
    screenshot(grid, L"grid");
    pressKey(VK_RETURN);

    EXPECT_EQ(cell(Name).text, L"Build");
    EXPECT_EQ(cell(Count).intValue, 12);
    EXPECT_EQ(cell(Work).valueText(), L"2.5");
    EXPECT_EQ(notified[NotifyEditorCommit], (Ids{Name, Count, Work}));
    EXPECT_EQ(notified[NotifySelectionChanged], (Ids{Name, Locked, Count, Work}));
    EXPECT_EQ(host.editFocus, nullptr);

    // Goes back from Work to Count, where Escape drops the 99 without a commit.
    pressKey(VK_TAB, {VK_SHIFT});
    typeText(L"99");
    pressKey(VK_ESCAPE);
    EXPECT_EQ(cell(Count).intValue, 12);
    EXPECT_EQ(notified[NotifyEditorCommit].size(), 3u);
}

TEST_F(GridControl, AnOwnerMayRefillItInEveryNotification)
{
    doubleClick(grid, at(Name));
    // Empties the grid within each notification, after which the grid must not touch the cell it
    // was reporting.
    owner = [&](UINT) {
        grid.clearRows();
        return 0;
    };
    typeText(L"x\t");
    EXPECT_EQ(notified[NotifyEditorCommit], Ids{});

    fill();
    click(grid, at(Button));
    EXPECT_EQ(notified[NotifyEditorCommit], Ids{Button});

    fill();
    grid.beginEdit(0, 0);
    grid.clearRows();
    // The new cell takes the place of the one being edited, and the text typed next must not land
    // in it.
    grid.addRow({GridCell::ofText(L"another field", Work)});
    typeText(L"x\r");
    EXPECT_EQ(cell(Work).text, L"another field");
}

TEST_F(GridControl, ACheckBoxTogglesOnItsBoxAndOnSpaceOnly)
{
    // The middle of the cell is outside the box, so this click does not toggle it.
    click(grid, at(Done));
    EXPECT_FALSE(cell(Done).checked);
    click(grid, grid.layoutOf(cell(Done)).imageRect.center());
    EXPECT_TRUE(cell(Done).checked);
    pressKey(VK_SPACE);
    EXPECT_FALSE(cell(Done).checked);
    EXPECT_EQ(notified[NotifyEditorCommit], (Ids{Done, Done}));
}

TEST_F(GridControl, AChoiceIsCommittedByAClickInItsList)
{
    click(grid, buttonOf(Priority));
    ASSERT_TRUE(win::ComboBox(editor()).isDroppedDown());
    screenshot(grid, L"grid-choice");
    COMBOBOXINFO info{sizeof info};
    ASSERT_TRUE(::GetComboBoxInfo(editor(), &info));
    const win::WindowRef choices = info.hwndList;
    // Five pixels above the lower edge lies the last entry, High, whose index 2 becomes the cell's
    // intValue.
    click(choices, {10, choices.clientRect().bottom - 5});

    EXPECT_EQ(cell(Priority).text, L"High");
    EXPECT_EQ(cell(Priority).intValue, 2);
    EXPECT_EQ(notified[NotifyEditorCommit], Ids{Priority});
    EXPECT_TRUE(grid.hasFocus());
}

TEST_F(GridControl, ADateIsCommittedWithEveryChangeAndByTheCalendar)
{
    click(grid, buttonOf(Start));
    const win::WindowRef picker = editor();
    // The click at the left end picks the day, which the key raises from 14 to 15; no Return is
    // needed for the cell to change.
    click(picker, {6, picker.clientRect().center().y});
    pressKey(VK_UP);
    EXPECT_EQ(cell(Start).valueText(), L"15.03.2025");

    click(picker, {picker.clientRect().right - 6, picker.clientRect().center().y});
    const win::WindowRef calendar = reinterpret_cast<HWND>(picker.send(DTM_GETMONTHCAL));
    ASSERT_TRUE(calendar.isVisible());
    screenshot(grid, L"grid-date");
    click(calendar);
    EXPECT_NE(cell(Start).valueText(), L"15.03.2025");
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(GridControl, AColourIsChosenInTheDialog)
{
    // Set up before the double click, which opens the dialog and returns only after it has been
    // answered. Green and blue stay as the cell had them.
    const DialogAnswer answer([](win::WindowRef dialog) {
        dialog.item(COLOR_RED).setText(L"100");
        dialog.sendCommand(IDOK);
    });
    doubleClick(grid, at(Colour));
    EXPECT_EQ(notified[NotifyEditorCommit], Ids{Colour});
    EXPECT_EQ(pixelAt(grid, at(Colour)), RGB(100, 0, 200));
    EXPECT_TRUE(grid.hasFocus());
}

TEST_F(GridControl, NothingOpensOnAReadOnlyCellOrAHandledDoubleClick)
{
    doubleClick(grid, at(Locked));
    EXPECT_TRUE(grid.hasFocus());
    // A nonzero answer to this code tells the grid that the owner has dealt with the double click.
    owner = [](UINT code) { return code == NotifyDoubleClick; };
    doubleClick(grid, at(Name));
    EXPECT_TRUE(grid.hasFocus());
}

TEST_F(GridControl, ASlowClickOpensAChoiceWithItsListClosed)
{
    click(grid, at(Priority));
    EXPECT_TRUE(grid.hasFocus());
    slowClick(grid, at(Priority));
    EXPECT_EQ(editor().text(), L"Normal");
    EXPECT_FALSE(win::ComboBox(editor()).isDroppedDown());
}

TEST_F(GridControl, DividersCanBeDraggedWhenAllowed)
{
    drag(grid, {220, 10}, {110, 10});
    EXPECT_EQ(cell(Name).rect.right, 110);
    grid.setAllowColumnResize(false);
    drag(grid, {110, 10}, {300, 10});
    // 110 * 1000 / 440 = 250, from the first drag; the second, now forbidden, has changed nothing.
    EXPECT_EQ(grid.columnEdges().front(), 250u);
}

TEST_F(GridControl, KeysScrollAndTheTipBelongsToTheCellInView)
{
    constexpr int Last = 199;
    for (int id = 100; id <= Last; ++id)
        grid.addRow({GridCell::ofText(L"Row", id, 2)});
    cell(Last).tipText = L"The last one";
    grid.updateLayout();
    // More pages than the rows need; at the last row the key has no further effect.
    for (int page = 0; page < 20; ++page)
        pressKey(VK_NEXT);
    ASSERT_EQ(grid.currentCell(), cell(Last).position());
    EXPECT_EQ(grid.layoutOf(cell(Last)).cellRect.bottom, grid.clientRect().bottom);

    moveMouse(grid, at(Last));
    EXPECT_TRUE(pumpUntil([] { return ::IsWindowVisible(::FindWindowW(L"TitleTip", L"The last one")); }));
}

TEST_F(GridControl, AnOwnersRowHeightHoldsUntilItIsZero)
{
    grid.setRowHeight(40);
    grid.updateLayout();
    EXPECT_EQ(grid.layoutOf(cell(Count)).cellRect.top, 40);
    EXPECT_EQ(grid.model().rowAt(85), 2);

    grid.setRowHeight(0);
    grid.updateLayout();
    EXPECT_EQ(grid.layoutOf(cell(Count)).cellRect.top, getUiResources().getLineHeight());
}

TEST_F(GridControl, LeaksNoHandles)
{
    grid.destroy();
    const auto openAndClose = [&] {
        // The grid goes out of scope with its editor still open, so its destruction has to release
        // that too.
        CGridControl other(getUiResources(), true);
        ASSERT_TRUE(other.create({.parent = host.window, .bounds = {0, 0, 200, 60}}));
        other.addRow({labelled(GridCell::ofText(L"a", 0), L"Label")});
        other.updateLayout();
        other.beginEdit(0, 0);
        other.updateNow();
    };
    EXPECT_EQ(leakedHandles(1000, openAndClose), 0);
}

} // namespace
