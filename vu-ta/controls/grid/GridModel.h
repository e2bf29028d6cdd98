// The rows of a grid, apart from its window: finding cells, laying them out and stepping between them.
#pragma once

#include "vu-ta/controls/grid/GridCell.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

/// Column edges are given in this many parts of the grid's width.
constexpr unsigned GridFullWidth = 1000;
/// How far from a divider the pointer takes it, at 96 DPI.
constexpr int GridDividerReach = 4;

/// Points are in content coordinates. A pointer to a cell stays valid until the rows are cleared.
class GridModel {
public:
    int addRow(GridRow row);
    void clear();

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    /// Empty for an invalid row.
    std::span<const GridCell> cellsOf(int row) const;
    GridCell* cellAt(CellPosition position);
    const GridCell* cellAt(CellPosition position) const;
    GridCell* findCell(int id);

    // The neighbours in reading order; nothing at either end and for a position that holds no cell.
    std::optional<CellPosition> cellAfter(CellPosition position) const;
    std::optional<CellPosition> cellBefore(CellPosition position) const;
    /// The position `rows` further down (up when negative), held inside the grid and inside the row it reaches.
    CellPosition movedByRows(CellPosition position, int rows) const;

    /// Sets the rectangle of every cell. Neighbours overlap by a pixel, so that their frames share a line.
    void layOut(std::span<const unsigned> columnEdges, int width, int rowHeight);
    int rowAt(int y) const { return y < 0 ? NoIndex : y / m_rowHeight; }
    const GridCell* cellAtPoint(win::Point point) const;
    /// The index of the column edge that separates two cells within `reach` of this point, or NoIndex.
    int dividerAt(win::Point point, int reach = GridDividerReach) const;

private:
    int pixelEdge(int columnsInFront) const;

    std::vector<GridRow> m_rows;
    std::map<int, CellPosition> m_cellById;
    std::vector<int> m_columnPixels;
    int m_rowHeight = 1;
};

/// Where the edge `divider` lands when it is dragged to x: between its neighbours, and where it was at width 0.
unsigned draggedEdge(std::span<const unsigned> columnEdges, size_t divider, int x, int width);
