/*
 * Keeps a list's columns in two ordered groups, visible and hidden, and turns them into a stored
 * layout and back. Pixel positions are not kept: they are summed from the visible widths whenever
 * asked for, so a new width or order takes effect at once. Hidden columns keep their width, to be
 * used when they return.
 */
#include "vu-ta/lists/DataListColumns.h"

#include "vu-ta/lists/TaskCells.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int MaxWidth = 32767;

// The title is also the key under which a column is stored, so load() skips a stored name that
// matches no title.
std::wstring_view titleOf(const DataListColumn& column)
{
    return getColumnTitle(column.id);
}

DataListColumn takeOut(std::vector<DataListColumn>& columns, std::ptrdiff_t index)
{
    const DataListColumn column = columns[index];
    columns.erase(columns.begin() + index);
    return column;
}

} // namespace

void DataListColumns::load(std::vector<DataListColumn> defaults, const ListSetting& setting, const UiResources& ui)
{
    m_restoredWidth = ui.scaleX(RestoredWidth);
    m_visible.clear();
    m_hidden.clear();
    const auto append = [this](const DataListColumn& column) {
        (column.visible || column.id == TaskColumn::Name ? m_visible : m_hidden).push_back(column);
    };

    // Each match is taken out of the defaults. A name stored twice therefore counts once, and what
    // remains at the end is what the setting does not name.
    for (std::size_t entry = 0; entry < setting.columnNames.size(); ++entry) {
        const auto found = std::ranges::find(defaults, setting.columnNames[entry], titleOf);
        if (found == defaults.end()) continue;
        DataListColumn column = takeOut(defaults, found - defaults.begin());
        if (entry < setting.columnWidths.size()) {
            // The sign carries the visibility: at 150 % scaling, -60 becomes a hidden column of 90
            // pixels. Clamping comes first because std::abs() is undefined for the smallest int.
            const int stored = std::clamp(setting.columnWidths[entry], -MaxWidth, MaxWidth);
            column.width = std::clamp(ui.scaleX(std::abs(stored)), 0, MaxWidth);
            column.visible = stored >= 0;
        }
        append(column);
    }
    std::ranges::for_each(defaults, append);
}

void DataListColumns::store(ListSetting& setting, const UiResources& ui) const
{
    const auto append = [&](const DataListColumn& column, int width) {
        setting.columnNames.emplace_back(titleOf(column));
        setting.columnWidths.push_back(width);
    };
    for (const DataListColumn& column : m_visible)
        append(column, ui.unscaleX(column.width));
    // A hidden column without width is stored as -20, since a zero has no sign and would load as
    // visible.
    for (const DataListColumn& column : m_hidden)
        append(column, -(column.width > 0 ? ui.unscaleX(column.width) : RestoredWidth));
}

int DataListColumns::indexOf(TaskColumn id) const
{
    const auto found = std::ranges::find(m_visible, id, &DataListColumn::id);
    return found == m_visible.end() ? NoColumn : static_cast<int>(found - m_visible.begin());
}

int DataListColumns::leftOf(int column) const
{
    int left = 0;
    for (int before = 0; before < std::min(column, count()); ++before)
        left += m_visible[before].width;
    return left;
}

int DataListColumns::columnAt(int x) const
{
    for (int column = 0; x >= 0 && column < count(); ++column) {
        // With widths 50 and 30, x = 49 is in column 0 and x = 50 in column 1. A column of zero
        // width is never hit.
        if (x < leftOf(column + 1)) return column;
    }
    return NoColumn;
}

int DataListColumns::borderAt(int x, int reach) const
{
    for (int column = 0; column < count(); ++column) {
        const int border = leftOf(column + 1);
        if (x >= border - reach && x < border + reach) return column;
    }
    return NoColumn;
}

void DataListColumns::setWidth(int column, int width)
{
    if (contains(column)) m_visible[column].width = std::clamp(width, 0, MaxWidth);
}

void DataListColumns::move(int from, int to)
{
    if (!contains(from) || !contains(to)) return;
    const DataListColumn column = takeOut(m_visible, from);
    // `to` is the index after the removal: moving 0 to 2 turns A B C D into B C A D.
    m_visible.insert(m_visible.begin() + to, column);
}

void DataListColumns::toggleVisible(int index)
{
    if (contains(index)) return m_hidden.push_back(takeOut(m_visible, index));

    // With three visible columns, index 4 means the second hidden one.
    const int hiddenIndex = index - count();
    if (hiddenIndex < 0 || hiddenIndex >= std::ssize(m_hidden)) return;
    m_visible.push_back(takeOut(m_hidden, hiddenIndex));
    if (m_visible.back().width == 0) m_visible.back().width = m_restoredWidth;
}

void DataListColumns::sortHiddenByTitle()
{
    std::ranges::sort(m_hidden, {}, titleOf);
}
