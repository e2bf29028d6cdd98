/*
 * Opens the editors of list cells by mouse and keyboard and checks when a typed value reaches the
 * cell, when it is dropped and what the owner hears of it. The window with the focus stands for
 * the open editor, so tests type into it whatever its kind. Most tests go through the list; the
 * last two create editors directly in another parent window.
 */
#include "tests/vu-ta/controls/list/ListFixture.h"

#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/HandleCount.h"
#include "vu-ta/controls/editors/CustomCellEditor.h"
#include "vu-ta/controls/editors/InPlaceEditors.h"

#include <colordlg.h>

namespace {

using namespace test;
using enum ListCellType;

class ListEditors : public ListFixture {
protected:
    void SetUp() override
    {
        // The base creates the list, so it has to run before anything is filled in.
        ListFixture::SetUp();
        fill(3, 3);
        list.setCellFocus(true);
    }

    // Opens a cell's editor by its displayed position: the click makes the cell current and F2
    // edits it.
    void edit(int row, int position)
    {
        click(list, at(row, position));
        pressKey(VK_F2);
    }

    // An open editor holds the keyboard focus; with none open this is whatever else has it, such
    // as the list.
    static win::WindowRef editor() { return ::GetFocus(); }
};

TEST_F(ListEditors, TabCommitsAndGoesOnWhileEscapeSendsNothing)
{
    list.setItemKind(0, 2, CellText, ListCellFlag::Integer | ListCellFlag::SignToggle);
    edit(0, 2);
    // The point and the x are refused, and the minus flips the sign of what is already there: 1,
    // 12, -12, -123.
    typeText(L"1.2-x3");
    EXPECT_EQ(editor().text(), L"-123");
    screenshot(list, L"list-edit");

    // Column 2 is the last one, so Tab goes on to the first cell of the next row.
    pressKey(VK_TAB);
    EXPECT_EQ(list.getItemText(0, 2), L"-123");
    EXPECT_EQ(sent(NotifyValueChanged), (Sent{{0, 2}}));
    EXPECT_EQ(editor().text(), L"a1");

    typeText(L"lost");
    pressKey(VK_ESCAPE);
    EXPECT_EQ(list.getItemText(1, 0), L"a1");
    EXPECT_EQ(sent(NotifyValueChanged), Sent{});
    EXPECT_TRUE(list.hasFocus());

    // Escape left (1, 0) current, so F2 opens it again and Shift+Tab steps back to the end of row
    // 0.
    pressKey(VK_F2);
    pressKey(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(editor().text(), L"-123");
}

TEST_F(ListEditors, AClickElsewhereOrAScrollCommits)
{
    edit(0, 0);
    typeText(L"one");
    // The slow click commits the first edit and opens the clicked cell, so the next text needs no
    // F2. The wheel then commits that one.
    slowClick(list, at(1, 0));
    typeText(L"two");
    turnWheel(list, at(2, 2), -1);
    EXPECT_EQ(texts(0), (Texts{L"one", L"two", L"a2"}));
    EXPECT_EQ(sent(NotifyValueChanged).size(), 2u);
}

TEST_F(ListEditors, NothingOpensWhenReadOnlyVetoedOrWithoutChoices)
{
    list.setItemKind(0, 0, CellText, ListCellFlag::ReadOnly);
    list.setItemKind(1, 0, CellChoice);
    // Each row is refused for its own reason: row 0 is read-only, row 1 has no choices, and row 2
    // is vetoed here.
    owner = [](ListNotify& notify) { notify.veto = notify.row == 2; };
    for (int row = 0; row < 3; ++row) {
        doubleClick(list, at(row, 0));
        EXPECT_FALSE(list.isEditing()) << row;
    }
}

TEST_F(ListEditors, AnEditNeverLandsInAnotherRow)
{
    edit(1, 0);
    typeText(L"typed");
    // Deleting a row below leaves the edit open. The insertion at 0 then shifts a1 to row 2, and
    // the typed text is dropped; stored in row 1 it would overwrite a0.
    list.deleteItem(2);
    EXPECT_TRUE(list.isEditing());
    list.insertItem({{{L"first"}}}, 0);
    pressKey(VK_RETURN);
    EXPECT_EQ(texts(0), (Texts{L"first", L"a0", L"a1"}));
}

TEST_F(ListEditors, ChoicesAreSortedAndMayBeTyped)
{
    for (const int row : {0, 1})
        *list.getCell(row, 1) = {L"Low", NoIndex, CellChoice, {}, {L"Low", L"Normal", L"High"}};
    list.getCell(1, 1)->flags = ListCellFlag::EditableChoice;

    edit(0, 1);
    EXPECT_TRUE(win::ComboBox(editor()).isDroppedDown());
    screenshot(list, L"list-choice");
    // Sorted, the choices read High, Low, Normal, so Up from Low reaches High. In the order given,
    // Low would be the first.
    pressKey(VK_UP);
    pressKey(VK_RETURN);
    edit(1, 1);
    typeText(L"own");
    pressKey(VK_RETURN);
    EXPECT_EQ(texts(1), (Texts{L"High", L"own", L"b2"}));
    EXPECT_EQ(sent(NotifyValueChanged).size(), 2u);
}

TEST_F(ListEditors, ADateIsCommittedAndKeptWhenThePickerIsCleared)
{
    list.setItemKind(0, 1, CellDate, ListCellFlag::DateOnly | ListCellFlag::ShowNone);
    // The fields run year, month, weekday, day, hour, minute: 14 March 2025, 9:30.
    list.setItemDate(0, 1, {2025, 3, 0, 14, 9, 30});
    edit(0, 1);
    screenshot(list, L"list-date");
    win::DatePicker(editor()).setDate(SYSTEMTIME{2026, 4, 0, 15, 9, 30});
    pressKey(VK_RETURN);
    EXPECT_EQ(list.model().displayText(0, 1), L"15.04.2026");
    // DateOnly cuts off the time: the picker was set to 9:30, the cell holds hour 0.
    EXPECT_EQ(list.getItemDate(0, 1)->wHour, 0);

    pressKey(VK_F2);
    // Clearing the picker empties the text, but the cell keeps its date of 2026.
    win::DatePicker(editor()).setDate(std::nullopt);
    pressKey(VK_RETURN);
    EXPECT_EQ(list.getItemText(0, 1), L"");
    EXPECT_EQ(list.getItemDate(0, 1)->wYear, 2026);
}

TEST_F(ListEditors, ATimeIsEditedWithoutADate)
{
    list.setItemKind(0, 1, CellDate, ListCellFlag::TimeOnly);
    list.setItemDate(0, 1, {.wHour = 9, .wMinute = 30});
    edit(0, 1);
    screenshot(list, L"list-time");
    // The picker works with a full date although the cell has none. Only the hour is raised, and
    // the year has to come back as 0.
    SYSTEMTIME shown = win::DatePicker(editor()).date().value();
    ++shown.wHour;
    win::DatePicker(editor()).setDate(shown);
    pressKey(VK_RETURN);
    const SYSTEMTIME time = *list.getItemDate(0, 1);
    EXPECT_EQ(time.wYear, 0);
    EXPECT_EQ(time.wHour, 10);
    EXPECT_EQ(time.wMinute, 30);
}

TEST_F(ListEditors, TheCalendarDropsDownInTheEditorsFont)
{
    list.setItemKind(0, 1, CellDate, ListCellFlag::DateOnly);
    edit(0, 1);
    const win::WindowRef picker = editor();
    click(picker, {picker.clientRect().right - 5, picker.clientRect().center().y});
    // The picker has a calendar window only while it is dropped down, so the handle is asked for
    // after the click.
    const win::WindowRef calendar = reinterpret_cast<HWND>(picker.send(DTM_GETMONTHCAL));
    EXPECT_TRUE(calendar.isVisible());
    EXPECT_EQ(calendar.font(), picker.font());
    EXPECT_TRUE(list.isEditing());
}

TEST_F(ListEditors, AColourGoesIntoItsOwnColumnAfterAReorder)
{
    list.setItemKind(0, 0, CellColor);
    list.setItemValue(0, 0, RGB(0, 0, 200));
    dragColumnBehind(0, 2);
    // The colour dialog is modal, so its answer has to be in place before the double click opens
    // it. Only red changes: RGB(0, 0, 200) becomes RGB(100, 0, 200).
    const DialogAnswer answer([](win::WindowRef dialog) {
        dialog.item(COLOR_RED).setText(L"100");
        dialog.sendCommand(IDOK);
    });
    doubleClick(list, at(0, 2));
    EXPECT_EQ(list.getCellValue(0, 0), RGB(100, 0, 200));
    // Data column 2 has the number of the clicked position; mixing up the two would put the colour
    // here.
    EXPECT_EQ(list.getCellValue(0, 2), 0);
    EXPECT_EQ(sent(NotifyValueChanged), Sent{});
}

// A plain edit control whose text becomes the cell's text. It keeps a pointer to its host, which
// it does not own, so that a test can end the edit from the editor's side.
class PlainEditor final : public CustomCellEditor {
public:
    explicit PlainEditor(HWND parent) : window(win::createControl(WC_EDITW, {.parent = parent, .style = WS_CHILD})) {}

    std::wstring getText(const CIObject&) const override { return window.text(); }
    HWND getWindow() const override { return window; }
    void bindObject(const CIObject&) override { window.setText(L""); }
    void setHost(CustomControlParent* parent) override { host = parent; }

    win::WindowRef window;
    CustomControlParent* host = nullptr;
};

TEST_F(ListEditors, ACustomEditorStoresItsTextAndHandsOverToTheNextCell)
{
    const auto custom = std::make_shared<PlainEditor>(host.window);
    list.addColumn({.width = ColumnWidth, .type = CellCustom, .editor = custom});
    const int row = list.addItem(L"a3");
    // The order becomes 0, 3, 1, 2, so the custom column is edited at position 1 but read back as
    // data column 3.
    dragColumnBehind(3, 0);

    edit(row, 1);
    ASSERT_TRUE(custom->window.hasFocus());
    typeText(L"bound");
    // The list has to fetch the text before it moves on to the previous position, where column 0
    // holds a3.
    custom->host->onEditorEnd({}, EditorEndReason::PreviousCell);
    EXPECT_EQ(list.getItemText(row, 3), L"bound");
    EXPECT_EQ(editor().text(), L"a3");

    // The editor's window goes with the list, which also gives up its share of the editor; the
    // local pointer is the last owner.
    list.destroy();
    EXPECT_FALSE(custom->window.exists());
    EXPECT_EQ(custom.use_count(), 1);
}

TEST(InPlaceEditors, ServeAnyParentWhichMayDestroyThemInTheNotification)
{
    TestHost host;
    auto editors = std::make_unique<InPlaceEditors>();
    std::vector<std::pair<UINT, std::wstring>> reports;
    // Takes down key and text, then destroys the edit while it is still sending. Once the
    // notification returns, the edit must not touch its own members.
    host.window.handler = [&](const win::Message& message) {
        if (message.id != WM_NOTIFY) return win::Declined;
        reports.emplace_back(message.record<ListNotify>().key, message.record<ListNotify>().text);
        editors.reset();
        return win::Handled;
    };
    ASSERT_TRUE(editors->edit.create(host.window, 0, 0, {0, 0, 100, 20}, ListCellFlag::UpperCase, L""));
    typeText(L"up");
    pressKey(VK_DOWN);
    EXPECT_EQ(reports, (decltype(reports){{VK_DOWN, L"UP"}}));
}

TEST(InPlaceEditors, LeakNoHandles)
{
    const TestHost host;
    const win::Rect rect(0, 0, 100, 20);
    const std::wstring choices[] = {L"a"};
    const auto openCombo = [&] {
        // The temporary dies at the end of the statement, so each run opens and closes one editor.
        EXPECT_TRUE(CListCombo().create(host.window, 0, 0, rect, ListCellFlag::EditableChoice, L"a", choices));
    };
    const auto openDate = [&] { EXPECT_TRUE(CListDate().create(host.window, 0, 0, rect, ListCellFlag::DateOnly, {})); };
    constexpr int Times = 50;
    EXPECT_EQ(leakedHandles(Times, openCombo), 0);
    EXPECT_EQ(leakedHandles(Times, openDate), 0);
}

} // namespace
