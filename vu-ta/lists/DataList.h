// The editable tree list behind the task list and the resource list. It keeps no rows: all it shows is read from the
// view model when it paints.
#pragma once

#include "vu-ta/controls/editors/CustomControlParent.h"
#include "vu-ta/lists/CellEditing.h"
#include "vu-ta/lists/ColumnDragHandler.h"
#include "vu-ta/lists/DataListColumns.h"
#include "vu-ta/lists/RowView.h"
#include "vu-ta/lists/TaskCells.h"
#include "vu-ta/lists/drag/ListDragHandler.h"

#include <span>
#include <string>
#include <string_view>

class CachedTask;

/// Posted to a data list: edit the current cell. With bit 0 of wParam set, a check box is toggled.
inline const win::RegisteredMessage EditItemMessage{L"CDataList::EditItem"};

class CDataList : public RowView, public CustomControlParent {
public:
    ~CDataList() override;

    // Columns

    /// From and to the view layout in force. The list does both itself when its window comes and goes.
    void loadListSettings();
    void saveListSettings() const;

    const DataListColumns& getColumns() const { return m_columns; }
    void setColumnWidth(int column, int width);
    void moveColumn(int from, int to);
    /// Fits the column to the texts of all rows.
    void autoSizeColumn(int column);
    /// Offers the columns again after each choice, until the menu is dismissed. Nothing below the header.
    void showColumnChooser(win::Point point);
    void showSortedColumnChooser(win::Point point);

    // Geometry

    /// Inside the grid lines.
    win::Rect getCellRect(int row, int column) const;
    /// Both give NoColumn for none.
    int columnAtX(int x) const { return m_columns.columnAt(x + scrollOffset().x); }
    int hitColumnBorder(win::Point point) const;
    win::Rect getExpandButtonRect(int row) const;

    // The current cell

    /// May name no column, and then there is no current cell.
    int getCurrentColumn() const { return m_currentColumn; }
    void setCurrentColumn(int column);
    /// Without a current row they start from the first and from the last.
    void selectNext();
    void selectPrevious();
    /// With `editing`, on to a cell that can be edited; they return whether there was one. Neither wraps around.
    bool nextCell(bool editing) { return stepCell(1, editing); }
    bool previousCell(bool editing) { return stepCell(-1, editing); }

    /// A click in a row that has been made current. The left button alone works expand buttons and, with
    /// `mayToggle`, check boxes.
    void onCellClick(win::Point point, bool leftButton, bool mayToggle = true);
    void onContextClick(win::Point point) final;

    // Editing

    /// Opens the editor of the current cell, or of that column in the current row. `toggle` lets it toggle a check box.
    void beginCellEdit(bool toggle, int column = NoColumn);
    /// Closes an open editor, which stores its value.
    void hideActiveEditor() { m_editing.finish(); }
    /// Null while no cell is being edited.
    win::WindowRef getActiveEditor();
    /// Closes the open editor as the key for that reason would. The value is the editor's own.
    void onEditorEnd(const std::wstring& text, EditorEndReason reason) final;

    // What a cell holds. `task` is the node's, and serves all the cells of a row.

    std::wstring getCellText(const RowNode& node, const CachedTask& task, TaskColumn column) const;
    virtual CellEditorKind getCellEditorKind(const RowNode& node, const CachedTask& task, TaskColumn column) const = 0;
    virtual int getIndentLevel(const RowNode& node) const = 0;

    /// For a list that only makes a picture: nothing looks read-only, and its columns are never stored.
    void prepareForExport() { m_isForExport = true; }
    bool respectsWritability() const { return !m_isForExport; }
    /// Brings a hidden list up to date.
    void refresh();

    void onListChanged(eViewUpdate changes, const IdSet& changedObjects) override;

protected:
    /// The name and the table are constants. Widths are given at 96 DPI, and grow where the font needs more.
    CDataList(const UiResources& ui, DatabaseManager& manager, DataModel& model, RowSide side,
              std::wstring_view settingName, std::span<const DataListColumn> defaultColumns);

    win::Result onMessage(const win::Message& message) override;

    /// The Insert key; the parent is the current task with Ctrl+Shift, else empty.
    virtual void insertItem(const CITask& parent) = 0;
    virtual void deleteCurrentItem() = 0;
    virtual void showItemMenu(win::Point screen) = 0;

private:
    void paint(HDC dc, const win::Rect& area) final;
    void updateLayout() final;
    std::wstring getTooltipText(win::Point point) final;
    void onScrolled(win::Point previousOffset) final;

    void onColumnsChanged();
    void ensureColumnVisible(int column);
    CellEditorKind getEditorKindAt(int row, int column) const;
    bool stepCell(int direction, bool editing);
    void keepEditorInPlace();

    bool hitExpandButton(int row, int x, bool generous) const;
    void onDoubleClick(win::Point point);
    win::Result onMouseWheel(const win::Message& message);

    // In DataListKeys.cpp
    win::Result onKeyDown(const win::Message& message);
    void onContextKey();
    void adoptCurrentObject();
    void turnPage(int direction);
    void scrollAndSelect(int scrollCode, int row);
    void walkTree(int row, bool expand);
    void setSubtreeExpanded(int row, bool expanded);

    std::wstring_view m_settingName;
    std::span<const DataListColumn> m_defaultColumns;
    DataListColumns m_columns;
    int m_currentColumn = 0;
    bool m_isForExport = false;
    DWORD m_createdTick = ::GetTickCount();
    CellEditing m_editing{*this};
    ColumnDragHandler m_columnDrag{*this};
    ListDragHandler m_gestures{*this};
};
