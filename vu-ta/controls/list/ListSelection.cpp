#include "vu-ta/controls/list/ListSelection.h"

#include <windows.h>

#include <algorithm>

SelectionMode selectionModeOf(unsigned keyFlags, bool singleSelection)
{
    const bool control = (keyFlags & MK_CONTROL) != 0;
    const bool shift = (keyFlags & MK_SHIFT) != 0;
    if (singleSelection) return control ? SelectionMode::Single : SelectionMode::Replace;
    if (control) return shift ? SelectionMode::AddRange : SelectionMode::Toggle;
    return shift ? SelectionMode::Range : SelectionMode::Replace;
}

int ListSelection::leadingRow() const
{
    if (contains(m_current.row)) return m_current.row;
    return m_rows.empty() ? NoIndex : *m_rows.begin();
}

bool ListSelection::select(CellPosition cell, SelectionMode mode)
{
    const bool toggles = mode == SelectionMode::Toggle || mode == SelectionMode::AddRange;
    const bool ranges = mode == SelectionMode::Range || mode == SelectionMode::AddRange;

    bool joins = true;
    if (toggles)
        joins = m_rows.erase(cell.row) == 0;
    else if (mode != SelectionMode::Single && count() == 1 && contains(cell.row))
        joins = false;
    else
        m_rows.clear();

    if (!joins || !ranges || m_anchorRow == NoIndex) m_anchorRow = cell.row;
    if (joins) add(std::min(m_anchorRow, cell.row), std::max(m_anchorRow, cell.row));
    m_current = {cell.row, count() < 2 ? cell.column : NoIndex};
    return joins;
}

void ListSelection::selectBand(int first, int last)
{
    m_rows.clear();
    add(first, last);
    m_anchorRow = m_rows.empty() ? NoIndex : first;
    if (!m_rows.empty()) m_current = {last, NoIndex};
}

void ListSelection::add(int first, int last)
{
    for (int row = first; row <= last; ++row)
        m_rows.insert(m_rows.end(), row);
}
