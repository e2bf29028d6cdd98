// The selected rows of a list, its current cell and the anchor of a range selection.
#pragma once

#include "vu-ta/controls/editors/CellPosition.h"

#include <set>

enum class SelectionMode {
    Replace,
    Range,    ///< From the anchor to the row, in place of the selection.
    Toggle,   ///< The row joins or leaves the selection.
    AddRange, ///< Like Toggle, but a row that joins brings the rows up to the anchor along.
    Single,   ///< Like Replace, but counts as a change also when the row was selected already.
};

/// The mode that the MK_SHIFT and MK_CONTROL bits of `keyFlags` ask for.
SelectionMode selectionModeOf(unsigned keyFlags, bool singleSelection);

/// The number that `row` has after a row was inserted in front of `inserted`.
constexpr int rowAfterInsertion(int row, int inserted)
{
    return row >= inserted ? row + 1 : row;
}

/// The number that `row` has after `deleted` was removed; NoIndex for that row itself.
constexpr int rowAfterDeletion(int row, int deleted)
{
    if (row == deleted) return NoIndex;
    return row > deleted ? row - 1 : row;
}

/// The number that `row` has after the row `from` became the row `to`.
constexpr int rowAfterMove(int row, int from, int to)
{
    return row == from ? to : rowAfterInsertion(rowAfterDeletion(row, from), to);
}

/// Callers pass valid rows only.
class ListSelection {
public:
    const std::set<int>& rows() const { return m_rows; }
    int count() const { return static_cast<int>(m_rows.size()); }
    bool contains(int row) const { return m_rows.contains(row); }

    /// The column is a display position.
    CellPosition current() const { return m_current; }
    void setCurrent(CellPosition cell) { m_current = cell; }
    void setAnchor(int row) { m_anchorRow = row; }
    /// The current row when it is selected, otherwise the first selected row, otherwise NoIndex.
    int leadingRow() const;

    /// False when no row joined the selection.
    bool select(CellPosition cell, SelectionMode mode);
    /// Selects `first` to `last` and nothing else, as the selection band does; the range may be empty.
    void selectBand(int first, int last);
    void selectAll(int rowCount) { add(0, rowCount - 1); }
    void deselectAll() { m_rows.clear(); }
    /// Also forgets the current cell and the anchor.
    void clear() { *this = {}; }

    /// Follows a change of the rows; `newNumber` answers NoIndex for a row that is gone.
    template <class Mapping>
    void renumber(Mapping newNumber)
    {
        std::set<int> rows;
        for (const int row : m_rows)
            rows.insert(rows.end(), newNumber(row));
        rows.erase(NoIndex);
        m_rows = std::move(rows);
        m_anchorRow = newNumber(m_anchorRow);
        m_current.row = newNumber(m_current.row);
        if (m_current.row == NoIndex) m_current = {};
    }

private:
    void add(int first, int last);

    std::set<int> m_rows;
    CellPosition m_current;
    int m_anchorRow = NoIndex;
};
