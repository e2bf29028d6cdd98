// Everything a list holds, apart from its window: settings, columns, rows, selection and sort order.
#pragma once

#include "vu-ta/controls/list/ListColumnSet.h"
#include "vu-ta/controls/list/ListSelection.h"
#include "vu-ta/controls/list/ListTypes.h"

#include <optional>

/// Rows are addressed by number and cells by data index. What does not exist reads as null or empty.
class ListModel {
public:
    ListSettings& settings() { return m_settings; }
    const ListSettings& settings() const { return m_settings; }
    ListColumnSet& columns() { return m_columns; }
    const ListColumnSet& columns() const { return m_columns; }
    ListSelection& selection() { return m_selection; }
    const ListSelection& selection() const { return m_selection; }

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
    ListRow* row(int row) { return hasRow(row) ? &m_rows[row] : nullptr; }
    const ListRow* row(int row) const { return hasRow(row) ? &m_rows[row] : nullptr; }

    // The selection follows its rows through these changes. They fail for an invalid row.
    [[nodiscard]] bool insertRow(ListRow item, int before);
    [[nodiscard]] bool deleteRow(int row);
    [[nodiscard]] bool moveRow(int from, int to);
    void deleteAllRows();

    SortOrder sortOrder() const { return m_sortOrder; }
    /// Clears the selection.
    void sort(SortOrder order);

    ListCell* cell(int row, int dataIndex);
    const ListCell* cell(int row, int dataIndex) const;
    const std::wstring& cellText(int row, int dataIndex) const;
    // The cell's own value, or the column's when the cell leaves it open.
    ListCellType cellType(int row, int dataIndex) const;
    ListCellFlag cellFlags(int row, int dataIndex) const;
    const std::vector<std::wstring>& cellChoices(int row, int dataIndex) const;

    /// The text that the cell shows: a date cell formats its date; check boxes and progress bars have none.
    std::wstring displayText(int row, int dataIndex) const;
    bool isActiveLink(int row, int dataIndex) const;
    /// Steps a check or tri-state cell to its next state; false for any other cell and for a read-only one.
    bool toggleCell(int row, int dataIndex);

    /// The cell that the keyboard acts on; it has a column only with `cellFocus`.
    CellPosition leadingCell() const;
    // The neighbours of a cell (at its display position) in reading order.
    std::optional<CellPosition> cellAfter(CellPosition cell) const;
    std::optional<CellPosition> cellBefore(CellPosition cell) const;

private:
    const ListColumn& columnOf(int dataIndex) const;

    ListSettings m_settings;
    ListColumnSet m_columns;
    std::vector<ListRow> m_rows;
    ListSelection m_selection;
    SortOrder m_sortOrder;
};
