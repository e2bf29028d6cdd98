#include "vu-ta/controls/list/TypeAhead.h"

#include "basekit/Text.h"
#include "vu-ta/controls/list/ListModel.h"

#include <algorithm>
#include <utility>

namespace {

/// After this long a letter begins a new search.
constexpr DWORD PauseMilliseconds = 800;

} // namespace

int TypeAhead::type(wchar_t letter, DWORD now, const ListModel& model)
{
    const int dataIndex = std::max(model.sortOrder().sortedColumn, 0);
    const int currentRow = model.selection().leadingRow();
    const auto matches = [&](int row) { return startsWithNoCase(model.cellText(row, dataIndex), m_prefix); };
    const bool repeated = m_prefix.starts_with(letter);

    int start = currentRow + 1;
    if (now - std::exchange(m_lastTick, now) >= PauseMilliseconds) {
        if (!repeated) start = 0;
        m_prefix = letter;
    } else {
        if (!repeated) m_prefix += letter;
        if (m_prefix.size() > 1 && matches(currentRow)) return NoIndex;
    }

    for (int i = 0; i < model.rowCount(); ++i) {
        const int row = (start + i) % model.rowCount();
        if (matches(row)) return row;
    }
    return NoIndex;
}
