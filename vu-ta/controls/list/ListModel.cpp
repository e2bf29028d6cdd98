#include "vu-ta/controls/list/ListModel.h"

#include "basekit/Calendar.h"
#include "basekit/Text.h"
#include "vu-ta/controls/list/ListRowLess.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

/// Calls GetDateFormat or GetTimeFormat with the user's settings; empty for a value they refuse.
std::wstring formatForUser(decltype(&::GetDateFormatW) format, DWORD flags, const SYSTEMTIME& time)
{
    std::array<wchar_t, 128> text{};
    if (!format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text.data(), static_cast<int>(text.size()))) return {};
    return text.data();
}

std::wstring dateText(const SYSTEMTIME& date, ListCellFlag flags)
{
    if (hasAny(flags, ListCellFlag::DateOnly)) return Calendar::getString(date, true);
    std::wstring time = formatForUser(&::GetTimeFormatW, 0, date);
    if (hasAny(flags, ListCellFlag::TimeOnly)) return time;
    return (date.wYear == 0 ? std::wstring() : formatForUser(&::GetDateFormatW, DATE_SHORTDATE, date)) + L' ' + time;
}

} // namespace

bool ListModel::insertRow(ListRow item, int before)
{
    if (before < 0 || before > rowCount()) return false;
    if (before < rowCount()) m_selection.renumber([&](int row) { return rowAfterInsertion(row, before); });
    item.index = rowCount();
    m_rows.insert(m_rows.begin() + before, std::move(item));
    return true;
}

bool ListModel::deleteRow(int row)
{
    if (!hasRow(row)) return false;
    const int deletedIndex = m_rows[row].index;
    m_rows.erase(m_rows.begin() + row);
    for (ListRow& item : m_rows)
        item.index = rowAfterDeletion(item.index, deletedIndex);
    m_selection.renumber([&](int other) { return rowAfterDeletion(other, row); });
    return true;
}

bool ListModel::moveRow(int from, int to)
{
    if (!hasRow(from) || !hasRow(to) || from == to) return false;
    ListRow item = std::move(m_rows[from]);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, std::move(item));
    m_selection.renumber([&](int row) { return rowAfterMove(row, from, to); });
    return true;
}

void ListModel::deleteAllRows()
{
    m_rows.clear();
    m_selection.clear();
}

void ListModel::sort(SortOrder order)
{
    m_sortOrder = order;
    std::ranges::sort(m_rows, ListRowLess(order));
    m_selection.clear();
}

ListCell* ListModel::cell(int row, int dataIndex)
{
    return const_cast<ListCell*>(std::as_const(*this).cell(row, dataIndex));
}

const ListCell* ListModel::cell(int row, int dataIndex) const
{
    if (!hasRow(row) || dataIndex < 0 || dataIndex >= std::ssize(m_rows[row].cells)) return nullptr;
    return &m_rows[row].cells[dataIndex];
}

const std::wstring& ListModel::cellText(int row, int dataIndex) const
{
    static const std::wstring Empty;
    const ListCell* found = cell(row, dataIndex);
    return found ? found->text : Empty;
}

const ListColumn& ListModel::columnOf(int dataIndex) const
{
    static const ListColumn Missing;
    const ListColumn* column = m_columns.at(m_columns.find(dataIndex));
    return column ? *column : Missing;
}

ListCellType ListModel::cellType(int row, int dataIndex) const
{
    const ListCell* found = cell(row, dataIndex);
    if (!found) return ListCellType::CellDefault;
    return found->type == ListCellType::CellDefault ? columnOf(dataIndex).type : found->type;
}

ListCellFlag ListModel::cellFlags(int row, int dataIndex) const
{
    const ListCell* found = cell(row, dataIndex);
    if (!found) return ListCellFlag::Inherit;
    return found->flags == ListCellFlag::Inherit ? columnOf(dataIndex).flags : found->flags;
}

const std::vector<std::wstring>& ListModel::cellChoices(int row, int dataIndex) const
{
    const ListCell* found = cell(row, dataIndex);
    if (!found) return columnOf(NoIndex).choices;
    return found->choices.empty() ? columnOf(dataIndex).choices : found->choices;
}

std::wstring ListModel::displayText(int row, int dataIndex) const
{
    switch (cellType(row, dataIndex)) {
    case ListCellType::CellDate: return dateText(cell(row, dataIndex)->date, cellFlags(row, dataIndex));
    case ListCellType::CellCheck:
    case ListCellType::CellTriState:
    case ListCellType::CellProgress: return {};
    default: return cellText(row, dataIndex);
    }
}

bool ListModel::isActiveLink(int row, int dataIndex) const
{
    return cellType(row, dataIndex) == ListCellType::CellLink &&
           !hasAny(cellFlags(row, dataIndex), ListCellFlag::ReadOnly);
}

bool ListModel::toggleCell(int row, int dataIndex)
{
    const ListCellType type = cellType(row, dataIndex);
    if (type != ListCellType::CellCheck && type != ListCellType::CellTriState) return false;
    if (hasAny(cellFlags(row, dataIndex), ListCellFlag::ReadOnly)) return false;

    std::wstring& text = cell(row, dataIndex)->text;
    const int state = leadingInt(text);
    if (type == ListCellType::CellCheck)
        text = state > 0 ? L"0" : L"1";
    else
        text = std::to_wstring(state > 0 ? -1 : std::max(state, -1) + 1);
    return true;
}

CellPosition ListModel::leadingCell() const
{
    const int row = m_selection.leadingRow();
    return {row, m_settings.cellFocus && row != NoIndex ? m_selection.current().column : NoIndex};
}

std::optional<CellPosition> ListModel::cellAfter(CellPosition cell) const
{
    if (cell.column + 1 < m_columns.count()) return CellPosition{cell.row, cell.column + 1};
    if (hasRow(cell.row + 1)) return CellPosition{cell.row + 1, 0};
    return std::nullopt;
}

std::optional<CellPosition> ListModel::cellBefore(CellPosition cell) const
{
    if (cell.column > 0) return CellPosition{cell.row, cell.column - 1};
    if (hasRow(cell.row - 1)) return CellPosition{cell.row - 1, m_columns.count() - 1};
    return std::nullopt;
}
