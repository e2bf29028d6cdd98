/*
 * Checks the columns of a data list: their default widths, how a stored arrangement is read and
 * written, and how mouse and menus change it. The stored state is the `ListSetting` of the list,
 * with names and widths in parallel and a negative width for a hidden column. The list reads it
 * when it is created and writes it when it is saved or destroyed, so tests prepare the setting
 * before `show` and look at it afterwards. Popup menus block the test while they are open, so
 * `MenuChoices` has to exist before the input that opens one.
 */
#include "tests/vu-ta/lists/DataListFixture.h"
#include "vu-ta/lists/DataListPainter.h"
#include "vu-ta/win/Gdi.h"

#include <climits>
#include <deque>

using namespace test;
using enum TaskColumn;

namespace {

/// Picks entries by their position, one from each popup menu that opens, and dismisses the menu after them.
class MenuChoices {
public:
    MenuChoices(std::initializer_list<int> positions) { m_positions = positions; }
    ~MenuChoices() { ::KillTimer(nullptr, m_timer); }

private:
    // An open menu runs its own message loop, which also dispatches this timer. That lets the test
    // operate a menu although the call that opened it has not returned yet.
    static void CALLBACK poll(HWND, UINT, UINT_PTR, DWORD)
    {
        const win::WindowRef menu = ::FindWindowW(L"#32768", nullptr);
        if (!menu.isVisible()) return;
        if (m_positions.empty()) return menu.post(WM_KEYDOWN, VK_ESCAPE);
        // A menu opened without a selection needs one Down to reach position 0, so position 1
        // takes two.
        for (int entry = 0; entry <= m_positions.front(); ++entry)
            menu.post(WM_KEYDOWN, VK_DOWN);
        menu.post(WM_KEYDOWN, VK_RETURN);
        m_positions.pop_front();
    }

    // Static because a timer procedure gets no context pointer. Two living instances would
    // therefore share their positions.
    static inline std::deque<int> m_positions;
    // Set before the constructor body stores the positions, which does no harm: the procedure runs
    // only when the thread dispatches messages.
    UINT_PTR m_timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &poll);
};

class DataListColumnsTest : public DataListFixture<TaskList> {
protected:
    std::wstring shown() const { return describeColumns(list.getColumns().visible()); }

    /// As `describeColumns` gives columns of the default width, which depends on the font.
    std::wstring unsized(std::initializer_list<TaskColumn> ids) const
    {
        std::vector<DataListColumn> columns;
        for (const TaskColumn id : ids)
            columns.push_back({id, std::max(50, DataListPainter::getLeastColumnWidth(list.getUi(), id))});
        return describeColumns(columns);
    }
};

TEST_F(DataListColumnsTest, DefaultWidthsCutNeitherTitlesNorDates)
{
    const CITask only = task(L"Only");
    show();
    for (const auto columns : {list.getColumns().visible(), list.getColumns().hidden()}) {
        for (const DataListColumn& column : columns) {
            // The room left for text is the width less one pixel and a gap on either side.
            const int space = column.width - 1 - 2 * list.getUi().getGap3();
            for (const std::wstring& text : {std::wstring(getColumnTitle(column.id)), getTaskCellText(only, column.id)})
                EXPECT_LE(win::textExtent(list.getUi().getFont(), text).cx, space) << text;
        }
    }
}

TEST_F(DataListColumnsTest, AStoredArrangementIsNotTrusted)
{
    ListSetting& setting = *getListSetting(L"ProjectTaskList");
    // Names and widths are paired by position. Work keeps its first width of 80, and "work" and
    // the second Work are dropped. Name is shown with 300 despite its negative width, while
    // INT_MIN hides Duration. Both extreme widths are cut to 32767. TaskId and Resource have no
    // stored width and get their defaults, and Progress, which is not stored, is added at the end.
    setting.columnNames = {L"Work", L"work", L"Name", L"Work", L"Duration", L"Cost", L"TaskId", L"Resource"};
    setting.columnWidths = {80, 10, -300, 11, INT_MIN, INT_MAX};
    show();
    EXPECT_EQ(shown(), L"Work:80 Name:300 Cost:32767 " + unsized({Identifier, Progress}));
    EXPECT_EQ(describeColumns(list.getColumns().hidden().first(2)), L"Duration:32767 " + unsized({Resource}));

    list.saveListSettings();
    EXPECT_EQ(setting.columnNames.size(), 14u);
    // Fourteen columns are saved and five of them are visible, which leaves nine with a negative
    // width.
    EXPECT_EQ(std::ranges::count_if(setting.columnWidths, [](int width) { return width < 0; }), 9);
}

TEST_F(DataListColumnsTest, ColumnsAreResizedMovedAndHiddenAndComeBackSo)
{
    show();
    // Grabs the right border of Work at 250 and drags it to 100, left of where the column begins
    // at 200. The width stops at 8 and does not become negative.
    drag(list, {250, 10}, {100, 10});
    EXPECT_EQ(shown(), L"Name:200 Work:8 " + unsized({Duration, Progress, Identifier}));
    // With Work now ending at 208, x = 230 lies in Duration, which is dropped on the last column
    // and becomes the last itself.
    drag(list, {230, 10}, {list.getColumns().totalWidth() - 18, 10});
    EXPECT_EQ(shown(), L"Name:200 Work:8 " + unsized({Progress, Identifier, Duration}));
    // Name cannot be moved away from the first place.
    drag(list, {100, 10}, {240, 10});
    EXPECT_EQ(list.getColumns()[0].id, Name);

    {
        // One click serves both choices because the menu opens again after a choice. The second
        // entry hides Work and the eleventh shows Resource. With no positions left, Escape closes
        // the menu.
        const MenuChoices workThenResource{1, 10};
        click(list, {100, 10}, MouseButton::Right);
    }
    const std::wstring arranged = L"Name:200 " + unsized({Progress, Identifier, Duration, Resource});
    EXPECT_EQ(shown(), arranged);

    // Destroying the list stores its columns, and a new list reads them back. Work keeps its width
    // of 8 even while hidden.
    list.destroy();
    TaskList next{getUiResources(), manager, model};
    ASSERT_TRUE(next.create(frame.window));
    EXPECT_EQ(describeColumns(next.getColumns().visible()), arranged);
    EXPECT_EQ(describeColumns(next.getColumns().hidden().last(1)), L"Work:8");
}

TEST_F(DataListColumnsTest, TheContextKeyOpensTheSortedChooserOrTheItemMenu)
{
    const CITask only = task(L"Only");
    show();
    list.setCurrentRow(NoRow);
    {
        // Without a current row the key opens the column menu, which blocks until something closes
        // it. With a row selected, the request goes to the frame, which merely records the
        // position.
        const MenuChoices dismiss({});
        pressKey(VK_APPS);
    }
    EXPECT_EQ(describeColumns(list.getColumns().hidden().first(3)), unsized({AllocationType, Cost, EndDate}));
    EXPECT_TRUE(frame.itemMenus.empty());

    select(only);
    pressKey(VK_APPS);
    EXPECT_EQ(frame.itemMenus, std::vector{list.toScreen(list.getRowRect(0).topLeft())});
}

TEST_F(DataListColumnsTest, ADoubleClickOnABorderFitsTheColumn)
{
    const std::wstring longest = L"A rather long identifier";
    task(L"First")->setIdentifier(L"1");
    task(L"Second")->setIdentifier(longest);
    show();
    const int fitted = win::textExtent(list.getUi().getFont(), longest).cx + list.rowHeight() / 2 + 12;
    // A list that has just appeared ignores double clicks.
    EXPECT_TRUE(pumpUntil([&] {
        doubleClick(list, {list.getColumns().totalWidth(), 10});
        return list.getColumns()[4].width == fitted;
    }));
    EXPECT_EQ(editedCell(), L"");
}

TEST_F(DataListColumnsTest, AListForExportLeavesTheStoredColumnsAlone)
{
    show({Cost});
    list.prepareForExport();
    list.autoSizeColumn(0);
    list.destroy();
    // A save would have written all columns. The setting still has the two widths that `show` put
    // there, so neither the new width nor the other columns were stored.
    EXPECT_EQ(getListSetting(L"ProjectTaskList")->columnWidths, (std::vector{200, 90}));
}

} // namespace
