/*
 * Holds the rows of the grid and finds cells by position, id, neighbourhood or point. addRow
 * stamps each cell with its place and files ids from 0 up under positions rather than pointers,
 * which stay valid when the row vector grows. layOut has to run before the point queries, since
 * they read the rectangles and column pixels that it computes.
 */
#include "vu-ta/controls/grid/GridModel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

int GridModel::addRow(GridRow row)
{
    const int index = rowCount();
    for (int column = 0; GridCell & cell : row) {
        cell.row = index;
        cell.column = column++;
        if (cell.id >= 0) m_cellById[cell.id] = cell.position();
    }
    m_rows.push_back(std::move(row));
    return index;
}

void GridModel::clear()
{
    m_rows.clear();
    m_cellById.clear();
}

std::span<const GridCell> GridModel::cellsOf(int row) const
{
    if (row < 0 || row >= rowCount()) return {};
    return m_rows[row];
}

GridCell* GridModel::cellAt(CellPosition position)
{
    // Casting const away is allowed here, because this overload runs on a non-const model.
    return const_cast<GridCell*>(std::as_const(*this).cellAt(position));
}

const GridCell* GridModel::cellAt(CellPosition position) const
{
    const std::span<const GridCell> cells = cellsOf(position.row);
    return position.column >= 0 && position.column < std::ssize(cells) ? &cells[position.column] : nullptr;
}

GridCell* GridModel::findCell(int id)
{
    const auto found = m_cellById.find(id);
    return found == m_cellById.end() ? nullptr : cellAt(found->second);
}

std::optional<CellPosition> GridModel::cellAfter(CellPosition position) const
{
    if (!cellAt(position)) return std::nullopt;
    if (const GridCell* next = cellAt({position.row, position.column + 1})) return next->position();
    // Rows without cells are skipped, here and in cellBefore.
    for (int row = position.row + 1; row < rowCount(); ++row)
        if (!m_rows[row].empty()) return m_rows[row].front().position();
    return std::nullopt;
}

std::optional<CellPosition> GridModel::cellBefore(CellPosition position) const
{
    if (!cellAt(position)) return std::nullopt;
    if (position.column > 0) return CellPosition{position.row, position.column - 1};
    for (int row = position.row - 1; row >= 0; --row)
        if (!m_rows[row].empty()) return m_rows[row].back().position();
    return std::nullopt;
}

CellPosition GridModel::movedByRows(CellPosition position, int rows) const
{
    if (m_rows.empty()) return position;
    // Five rows down from row 1, column 3 in a grid of four rows gives row 3. If that row has two
    // cells, the column becomes 1. An empty row gives column 0, where cellAt finds nothing.
    const int row = std::clamp(position.row + rows, 0, rowCount() - 1);
    const int lastColumn = static_cast<int>(m_rows[row].size()) - 1;
    return {row, std::max(std::min(position.column, lastColumn), 0)};
}

void GridModel::layOut(std::span<const unsigned> columnEdges, int width, int rowHeight)
{
    m_rowHeight = std::max(rowHeight, 1);
    m_columnPixels.clear();
    for (const unsigned edge : columnEdges)
        m_columnPixels.push_back(static_cast<int>(width * edge / GridFullWidth));

    for (GridRow& row : m_rows) {
        int columnsInFront = 0;
        for (GridCell& cell : row) {
            // Neighbours overlap by one pixel and so share a grid line. With column edges at
            // pixels 150 and 500, the first cell runs from 0 to 150 and the second from 149 to
            // 500. A span below 1 counts as 1.
            const int left = columnsInFront == 0 ? 0 : pixelEdge(columnsInFront) - 1;
            const int top = cell.row * m_rowHeight;
            columnsInFront += std::max(cell.span, 1);
            cell.rect = {left, top, pixelEdge(columnsInFront), top + m_rowHeight + 1};
        }
    }
}

// Spans that add up to more columns than there are end at the last edge.
int GridModel::pixelEdge(int columnsInFront) const
{
    if (m_columnPixels.empty()) return 0;
    // columnsInFront must be at least 1, because 0 would wrap around in the subtraction; layOut
    // handles 0 itself.
    return m_columnPixels[std::min<size_t>(columnsInFront, m_columnPixels.size()) - 1];
}

const GridCell* GridModel::cellAtPoint(win::Point point) const
{
    // On the pixel that two neighbours share, the left cell is found.
    for (const GridCell& cell : cellsOf(rowAt(point.y)))
        if (cell.rect.contains(point)) return &cell;
    return nullptr;
}

int GridModel::dividerAt(win::Point point, int reach) const
{
    // A cell must start near the point, so an edge hidden under a wide cell cannot be dragged in
    // that row. With reach 3, an edge at pixel 150 and a cell that starts at 149, x from 147 to
    // 152 qualifies. The last edge is never a divider.
    const auto isNear = [&](int x) { return std::abs(x - point.x) <= reach; };
    const auto startsHere = [&](const GridCell& cell) { return cell.column > 0 && isNear(cell.rect.left); };
    if (std::ranges::none_of(cellsOf(rowAt(point.y)), startsHere)) return NoIndex;
    for (int edge = 0; edge + 1 < std::ssize(m_columnPixels); ++edge)
        if (isNear(m_columnPixels[edge])) return edge;
    return NoIndex;
}

unsigned draggedEdge(std::span<const unsigned> columnEdges, size_t divider, int x, int width)
{
    // A window without width keeps the edge and avoids a division by zero. Otherwise the edge
    // stays between its neighbours: with edges 300, 600 and 1000, divider 1 and width 500, x 400
    // gives 800, while x 100 gives 200, which is raised to 300.
    if (width <= 0) return columnEdges[divider];
    unsigned edge = std::clamp(x, 0, width) * GridFullWidth / width;
    if (divider > 0) edge = std::max(edge, columnEdges[divider - 1]);
    if (divider + 1 < columnEdges.size()) edge = std::min(edge, columnEdges[divider + 1]);
    return edge;
}
