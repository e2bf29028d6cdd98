#include "vu-ta/controls/list/ListMouse.h"

#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/list/ListColumnDrag.h"
#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/win/Input.h"

#include <cstdlib>

namespace {

// How many pixels the pointer may stray from a press before it drags.
constexpr int HeaderSlack = 4;
constexpr int RowSlack = 3;

/// A press that is held longer than this opens the editor on its release.
constexpr std::chrono::milliseconds SlowClick(180);

} // namespace

int ListMouse::pressedHeaderColumn() const
{
    const auto* press = std::get_if<HeaderPress>(&m_gesture);
    return press ? press->column : NoIndex;
}

std::optional<win::Rect> ListMouse::band() const
{
    const auto* band = std::get_if<ListSelectionBand>(&m_gesture);
    return band ? std::optional(band->rect()) : std::nullopt;
}

bool ListMouse::hasMoved(win::Point point, int slack) const
{
    return std::abs(point.x - m_pressPoint.x) > slack || std::abs(point.y - m_pressPoint.y) > slack;
}

void ListMouse::cancel()
{
    if (is<Idle>()) return;
    m_gesture.emplace<Idle>();
    m_list.releaseCapture();
    m_list.invalidate();
}

void ListMouse::onLeftDown(win::Point point, win::MouseKeys keys)
{
    m_pressPoint = point;
    m_pressTime = ::GetMessageTime();
    m_list.setCapture();

    const ListLayout layout = m_list.layout();
    if (const std::optional<HeaderHit> header = layout.hitTestHeader(point)) return pressHeader(*header);

    const std::optional<CellPosition> cell = layout.hitTestCell(point);
    m_gesture.emplace<RowsPress>(RowsPress{cell ? cell->row : NoIndex, point + layout.contentOffset(), !cell});
    if (cell)
        pressCell(*cell, keys);
    else
        m_model.selection().setAnchor(NoIndex);
}

void ListMouse::pressHeader(HeaderHit hit)
{
    if (hit.onDivider && !m_list.getColumn(hit.column)->fixedWidth)
        m_gesture.emplace<ListColumnResize>(m_list, hit.column, m_pressPoint.x);
    else
        m_gesture.emplace<HeaderPress>(HeaderPress{hit.column});
    m_list.invalidateHeader();
}

void ListMouse::pressCell(CellPosition cell, win::MouseKeys keys)
{
    const bool extends = keys.shift() || keys.control();
    bool bandArmed = !extends && cell.column != 0;
    if (bandArmed) m_model.selection().setAnchor(cell.row);
    // A press within a multiple selection keeps it, so that it can be dragged.
    if (extends || !m_list.isSelected(cell.row) || m_model.selection().count() < 2)
        m_list.selectItem(cell.row, cell.column, keys.bits);

    const int dataIndex = m_list.getColumnDataIndex(cell.column);
    if (m_model.toggleCell(cell.row, dataIndex)) {
        bandArmed = false;
        m_list.invalidateCell(cell.row);
        m_list.notifyOwner(NotifyValueChanged, cell.row, dataIndex);
    } else if (m_model.isActiveLink(cell.row, dataIndex)) {
        bandArmed = false;
        ::SetCursor(getCursor(Cursor::Hyperlink));
        m_list.notifyOwner(NotifyLinkClicked, cell.row, dataIndex);
    }
    // The owner may have shown a dialog meanwhile, which cancels the press.
    if (auto* press = std::get_if<RowsPress>(&m_gesture)) press->bandArmed = bandArmed;
}

bool ListMouse::onMove(win::Point point, win::MouseKeys keys)
{
    if (!keys.left()) cancel();
    if (is<Idle>()) return false;

    if (auto* resize = std::get_if<ListColumnResize>(&m_gesture)) {
        resize->onMove(point.x);
    } else if (auto* band = std::get_if<ListSelectionBand>(&m_gesture)) {
        band->onMove(point);
    } else if (is<RowDrag>()) {
        followPointer(point, keys);
    } else if (const auto* press = std::get_if<RowsPress>(&m_gesture)) {
        if (hasMoved(point, getUiResources().scaleX(RowSlack)) && !m_list.isEditing())
            dragFromRows(*press, point, keys);
    } else if (hasMoved(point, getUiResources().scaleX(HeaderSlack))) {
        m_columnDrag.drag(pressedHeaderColumn());
        cancel();
    }
    return true;
}

void ListMouse::dragFromRows(RowsPress press, win::Point point, win::MouseKeys keys)
{
    const ListSettings& settings = m_model.settings();
    if (press.bandArmed || !settings.rowDragEnabled) {
        if (settings.singleSelection) return;
        m_gesture.emplace<ListSelectionBand>(m_list, m_model, m_scroller, press.contentPoint).onMove(point);
        return;
    }
    // The order of a sorted list is not the user's to change.
    if (m_model.sortOrder().sortState == SortState::Unsorted) {
        m_gesture.emplace<RowDrag>(RowDrag{press.row});
        win::setSystemCursor(IDC_HAND);
    }
    followPointer(point, keys);
}

void ListMouse::followPointer(win::Point point, win::MouseKeys keys)
{
    const std::optional<CellPosition> cell = m_list.layout().hitTestCell(point);
    if (cell && !m_list.isSelected(cell->row)) m_list.selectItem(cell->row, cell->column, keys.bits);
}

void ListMouse::onLeftUp(win::Point point, win::MouseKeys keys)
{
    const bool clicked = is<RowsPress>();
    const bool drewBand = is<ListSelectionBand>();
    const int sortedColumn = pressedHeaderColumn();
    const int draggedRow = is<RowDrag>() ? std::get<RowDrag>(m_gesture).row : NoIndex;
    cancel();
    if (drewBand) return;

    const std::optional<CellPosition> cell = m_list.layout().hitTestCell(point);
    if (draggedRow != NoIndex) {
        if (cell && m_model.hasRow(draggedRow)) m_list.notifyOwner(NotifyRowMoved, draggedRow, cell->row);
        return;
    }
    if (sortedColumn != NoIndex) m_list.sortColumn(sortedColumn);
    if (clicked && cell) clickCell(*cell, keys);
    notifyAt(NotifyClick, point);
}

void ListMouse::clickCell(CellPosition cell, win::MouseKeys keys)
{
    const ListSelection& selection = m_model.selection();
    if (win::timeSinceMessage(m_pressTime) > SlowClick && cell == selection.current())
        m_list.editItem(cell.row, cell.column);
    else if (selection.contains(cell.row) && selection.count() > 1 && !keys.shift() && !keys.control())
        m_list.selectItem(cell.row, cell.column);
}

void ListMouse::onDoubleClick(win::Point point)
{
    onLeftDown(point, {});
    const std::optional<HeaderHit> header = m_list.layout().hitTestHeader(point);
    if (header && is<ListColumnResize>()) {
        cancel();
        m_list.autoSizeColumn(header->column);
    }
    if (notifyAt(NotifyDoubleClick, point)) return;

    const CellPosition current = m_model.selection().current();
    if (m_list.layout().hitTestCell(point) != current) return;
    // The release belongs to this click, and must not open a colour dialog a second time.
    cancel();
    m_list.editItem(current.row, current.column);
}

void ListMouse::onRightDown(win::Point point, win::MouseKeys keys)
{
    followPointer(point, keys);
}

void ListMouse::onRightUp(win::Point point)
{
    if (!m_list.layout().hitTestCell(point)) m_list.clearSelection();
    notifyAt(NotifyRightClick, point);
}

void ListMouse::onTimer()
{
    if (auto* resize = std::get_if<ListColumnResize>(&m_gesture)) resize->onTimer();
    if (auto* band = std::get_if<ListSelectionBand>(&m_gesture)) band->onTimer();
}

bool ListMouse::notifyAt(UINT code, win::Point point) const
{
    const ListLayout layout = m_list.layout();
    const std::optional<CellPosition> cell = layout.hitTestCell(point);
    return m_list.notifyOwner(code, layout.rowAt(point.y), cell ? m_list.getColumnDataIndex(cell->column) : 0);
}
