#include "vu-ta/controls/list/ListRowLess.h"

#include <algorithm>
#include <compare>
#include <tuple>

namespace {

const ListCell& cellOrEmpty(const ListRow& row, size_t dataIndex)
{
    static const ListCell Empty;
    return dataIndex < row.cells.size() ? row.cells[dataIndex] : Empty;
}

auto fieldsOf(const SYSTEMTIME& time)
{
    return std::tie(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
}

std::weak_ordering compareCells(const ListRow& rowA, const ListRow& rowB, size_t dataIndex)
{
    const ListCell& a = cellOrEmpty(rowA, dataIndex);
    const ListCell& b = cellOrEmpty(rowB, dataIndex);
    const bool aIsDate = a.type == ListCellType::CellDate;
    const bool bIsDate = b.type == ListCellType::CellDate;
    if (aIsDate != bIsDate) return aIsDate ? std::weak_ordering::less : std::weak_ordering::greater;
    return aIsDate ? fieldsOf(a.date) <=> fieldsOf(b.date) : a.text <=> b.text;
}

std::weak_ordering compareRows(const ListRow& a, const ListRow& b, size_t sortedColumn)
{
    std::weak_ordering order = compareCells(a, b, sortedColumn);
    const size_t cellCount = std::max(a.cells.size(), b.cells.size());
    for (size_t i = 0; std::is_eq(order) && i < cellCount; ++i)
        order = compareCells(a, b, i);
    return order;
}

} // namespace

bool ListRowLess::operator()(const ListRow& a, const ListRow& b) const
{
    switch (m_order.sortState) {
    case SortState::Ascending: return std::is_lt(compareRows(a, b, m_order.sortedColumn));
    case SortState::Descending: return std::is_gt(compareRows(a, b, m_order.sortedColumn));
    case SortState::Unsorted: break;
    }
    return a.index < b.index;
}

SortOrder nextSortOrder(SortOrder order, int dataIndex)
{
    if (order.sortedColumn != dataIndex || order.sortState == SortState::Unsorted)
        return {dataIndex, SortState::Ascending};
    return {dataIndex, order.sortState == SortState::Ascending ? SortState::Descending : SortState::Unsorted};
}
