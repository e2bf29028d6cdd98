// A data list that fills the main window of an open project.
#pragma once

#include "tests/support/OpenProject.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/lists/ResourceList.h"
#include "vu-ta/lists/TaskList.h"

#include <gtest/gtest.h>

namespace test {

// The list object exists from the start, but it has a window only after `show`. Tests create their
// resources and tasks first, then call `show`, and only then send input or ask for cells.
template <class List>
class DataListFixture : public testing::Test, public OpenProject {
protected:
    /// Opens the plan, fully expanded, with these columns shown in addition to the usual ones.
    void show(std::initializer_list<TaskColumn> more = {}, win::Size size = {800, 400})
    {
        open();
        model.expandAll();
        model.smartUpdate();

        // The setting has to be filled before the window is created, because the list takes its
        // columns from it then. With Cost as the extra column it reads Name:200 and Cost:90.
        // Without extra columns it stays as it is.
        ListSetting& setting = *getListSetting(std::is_same_v<List, TaskList> ? L"ProjectTaskList" : L"ResourceList");
        if (more.size() > 0) {
            setting.columnNames = {L"Name"};
            for (const TaskColumn column : more)
                setting.columnNames.emplace_back(getColumnTitle(column));
            setting.columnWidths.assign(setting.columnNames.size(), 90);
            setting.columnWidths[0] = 200;
        }
        ASSERT_TRUE(list.create(frame.window, {win::Point(), size}));
        list.setFocus();
        pump();
    }

    int rowOf(const CIObject& object) const { return list.getRows().indexOfObject(object); }
    win::Rect cellOf(const CIObject& object, TaskColumn column) const
    {
        return list.getCellRect(rowOf(object), list.getColumns().indexOf(column));
    }
    void clickCell(const CIObject& object, TaskColumn column) { click(list, cellOf(object, column).center()); }

    void startEditing(const CIObject& object, TaskColumn column)
    {
        // The click makes the cell current and F2 opens its editor. Where the cell cannot be
        // edited, no editor appears and `editedCell` stays empty.
        clickCell(object, column);
        pressKey(VK_F2);
    }

    /// As in "Design/Work", or empty without an editor.
    std::wstring editedCell()
    {
        const win::WindowRef editor = list.getActiveEditor();
        // An editor counts only while it holds the keyboard focus.
        if (!editor.containsWindow(::GetFocus())) return {};
        // The name of the cell is found from a point just inside the editor on the screen, not
        // from what the list believes it is editing. An editor left behind over the wrong row or
        // column therefore gives the wrong name.
        const win::Point inside = editor.bounds().topLeft() + win::Point(5, 5);
        return getNameText(list.getRows().getObjectAt(list.rowAtY(inside.y))) + L"/" +
               std::wstring(getColumnTitle(list.getColumns()[list.columnAtX(inside.x)].id));
    }

    std::wstring currentName() const { return getNameText(list.getRows().getCurrentObject()); }
    COLORREF colorOf(UiColor color) const { return list.getUi().getColor(color); }

    List list{getUiResources(), manager, model};
};

/// As in "Name:200 Work:50".
inline std::wstring describeColumns(std::span<const DataListColumn> columns)
{
    std::wstring text;
    for (const DataListColumn& column : columns)
        text += (text.empty() ? L"" : L" ") + std::wstring(getColumnTitle(column.id)) + L":" +
                std::to_wstring(column.width);
    return text;
}

} // namespace test
