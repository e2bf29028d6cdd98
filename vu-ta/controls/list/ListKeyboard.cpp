#include "vu-ta/controls/list/ListKeyboard.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/controls/list/ListScroller.h"
#include "vu-ta/win/Input.h"

#include <algorithm>

namespace {

constexpr int FastHorizontalStep = 50;

} // namespace

win::Result ListKeyboard::onKeyDown(UINT key)
{
    m_scroller.stopAnimation();
    if (key == VK_TAB && win::isControlDown()) return win::Declined;
    if (const std::optional<CellPosition> destination = destinationOf(key)) {
        moveTo(*destination);
        return win::Handled;
    }

    switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
        const int step =
            getUiResources().scaleX(win::isControlDown() ? FastHorizontalStep : ListScroller::HorizontalLine);
        m_scroller.scrollBy(key == VK_LEFT ? -step : step, 0);
        selectCurrentCell();
        break;
    }
    case VK_TAB: selectCurrentCell(); break;
    case VK_INSERT:
        if (!notifyRequest(NotifyInsertRequest)) moveTo({m_model.rowCount() - 1, 0});
        break;
    case VK_DELETE: requestDeletion(); break;
    case VK_F2: m_list.editItem(m_model.selection().current().row, m_model.selection().current().column); break;
    case VK_SPACE: toggleCurrentCell(); break;
    default:
        if (key < L'A' || key > L'Z') return win::Declined;
        onLetter(static_cast<wchar_t>(key));
    }
    return win::Handled;
}

std::optional<CellPosition> ListKeyboard::destinationOf(UINT key) const
{
    const CellPosition from = m_model.leadingCell();
    const int lastRow = m_model.rowCount() - 1;
    const auto inRow = [&](int row) { return CellPosition{std::min(std::max(row, 0), lastRow), from.column}; };
    const auto sideways = [&](int step) -> std::optional<CellPosition> {
        if (!m_model.settings().cellFocus) return std::nullopt;
        return CellPosition{from.row, std::min(std::max(from.column + step, 0), m_model.columns().count() - 1)};
    };

    switch (key) {
    case VK_UP: return inRow(from.row - 1);
    case VK_DOWN: return inRow(from.row + 1);
    case VK_PRIOR: return inRow(from.row - (m_list.layout().getVisibleRowCount(false) - 1));
    case VK_NEXT: return inRow(from.row + (m_list.layout().getVisibleRowCount(false) - 1));
    case VK_HOME: return inRow(0);
    case VK_END: return inRow(lastRow);
    case VK_LEFT: return sideways(-1);
    case VK_RIGHT: return sideways(1);
    case VK_TAB: return sideways(win::isShiftDown() ? -1 : 1);
    default: return std::nullopt;
    }
}

void ListKeyboard::moveTo(CellPosition cell)
{
    m_list.setCurrentCell(cell.row, cell.column);
    selectCurrentCell();
}

void ListKeyboard::selectCurrentCell()
{
    if (win::isControlDown()) return;
    const CellPosition current = m_model.selection().current();
    m_list.selectItem(current.row, current.column, win::isShiftDown() ? MK_SHIFT : 0);
}

bool ListKeyboard::notifyRequest(UINT code) const
{
    const CellPosition cell = m_model.leadingCell();
    return m_list.notifyOwner(code, cell.row, m_list.getColumnDataIndex(cell.column));
}

void ListKeyboard::requestDeletion()
{
    const CellPosition before = m_model.selection().current();
    if (notifyRequest(NotifyDeleteRequest)) return;
    // The row that has moved up into the place of the deleted one takes over.
    if (m_model.selection().current().row == NoIndex) m_list.setCurrentCell(before.row, before.column);
    selectCurrentCell();
}

void ListKeyboard::toggleCurrentCell()
{
    const CellPosition cell = m_model.leadingCell();
    const int dataIndex = m_list.getColumnDataIndex(cell.column);
    if (!m_model.toggleCell(cell.row, dataIndex)) return;
    m_list.invalidateCell(cell.row);
    m_list.notifyOwner(NotifyValueChanged, cell.row, dataIndex);
}

void ListKeyboard::onLetter(wchar_t letter)
{
    if (!win::isControlDown()) {
        const int row = m_typeAhead.type(letter, ::GetMessageTime(), m_model);
        const int column = m_model.selection().current().column;
        if (m_list.selectItem(row, column)) m_list.ensureVisible(row, column);
    } else if (letter == L'A' && !m_model.settings().singleSelection) {
        m_model.selection().selectAll(m_model.rowCount());
        m_list.invalidate();
    }
}
