// The editable grid: a small form of labelled, typed cells in columns that share the window's width.
#pragma once

#include "vu-ta/controls/editors/ListNotify.h"
#include "vu-ta/controls/grid/GridCellLayout.h"
#include "vu-ta/controls/grid/GridModel.h"
#include "vu-ta/win/Handles.h"
#include "vu-ta/win/ScrollWindow.h"

#include <memory>
#include <vector>

class GridEditing;
class GridMouse;
class UiResources;

/// The window class of a grid in a dialog template. Constructing a grid object registers it.
inline constexpr wchar_t GridControlClassName[] = L"GridControl";

/// Starts editing the current cell.
inline const win::RegisteredMessage GridEditItemMessage{L"CGridControl::EditItem"};

/// Comes with NotifySelectionChanged (the cell may be null), NotifyDoubleClick (a result other than 0 keeps the
/// editor shut) and NotifyEditorCommit (a value was entered, or an action cell was activated).
struct GridNotify {
    NMHDR hdr{};
    GridCell* cell = nullptr; ///< Valid until the rows are cleared.

    static GridNotify& of(NMHDR& header) { return reinterpret_cast<GridNotify&>(header); }
};

/// The owner creates or subclasses the window, sets the column edges, adds rows and calls `updateLayout`. In a
/// notification it may refill the grid or destroy its window, but has to keep this object alive.
class CGridControl : public win::ScrollWindow {
public:
    /// With `useMessageFont` the grid writes in the font of dialogs instead of the appearance font.
    explicit CGridControl(const UiResources& ui, bool useMessageFont = false);
    ~CGridControl() override;

    [[nodiscard]] bool create(const win::CreateParams& params);
    [[nodiscard]] bool subclassWindow(HWND control);

    /// The right edges of the columns, ascending, in thousandths of the width. The user may drag them.
    const std::vector<unsigned>& columnEdges() const { return m_columnEdges; }
    void setColumnEdges(std::vector<unsigned> edges) { m_columnEdges = std::move(edges); }
    bool allowsColumnResize() const { return m_allowColumnResize; }
    void setAllowColumnResize(bool allow) { m_allowColumnResize = allow; }
    /// The line height of the grid's font, unless the owner sets a height other than 0.
    int rowHeight() const;
    void setRowHeight(int height) { m_rowHeight = height; }

    const GridModel& model() const { return m_model; }
    /// Returns the index of the row.
    int addRow(GridRow row) { return m_model.addRow(std::move(row)); }
    void clearRows();
    /// Replaces all rows and lays them out. The current position, the scroll position and an open editor stay.
    void setRows(std::vector<GridRow> rows);
    /// Lays out and repaints; due after every change of the rows, the edges or the row height.
    void updateLayout();

    /// Null when there is no such cell. Of several cells with one id, the last added is found.
    GridCell* findCell(int id) { return m_model.findCell(id); }
    GridCell* cellAt(CellPosition position) { return m_model.cellAt(position); }
    GridCellLayout layoutOf(const GridCell& cell) const;
    void invalidateCell(const GridCell& cell) const { invalidate(cell.rect.moved(-scrollOffset()), false); }

    CellPosition currentCell() const { return m_current; }
    void setCurrentCell(int row, int column, bool notify);
    void scrollIntoView(int row);
    // These notify the owner of every cell that they pass, and return false when they find none.
    bool selectNextCell();
    bool selectPreviousCell();
    bool moveToEditableCell(bool forward);
    bool isCurrentCellEditable() const;

    /// With `openDropDown` a choice cell shows its list and a check box is toggled.
    void beginEdit(int row, int column, bool openDropDown = true);
    /// An open editor commits its value.
    void closeEditors();

    LRESULT notifyOwner(UINT code, GridCell* cell) const;

protected:
    win::Result onMessage(const win::Message& message) override;

private:
    HFONT gridFont() const;
    void paint(HDC dc, const win::Rect& area) const;
    win::Result onKeyDown(UINT key);
    win::Result onSystemKeyDown(UINT key);
    void onTab();
    void onNavigationKey(UINT key);
    bool moveTo(std::optional<CellPosition> position);
    void invalidateCurrentCell() const;

    const UiResources& m_ui;
    win::UniqueFont m_ownFont;
    GridModel m_model;
    std::vector<unsigned> m_columnEdges{GridFullWidth};
    int m_pageHeight = 0; ///< Stays 0 until the rows have once been too many for the window.
    bool m_allowColumnResize = true;
    int m_rowHeight = 0;
    CellPosition m_current;
    std::unique_ptr<GridEditing> m_editing;
    std::unique_ptr<GridMouse> m_mouse;
};
