/*
 * Drives a real list window with mouse and keyboard input and checks both what the list then holds
 * and what it reported to its owner. Tests fill the fixture's list, aim at cells and headers by
 * display position, and read texts and notifications back by data column, so the two numberings
 * differ once a column has been dragged. Painting is checked through captured pixels and an
 * observer of shortened texts. Effects that take time, such as scrolling, are awaited by pumping
 * messages until a condition holds.
 */
#include "tests/vu-ta/controls/list/ListFixture.h"

#include "tests/support/gui/HandleCount.h"
#include "vu-ta/controls/GuiUtilities.h"
#include "vu-ta/controls/list/ListColumnStore.h"
#include "vu-ta/resources/Icon.h"
#include "vu-ta/win/Gdi.h"

namespace {

using namespace test;
using Numbers = std::vector<int>;

class ListCtrl : public ListFixture {
protected:
    Numbers columnOrder() const
    {
        Numbers order;
        for (int position = 0; position < list.getColumnCount(); ++position)
            order.push_back(list.getColumnDataIndex(position));
        return order;
    }
};

TEST_F(ListCtrl, HeaderClicksSortUpDownAndBack)
{
    list.addColumn(L"Name", ColumnWidth);
    // A row's value is the first letter of its name, so comparing it with the text shows that
    // values travel with their rows.
    for (const wchar_t* name : {L"b", L"c", L"a"})
        list.setRowValue(list.addItem(name), name[0]);

    // One header click per round: ascending, descending, then back to the order in which the rows
    // were added.
    for (const Texts& expected : {Texts{L"a", L"b", L"c"}, Texts{L"c", L"b", L"a"}, Texts{L"b", L"c", L"a"}}) {
        click(list, header(0));
        EXPECT_EQ(texts(0), expected);
        EXPECT_EQ(list.getRowValue(0), expected[0][0]);
    }
}

TEST_F(ListCtrl, DraggedColumnsKeepTheirDataColoursAndStoredWidths)
{
    fill(2);
    constexpr COLORREF Yellow = RGB(255, 255, 0);
    // Coloured by data column 0, which the drag then takes to position 2. That is why the pixel is
    // read at (1, 2).
    list.setItemColours(1, 0, Yellow, 0);
    dragColumnBehind(0, 2);
    ASSERT_EQ(columnOrder(), (Numbers{1, 2, 0, 3}));
    // The drag also presses and releases on the header, which must not count as the click that
    // sorts.
    EXPECT_EQ(list.model().sortOrder().sortState, SortState::Unsorted);
    EXPECT_EQ(pixelAt(list, at(1, 2)), Yellow);

    // Position 2 now shows data column 0, so the text has to land there and the notification has
    // to name column 0, not 2.
    doubleClick(list, at(0, 2));
    typeText(L"new");
    pressKey(VK_RETURN);
    EXPECT_EQ(texts(0), (Texts{L"new", L"a1"}));
    EXPECT_EQ(sent(NotifyValueChanged), (Sent{{0, 0}}));

    // Widths are set by position but stored by data column: position 2 is data column 0, so 77
    // comes first in the stored list.
    list.setColumnWidth(2, 77);
    list.storeColumns(L"Key");
    EXPECT_EQ(loadListColumns(L"Key"), (Numbers{77, 120, 120, 120}));
    // Keys are told apart by case, so nothing is found under this one.
    EXPECT_EQ(loadListColumns(L"key"), Numbers{});
    saveListColumns(L"Key", {10, 20, 30, 40});
    list.restoreColumns(L"Key", {1, 1, 1, 1});
    // Position 0 shows data column 1, whose stored width is the second one, 20.
    EXPECT_EQ(list.getColumnWidth(0), 20);
}

TEST_F(ListCtrl, RefusesAColumnDroppedBelowTheHeaderOrOnAnotherList)
{
    fill(2);
    drag(list, header(0), at(1, 2));

    list.setBounds({0, 0, 500, 100});
    CListImpl other;
    ASSERT_TRUE(other.create({.parent = host.window, .bounds = {0, 100, 500, 200}}));
    for (int i = 0; i < 4; ++i)
        other.addColumn(L"Other", ColumnWidth);
    // Places are relative to the first list, which is now 100 high. Adding 100 to y therefore
    // drops on the header of the list below, which must not take the column either.
    drag(list, header(0), header(2) + win::Point(10, 100));

    EXPECT_EQ(columnOrder(), (Numbers{0, 1, 2, 3}));
    EXPECT_EQ(other.getColumnDataIndex(0), 0);
}

TEST_F(ListCtrl, DividersResizeAndFitColumnsUnlessFixed)
{
    fill(2, 2);
    list.addColumn(L"Fixed", 50, NoIndex, true);
    // The divider is the right edge of column 0, x = 120. Pulled by 30 it stands at 150, where the
    // double click has to aim to fit the column to its short texts.
    drag(list, {ColumnWidth, 5}, {ColumnWidth + 30, 5});
    EXPECT_EQ(list.getColumnWidth(0), ColumnWidth + 30);
    doubleClick(list, {ColumnWidth + 30, 5});
    EXPECT_LT(list.getColumnWidth(0), 50);
    // A fixed column accepts the call and returns true, yet keeps its width of 50.
    EXPECT_TRUE(list.setColumnWidth(2, 10));
    EXPECT_EQ(list.getColumnWidth(2), 50);
}

/// The texts that a paint of the list shortens.
std::vector<std::wstring> shortenedIn(CListImpl& list)
{
    std::vector<std::wstring> found;
    // The observer writes into a local vector, so it has to be removed before the function
    // returns.
    win::observeShortenedTexts([&](HDC, std::wstring_view text, const win::Rect&) { found.emplace_back(text); });
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // RDW_UPDATENOW paints inside the call above, so the vector is already filled here.
    win::observeShortenedTexts({});
    return found;
}

TEST_F(ListCtrl, ACutColumnBorrowsRoomAndAtTheDesignResolutionOnlyTheUnusedWidth)
{
    using enum CListImpl::DesignDpiLending;
    enum class Outcome { Unchanged, TakesAllUnused, TakesWhatItNeeds, BorrowsFromTheOtherToo };
    // Both texts overrun a column of 120: 200 letters by more than the window can give, 120 / 6 =
    // 20 letters by an amount that the unused width covers.
    const std::wstring tooLong(200, L'W'), longer(ColumnWidth / 6, L'W');
    const win::Growth design{96, 96}, larger{120, 96};
    struct Case {
        win::Growth growth;
        CListImpl::DesignDpiLending atDesignDpi;
        const std::wstring& text;
        Outcome outcome;
    };
    // The fixture's list takes up the same client area as the one made below, so it is hidden to
    // keep the two from overlapping.
    list.setVisible(false);
    for (const auto& [growth, atDesignDpi, text, outcome] :
         {Case{design, Nothing, tooLong, Outcome::Unchanged},
          Case{design, UnusedWidth, tooLong, Outcome::TakesAllUnused},
          Case{design, UnusedWidth, longer, Outcome::TakesWhatItNeeds},
          Case{larger, Nothing, tooLong, Outcome::BorrowsFromTheOtherToo}}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        // A column of short texts beside one of the text, and no vertical bar.
        CColorList lending;
        ASSERT_TRUE(lending.create({.parent = host.window, .bounds = host.window.clientRect()}));
        lending.setVisible(true);
        lending.setColumnGrowth(growth);
        lending.addColumn(L"Short", ColumnWidth, NoIndex, false, ListCellType::CellText);
        lending.addColumn(L"Long", ColumnWidth, NoIndex, false, ListCellType::CellText);
        lending.addItem({.cells = {{.text = L"a"}, {.text = text}}});
        pump();
        // Without a cut text at the start there would be nothing to lend for, and the Unchanged
        // case would prove nothing.
        ASSERT_FALSE(shortenedIn(lending).empty()) << "cut before";
        // The width right of the columns, less the room of a vertical bar, which stays reserved
        // though a single row needs none. With a client 560 wide and a bar of 17 this is 560 - 17
        // - 240 = 303.
        const int unused = lending.clientRect().width() - ::GetSystemMetrics(SM_CXVSCROLL) - 2 * ColumnWidth;
        ASSERT_GT(unused, 0);

        lending.lendRoomToCutColumns(atDesignDpi);
        pump();
        const int shortColumn = lending.getColumnWidth(0), longColumn = lending.getColumnWidth(1);
        switch (outcome) {
        case Outcome::Unchanged:
            EXPECT_EQ(shortColumn, ColumnWidth);
            EXPECT_EQ(longColumn, ColumnWidth);
            break;
        case Outcome::TakesAllUnused:
            EXPECT_EQ(shortColumn, ColumnWidth);
            EXPECT_EQ(longColumn, ColumnWidth + unused);
            break;
        case Outcome::TakesWhatItNeeds:
            EXPECT_EQ(shortColumn, ColumnWidth);
            EXPECT_LT(longColumn, ColumnWidth + unused);
            // A fresh paint shows that the smaller gain was enough.
            EXPECT_EQ(shortenedIn(lending), Texts{});
            break;
        case Outcome::BorrowsFromTheOtherToo:
            EXPECT_LT(shortColumn, ColumnWidth);
            // What the short column gives up goes to the long one in full, so the two together are
            // exactly their old widths plus the unused width.
            EXPECT_EQ(shortColumn + longColumn, 2 * ColumnWidth + unused);
            break;
        }
        lending.destroy();
    }
}

TEST_F(ListCtrl, TheLastColumnShrinksWhileScrolledToTheEnd)
{
    // Six columns of 120 make 720, more than the host's width of 560, so there is an end to scroll
    // to.
    fill(2, 6);
    list.send(WM_HSCROLL, SB_RIGHT);
    const win::Point divider(list.clientRect().right - 2, 5);
    mouseDown(list, divider);
    moveMouse(list, divider - win::Point(2, 0));
    moveMouse(list, divider - win::Point(8, 0));
    // The pointer rests only 8 left of where it pressed, but the width has to fall by more than
    // 60. The column must therefore go on shrinking while the mouse stands still.
    EXPECT_TRUE(pumpUntil([&] { return list.getColumnWidth(5) < ColumnWidth / 2; }));
    mouseUp(list, divider);
}

TEST_F(ListCtrl, ClicksAndKeysSelect)
{
    fill(50);
    click(list, at(1, 1));
    click(list, at(1, 2));
    // The second click hits a row that is already selected and is reported as row -1, column 0.
    EXPECT_EQ(sent(NotifySelectionChanged), (Sent{{1, 1}, {-1, 0}}));
    pressKey(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(list.getSelectedItems(), (Numbers{1, 2}));

    // A press inside a multiple selection leaves it alone; only the release narrows it to the
    // pressed row.
    mouseDown(list, at(2, 0));
    EXPECT_EQ(list.getSelectedItems(), (Numbers{1, 2}));
    mouseUp(list, at(2, 0));
    EXPECT_EQ(list.getSelectedItems(), Numbers{2});

    // Ctrl+End scrolls to the last row without selecting it.
    pressKey(VK_END, {VK_CONTROL});
    EXPECT_EQ(list.getSelectedItems(), Numbers{2});
    EXPECT_TRUE(list.layout().isCellVisible({49, NoIndex}, false));
    // A plain letter searches by typing and finds a0, whereas Ctrl+A selects all rows.
    pressKey('A');
    EXPECT_EQ(list.getSelectedItems(), Numbers{0});
    pressKey('A', {VK_CONTROL});
    EXPECT_EQ(list.getSelectedItems().size(), 50u);

    // x = 4 * 120 + 20 = 500 lies right of the last column, which ends at 480. Ctrl+A then has no
    // effect, as only one row may be selected.
    click(list, {4 * ColumnWidth + 20, 100}, MouseButton::Right);
    list.setSingleSelection(true);
    pressKey('A', {VK_CONTROL});
    EXPECT_EQ(list.getSelectedItems(), Numbers{});
}

TEST_F(ListCtrl, InsertAndDeleteAskTheOwnerAndSelectWhatComesNext)
{
    fill(3);
    // The keys only send requests. The rows change in this handler, inside the notification, so
    // the list has to cope with other rows when its own send returns.
    owner = [&](ListNotify& notify) {
        if (notify.hdr.code == NotifyDeleteRequest) list.deleteItem(notify.row);
        if (notify.hdr.code == NotifyInsertRequest) list.addItem(L"added");
    };
    click(list, at(1, 0));
    pressKey(VK_DELETE);
    // a2 has moved up into the place of the deleted a1 and takes over the selection.
    EXPECT_EQ(list.getSelectedItems(), Numbers{1});
    pressKey(VK_INSERT);
    EXPECT_EQ(texts(0), (Texts{L"a0", L"a2", L"added"}));
    EXPECT_EQ(list.getSelectedItems(), Numbers{2});
}

TEST_F(ListCtrl, TheBandSelectsSilentlyAndScrolls)
{
    fill(30);
    // The band starts in column 1 because a drag from column 0 moves rows.
    drag(list, at(1, 1), at(3, 2));
    EXPECT_EQ(list.getSelectedItems(), (Numbers{1, 2, 3}));
    EXPECT_EQ(sent(NotifySelectionChanged).size(), 1u) << "only the press";

    // y = 300 is below the list, whose host is 240 high. While the pointer is held there the list
    // scrolls on until row 29 is in the band; rows 5 to 29 make 25.
    const win::Point below(300, 300);
    mouseDown(list, at(5, 1));
    moveMouse(list, at(8, 3));
    screenshot(list, L"list-band");
    moveMouse(list, below);
    EXPECT_TRUE(pumpUntil([&] { return list.isSelected(29); }));
    mouseUp(list, below);
    EXPECT_EQ(list.getSelectedItems().size(), 25u);
}

TEST_F(ListCtrl, RowsAreDraggedOnlyWhileUnsorted)
{
    fill(5);
    drag(list, at(0, 0), at(4, 0));
    // The column field carries the target here: row 0 was dropped on row 4.
    EXPECT_EQ(sent(NotifyRowMoved), (Sent{{0, 4}}));
    list.sortColumn(0);
    drag(list, at(0, 0), at(4, 0));
    EXPECT_EQ(sent(NotifyRowMoved), Sent{});
}

TEST_F(ListCtrl, ACancelledDragHasNoEffect)
{
    fill(5);
    // One start for each kind of drag: a cell of column 0 moves a row, x = 120 in the header is
    // the first divider, and a cell of column 1 opens a band.
    for (const win::Point start : {at(0, 0), win::Point(ColumnWidth, 5), at(0, 1)}) {
        mouseDown(list, start);
        moveMouse(list, start + win::Point(0, 30));
        // The button is still down at this point. If the drag survived, the moves and the release
        // that follow would move a row, resize column 0 or select a band.
        list.send(WM_CANCELMODE);
        moveMouse(list, at(3, 2));
        mouseUp(list, at(3, 2));
        click(list, at(4, 2));
        EXPECT_EQ(sent(NotifyRowMoved), Sent{});
        EXPECT_EQ(list.getColumnWidth(0), ColumnWidth);
        EXPECT_EQ(list.getSelectedItems(), Numbers{4});
    }
}

TEST_F(ListCtrl, ChecksToggleAndLinksReport)
{
    fill(1);
    list.setCellFocus(true);
    list.setItemKind(0, 1, ListCellType::CellCheck);
    list.setItemKind(0, 2, ListCellType::CellLink);
    // The cell starts with the text b0, which toggles to 1 and from there to 0. Click and Space
    // each report a change.
    click(list, at(0, 1));
    EXPECT_EQ(list.getItemText(0, 1), L"1");
    pressKey(VK_SPACE);
    EXPECT_EQ(list.getItemText(0, 1), L"0");
    EXPECT_EQ(sent(NotifyValueChanged), (Sent{{0, 1}, {0, 1}}));
    click(list, at(0, 2));
    EXPECT_EQ(sent(NotifyLinkClicked), (Sent{{0, 2}}));
}

TEST_F(ListCtrl, ScrollsBeyondSixteenBitsAndSettlesAfterASmoothStep)
{
    // 10,000 rows pass 65,535 pixels as soon as a row is 7 high, more than the 16 bits for the
    // position in a scroll message can hold.
    fill(10'000, 1);
    list.send(WM_VSCROLL, SB_BOTTOM);
    EXPECT_TRUE(list.layout().isCellVisible({9'999, NoIndex}, false));
    list.send(WM_VSCROLL, SB_TOP);
    turnWheel(list, at(0, 0), -1);
    // One wheel notch moves three rows, the default of the Windows wheel setting.
    EXPECT_EQ(list.layout().firstVisibleRow(), 3);

    // Paging down and up again has to end at exactly this picture. It is compared repeatedly
    // because a smooth scroll takes time to arrive.
    const Picture settled = capture(list);
    list.send(WM_VSCROLL, SB_PAGEDOWN);
    list.send(WM_VSCROLL, SB_ENDSCROLL);
    list.send(WM_VSCROLL, SB_PAGEUP);
    EXPECT_TRUE(pumpUntil([&] { return capture(list) == settled; }));

    list.deleteAllItems();
    EXPECT_EQ(list.style() & WS_VSCROLL, 0u);
}

TEST_F(ListCtrl, ShowsATitleTipOnlyForTextThatIsCutOff)
{
    fill(2);
    const std::wstring longText = L"A text that is far too long for its column";
    list.setItemText(1, 0, longText);
    list.invalidate();
    // Looked up anew at each use, as the tip window may not exist before it is first shown.
    const auto tip = [] { return win::WindowRef(::FindWindowW(L"TitleTip", nullptr)); };

    moveMouse(list, at(0, 0));
    EXPECT_FALSE(tip().isVisible());
    moveMouse(list, at(1, 0));
    ASSERT_TRUE(tip().isVisible());
    EXPECT_EQ(tip().text(), longText);
    screenshot(list, L"list-tip");
    click(list, at(1, 0));
    EXPECT_EQ(list.getSelectedItems(), Numbers{1}) << "the click goes through the tip";
    moveMouse(list, at(0, 3));
    EXPECT_FALSE(tip().isVisible());
}

TEST_F(ListCtrl, PaintsEveryKindOfCell)
{
    using enum ListCellType;
    constexpr COLORREF Orange = RGB(255, 128, 0);
    list.addColumn(L"Name", 110, static_cast<int>(SharedImage::Task));
    // Width 0 hides this column, but it still counts as position 1, which puts the progress at 4
    // and the link at 6.
    list.addColumn(L"", 0, static_cast<int>(SharedImage::Lock), true, CellCheck);
    list.addColumn(L"State", 55, NoIndex, false, CellTriState);
    list.addColumn(L"Date", 90, NoIndex, false, CellDate, ListCellFlag::DateOnly | ListCellFlag::AlignRight);
    list.addColumn(L"Progress", 100, NoIndex, false, CellProgress);
    list.addColumn(L"Colour", 70, NoIndex, false, CellColor);
    list.addColumn(L"Link", 80, NoIndex, false, CellLink);
    for (int row = 0; const wchar_t* progress : {L"150", L"40", L"-5", L"75"}) {
        list.addItem({{{L"Task " + std::to_wstring(row), row},
                       {std::to_wstring(row % 2)},
                       {std::to_wstring(row - 1)},
                       {.flags = ListCellFlag::Inherit, .date = {2025, 3, 0, 14}},
                       {progress},
                       {.value = Orange},
                       {L"Open"}}});
        ++row;
    }
    // CellEnd ends row 2 at column 5, so the link cell behind it stays blank: the count below
    // expects its whole area, 80 times the row height, in the window colour.
    list.setItemKind(2, 5, CellEnd);
    list.setCellFocus(true);
    // Task 0 to Task 3 are in order already, so sorting moves no row and the row numbers below
    // still hold.
    list.sortColumn(0);
    list.selectItem(3, 0);
    moveMouse(list, at(0, 6));
    screenshot(list, L"list-cells");

    const Picture picture = capture(list);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    // From the centre of the 100 wide cell this reaches about 90 percent of it. The value 150 has
    // filled the bar there, 40 has not.
    const win::Point barEnd(40, 0);
    EXPECT_NE(picture.at(at(0, 4) + barEnd), window);
    EXPECT_EQ(picture.at(at(1, 4) + barEnd), window);
    EXPECT_EQ(picture.at(at(1, 5)), Orange);
    EXPECT_EQ(picture.count(window, rectOf(2, 6)), 80 * list.layout().rowHeight());
    EXPECT_EQ(picture.at(at(3, 6) + win::Point(30, 0)), getStockColor(StockColor::Selection));

    list.settings().themedLook = true;
    screenshot(list, L"list-themed");
}

TEST_F(ListCtrl, TakesOverADialogControlAndReleasesItsRowValues)
{
    const auto object = std::make_shared<int>();
    const win::WindowRef control =
        win::createControl(ListCtrlClassName, {.parent = host.window, .bounds = {0, 0, 99, 99}});
    CListCtrlData<std::shared_ptr<int>> typed;
    ASSERT_TRUE(typed.subclassWindow(control));
    typed.addItem({.value = object});
    EXPECT_EQ(typed.insertItem({.value = object}, 0), 1);
    EXPECT_EQ(typed.getItem(1)->value, object);
    // The owners are the local pointer and the two rows, so deleting the rows has to bring the
    // count back to 1.
    EXPECT_EQ(object.use_count(), 3);
    typed.deleteAllItems();
    EXPECT_EQ(object.use_count(), 1);
}

TEST_F(ListCtrl, LeaksNoHandles)
{
    list.destroy();
    const auto openAndClose = [&] {
        CListImpl other;
        ASSERT_TRUE(other.create({.parent = host.window, .bounds = {0, 0, 200, 80}}));
        other.addColumn(L"A", 100);
        other.addItem(L"a", 0, ListCellType::CellText);
        other.addItem(L"50", NoIndex, ListCellType::CellProgress);
        other.setFocus();
        // The block ends with this editor still open, so the list's destructor has to close it and
        // give back its handles too.
        other.editItem(0, 0);
        other.updateNow();
    };
    EXPECT_EQ(leakedHandles(1000, openAndClose), 0);
}

} // namespace
