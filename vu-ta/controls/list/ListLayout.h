// The geometry of a list at one moment: where its cells are, what lies under a point and how far it can scroll.
#pragma once

#include "vu-ta/controls/editors/CellPosition.h"
#include "vu-ta/win/Geometry.h"

#include <optional>

class ListModel;

/// The range and page of a scroll bar, in pixels. The maximum is 0 when everything fits.
struct ListScrollRange {
    int maximum = 0;
    int page = 0;

    int lastPosition() const { return maximum > 0 ? maximum - page + 1 : 0; }
};

struct HeaderHit {
    int column = NoIndex;
    bool onDivider = false; ///< The point is at the column's right edge.
};

/// Rectangles and points are in client coordinates and columns are display positions. The header is one row high.
class ListLayout {
public:
    ListLayout(const ListModel& model, win::Size client, int rowHeight, win::Point scroll);

    win::Size client() const { return m_client; }
    int rowHeight() const { return m_rowHeight; }
    /// The vertical position counts pixels, but the list only ever shows whole rows at its top.
    win::Point scroll() const { return m_scroll; }
    /// What turns a client point into a point that stays with the content.
    win::Point contentOffset() const { return {m_scroll.x, firstVisibleRow() * m_rowHeight}; }

    int headerBottom() const;
    win::Rect headerArea() const { return {0, 0, m_client.cx, headerBottom()}; }
    win::Rect rowsArea() const { return {0, headerBottom(), m_client.cx, m_client.cy}; }
    int firstVisibleRow() const { return m_scroll.y / m_rowHeight; }
    /// At least 1; `partial` counts a row that is cut off at the bottom.
    int getVisibleRowCount(bool partial) const;
    int getContentHeight() const;
    /// The right edge of the last column, not scrolled.
    int getColumnsWidth() const;

    int rowTop(int row) const { return headerBottom() + (row - firstVisibleRow()) * m_rowHeight; }
    std::optional<win::Rect> getHeaderRect(int column) const;
    /// The whole row for the column NoIndex. Nothing for a row that is not fully visible, unless `partial` is set.
    std::optional<win::Rect> getItemRect(CellPosition cell, bool partial = false) const;
    bool isCellVisible(CellPosition cell, bool partial) const;

    /// The row at this height even when it lies beyond the last one; NoIndex above the rows.
    int rowAt(int y) const;
    /// NoIndex when x is outside the columns or exactly on a border.
    int columnAt(int x) const;
    std::optional<CellPosition> hitTestCell(win::Point point) const;
    std::optional<HeaderHit> hitTestHeader(win::Point point) const;
    /// The gap between columns that the dragged column would land in, or NoIndex when it would not move.
    int dropPositionAt(win::Point point, int draggedColumn) const;

    ListScrollRange verticalRange() const;
    ListScrollRange horizontalRange() const;
    /// The nearest scroll position at which the cell is fully visible.
    win::Point scrollToShow(CellPosition cell) const;

private:
    bool tracksColumn(CellPosition cell) const;
    int dividerColumn(int column, bool rightOfLine) const;

    const ListModel& m_model;
    win::Size m_client;
    int m_rowHeight;
    win::Point m_scroll;
};

/// The part of a cell or a header cell that its image and text share.
win::Rect cellContentRect(win::Rect cell, int column);

/// The space between a cell's image and its text.
constexpr int CellImageGap = 4;
