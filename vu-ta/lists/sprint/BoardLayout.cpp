/*
 * Converts between cell indexes, pixels and titles, using nothing but the snapshot's own numbers.
 * Cells are counted row by row, so index = row * columns + column.
 */
#include "vu-ta/lists/sprint/BoardLayout.h"

#include "vu-ta/document/viewmodel/CellGrid.h"

#include <algorithm>

win::Rect BoardLayout::getCellRect(int index) const
{
    // With 5 columns of 100, rows of 60, a header of 30 and no scrolling, cell 7 is in column 2 of
    // row 1, at (200, 90).
    const win::Point corner(index % columns * cellWidth(), headerHeight + index / columns * rowHeight - scrollY);
    return {corner, {cellWidth(), rowHeight}};
}

win::Rect BoardLayout::getTitleRect(BoardColumn column) const
{
    const auto leftOf = [this](int title) {
        // Each group to the left counts `columnsPerGroup` cells instead of one. If the groups
        // start at title 2 and have 3 cells each, title 3 begins at cell 3 - 1 + 3 = 5.
        const int groupsBefore = std::max(title - CellGrid::FirstTaskColumn, 0);
        return (title - groupsBefore + groupsBefore * columnsPerGroup) * cellWidth();
    };
    const int title = static_cast<int>(column);
    return {leftOf(title), 0, leftOf(title + 1), headerHeight};
}

int BoardLayout::rowAtY(int y) const
{
    return (std::max(y - headerHeight, 0) + scrollY) / rowHeight;
}

int BoardLayout::getIndexAt(win::Point point) const
{
    // The width test also rejects the strip that the rounded-down cell width leaves at the right,
    // and every point when that width is 0, which keeps the division below from failing.
    if (point.y < headerHeight || point.x < 0 || point.x >= columns * cellWidth()) return NoRow;
    const int row = rowAtY(point.y);
    return row < rows ? row * columns + point.x / cellWidth() : NoRow;
}

std::optional<BoardColumn> BoardLayout::getColumnAt(int x) const
{
    using enum BoardColumn;
    if (cellWidth() == 0) return std::nullopt;
    for (const BoardColumn column : {Sprints, Stories, Finished, Running}) {
        if (x < getTitleRect(column).right) return column;
    }
    return Pending;
}

std::optional<int> BoardLayout::getIndexAfterKey(UINT key, bool control, int current) const
{
    const int page = columns * (client.cy / rowHeight);
    // Paging stops in the first or last row but keeps the column: with 8 columns, 4 rows and a
    // page of 16, cell 19 goes up to 3 and down to 27.
    const int inFirstRow = (current + columns) % columns;
    int index = NoRow;
    switch (key) {
    case VK_LEFT: index = current - 1; break;
    case VK_RIGHT: index = current + 1; break;
    case VK_UP: index = current - columns; break;
    case VK_DOWN: index = current + columns; break;
    case VK_PRIOR: index = std::max(current - page, inFirstRow); break;
    case VK_NEXT: index = std::min(current + page, inFirstRow + cellCount() - columns); break;
    case VK_HOME: index = control ? 0 : NoRow; break;
    case VK_END: index = control ? cellCount() - 1 : NoRow; break;
    }
    if (index < 0 || index >= cellCount()) return std::nullopt;
    return index;
}
