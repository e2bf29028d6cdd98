/*
 * Keeps columns in display order, while each holds the data index it got when added. Moves reorder
 * the vector and leave those indexes alone, so cells and stored widths stay attached to their
 * column. add numbers the columns from 0 without gaps, which widthsByDataIndex relies on when it
 * uses them as subscripts.
 */
#include "vu-ta/controls/list/ListColumnSet.h"

#include <algorithm>

void ListColumnSet::add(ListColumn column)
{
    column.dataIndex = count();
    if (hasAny(column.flags, ListCellFlag::EditableChoice))
        column.flags = without(column.flags, ListCellFlag::DateOnly | ListCellFlag::TimeOnly | ListCellFlag::ShowNone);
    m_columns.push_back(std::move(column));
}

bool ListColumnSet::setWidth(int position, int width)
{
    if (!at(position)) return false;
    // Widths come back from the configuration file, and their sum has to stay a coordinate.
    constexpr int MaxWidth = 0x7FFF;
    if (!m_columns[position].fixedWidth) m_columns[position].width = std::clamp(width, 0, MaxWidth);
    return true;
}

void ListColumnSet::move(int position, int dropPosition)
{
    if (!at(position) || dropPosition < 0 || dropPosition > count()) return;
    const auto column = m_columns.begin() + position;
    const auto gap = m_columns.begin() + dropPosition;
    // With A B C D, moving 0 to gap 3 gives B C A D and moving 3 to gap 1 gives A D B C; the gaps
    // on either side of the column change nothing.
    if (column < gap)
        std::rotate(column, column + 1, gap);
    else
        std::rotate(gap, column, column + 1);
}

const ListColumn* ListColumnSet::at(int position) const
{
    return position >= 0 && position < count() ? &m_columns[position] : nullptr;
}

int ListColumnSet::dataIndexAt(int position) const
{
    const ListColumn* column = at(position);
    return column ? column->dataIndex : 0;
}

int ListColumnSet::find(int dataIndex) const
{
    const auto found = std::ranges::find(m_columns, dataIndex, &ListColumn::dataIndex);
    return found == m_columns.end() ? NoIndex : static_cast<int>(found - m_columns.begin());
}

int ListColumnSet::leftOf(int position) const
{
    int left = 0;
    // A position past the end counts all columns, a negative one none.
    for (int i = 0; i < std::min(position, count()); ++i)
        left += m_columns[i].width;
    return left;
}

std::vector<int> ListColumnSet::widthsByDataIndex() const
{
    std::vector<int> widths(m_columns.size());
    for (const ListColumn& column : m_columns)
        widths[column.dataIndex] = column.width;
    return widths;
}

std::vector<int> chooseColumnWidths(std::vector<int> stored, std::span<const int> defaults)
{
    std::vector<int> fallback(defaults.begin(), std::ranges::find_if(defaults, [](int width) { return width < 0; }));
    const bool allZero = std::ranges::all_of(stored, [](int width) { return width == 0; });
    // Stored widths of another count are dropped, and so are all zeros, which would hide every
    // column. Defaults of 100, 50, -1 stand for two columns.
    return stored.size() != fallback.size() || allZero ? fallback : stored;
}
