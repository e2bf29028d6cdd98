// Where the columns and cells of the sprint board lie in its window, and where the keys lead from a cell.
#pragma once

#include "vu-ta/win/Geometry.h"

#include <optional>

/// The titled columns from left to right. Each of the last three is a status group of several cells.
enum class BoardColumn { Sprints, Stories, Finished, Running, Pending };

/// A snapshot. Cells go by their index in the `CellGrid`; points and rectangles are in client coordinates.
struct BoardLayout {
    int rows = 0;
    int columns = 1;
    int columnsPerGroup = 1;
    win::Size client;
    int headerHeight = 0;
    int rowHeight = 1;
    int scrollY = 0;

    int cellCount() const { return rows * columns; }
    int cellWidth() const { return client.cx / columns; }
    win::Rect getCellRect(int index) const;
    /// The title's part of the header.
    win::Rect getTitleRect(BoardColumn column) const;

    /// Also beyond the last row; the first row in view for a point in the header.
    int rowAtY(int y) const;
    /// NoRow in the header and outside the grid.
    int getIndexAt(win::Point point) const;
    /// Nothing in a window too narrow for its cells.
    std::optional<BoardColumn> getColumnAt(int x) const;

    /// The cell that a navigation key leads to from `current`, which may be NoRow. Nothing for any other key, and
    /// at the edge of the grid.
    std::optional<int> getIndexAfterKey(UINT key, bool control, int current) const;
};
