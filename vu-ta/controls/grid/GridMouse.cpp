/*
 * Turns a grid's mouse messages into selection, editing, divider drags and cell tips. onMessage
 * adds the scroll offset once, so the handlers below it work in content coordinates. A press on a
 * divider captures the mouse for a drag; on a cell it either opens the editor at once or is
 * remembered in m_press, for the release to judge. Moves over cells start a repeating timer, and
 * its ticks show the tip when the pointer still rests on the cell in m_hoverCell.
 */
#include "vu-ta/controls/grid/GridMouse.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/grid/GridControl.h"
#include "vu-ta/win/Input.h"

#include <chrono>
#include <utility>

namespace {

constexpr int HoverTimer = 0;
constexpr std::chrono::milliseconds HoverDelay(500);
constexpr int TipAnchorHeight = 20;
/// A press that is held longer than this opens the editor on its release.
constexpr std::chrono::milliseconds SlowClick(250);

// At 96 DPI.
constexpr int ButtonInset = 2;
constexpr int CheckBoxWidth = 20;

} // namespace

win::Result GridMouse::onMessage(const win::Message& message)
{
    const win::Point point = message.point() + m_grid.scrollOffset();
    switch (message.id) {
    case WM_LBUTTONDOWN: onLeftDown(point); return win::Handled;
    case WM_LBUTTONUP: onLeftUp(point); return win::Handled;
    case WM_LBUTTONDBLCLK: onDoubleClick(point); return win::Handled;
    case WM_MOUSEMOVE: onMove(point); return win::Handled;
    case WM_TIMER:
        if (message.timerId() != HoverTimer) return win::Declined;
        onHoverTimer();
        return win::Handled;
    case WM_KILLFOCUS:
    case WM_CANCELMODE: cancel(); return win::Declined;
    case WM_DESTROY:
        endHover();
        m_tip.destroy();
        return win::Declined;
    default: return win::Declined;
    }
}

void GridMouse::cancel()
{
    // Capture is released only when a drag held it, so this can be called without one, as each
    // release of the button does.
    if (std::exchange(m_dragDivider, NoIndex) != NoIndex) m_grid.releaseCapture();
}

int GridMouse::dividerAt(win::Point point) const
{
    return m_grid.allowsColumnResize() ? m_grid.model().dividerAt(point, m_ui.scaleX(GridDividerReach)) : NoIndex;
}

std::optional<CellPosition> GridMouse::cellAt(win::Point point) const
{
    const GridCell* cell = m_grid.model().cellAtPoint(point);
    return cell ? std::optional(cell->position()) : std::nullopt;
}

bool GridMouse::editsOnPress(const GridCell& cell, win::Point point) const
{
    if (cell.editOnClick || cell.kind == GridCellKind::ClickAction) return true;
    const win::Rect inner = cell.rect.deflated(m_ui.scaleX(ButtonInset), m_ui.scaleY(ButtonInset));
    if (!inner.contains(point)) return false;
    // The button's strip is five sixths of a line height wide: a line height of 18 and an inner
    // right edge of 198 make it start at x = 183.
    if (cell.hasDropButton()) return point.x >= inner.right - m_ui.getLineHeight() * 5 / 6;
    return cell.kind == GridCellKind::CheckBox && point.x < inner.left + m_ui.scaleX(CheckBoxWidth);
}

void GridMouse::takeFocus()
{
    // A press whose release never came must not be taken up by a later one.
    m_press.reset();
    endHover();
    m_grid.setFocus();
    m_grid.closeEditors();
}

void GridMouse::onLeftDown(win::Point point)
{
    takeFocus();
    m_dragDivider = dividerAt(point);
    if (m_dragDivider != NoIndex) {
        win::setSystemCursor(IDC_SIZEWE);
        m_grid.setCapture();
        return;
    }

    const std::optional<CellPosition> cell = cellAt(point);
    if (!cell) return;
    if (editsOnPress(*m_grid.cellAt(*cell), point))
        m_grid.beginEdit(cell->row, cell->column, true);
    else
        m_press = Press{*cell, static_cast<DWORD>(::GetMessageTime())};
    m_grid.setCurrentCell(cell->row, cell->column, true);
}

void GridMouse::onLeftUp(win::Point point)
{
    cancel();
    const std::optional<Press> press = std::exchange(m_press, std::nullopt);
    if (!press || cellAt(point) != press->cell) return;
    // A short click only selects: at 250 ms or less nothing opens, at 300 ms the editor does.
    if (win::timeSinceMessage(press->time) > SlowClick) m_grid.beginEdit(press->cell.row, press->cell.column, false);
}

void GridMouse::onDoubleClick(win::Point point)
{
    takeFocus();
    const std::optional<CellPosition> cell = cellAt(point);
    if (!cell) return;
    // Zero from the owner leaves the double click to the grid, which then edits; any other answer
    // means no editor, just a repaint. The position is held by value, so nothing here points into
    // rows that the owner may clear.
    if (m_grid.notifyOwner(NotifyDoubleClick, m_grid.cellAt(*cell)) == 0)
        m_grid.beginEdit(cell->row, cell->column, true);
    else
        m_grid.updateNow();
    m_grid.setCurrentCell(cell->row, cell->column, true);
}

void GridMouse::onMove(win::Point point)
{
    if (m_dragDivider != NoIndex || dividerAt(point) != NoIndex) win::setSystemCursor(IDC_SIZEWE);
    if (m_dragDivider != NoIndex) return dragDividerTo(point.x);

    const std::optional<CellPosition> cell = cellAt(point);
    if (!cell) return endHover();
    // The timer keeps its beat when the cell changes: a cell entered 400 ms into a period can show
    // its tip after 100 ms.
    if (std::exchange(m_hoverCell, *cell) != *cell) m_tip.hide();
    if (!std::exchange(m_hoverTimerRunning, true)) m_grid.setTimer(HoverTimer, HoverDelay);
}

void GridMouse::dragDividerTo(int x)
{
    std::vector<unsigned> edges = m_grid.columnEdges();
    // The edges are read anew at each step, so a drag ends when the grid now has fewer of them.
    if (m_dragDivider >= std::ssize(edges)) return cancel();
    const unsigned edge = draggedEdge(edges, m_dragDivider, x, m_grid.clientRect().width());
    if (std::exchange(edges[m_dragDivider], edge) == edge) return;
    m_grid.setColumnEdges(std::move(edges));
    m_grid.updateLayout();
    m_grid.updateNow();
}

void GridMouse::onHoverTimer()
{
    const win::Point pointer = win::cursorPosition();
    const GridCell* cell = m_grid.model().cellAtPoint(m_grid.toClient(pointer) + m_grid.scrollOffset());
    // A content point can hit a cell that is scrolled out of the window, so the screen position is
    // checked as well.
    if (!cell || !m_grid.isVisible() || !m_grid.windowRect().contains(pointer)) return endHover();
    // Scrolling brings another cell under a pointer at rest.
    if (std::exchange(m_hoverCell, cell->position()) != cell->position()) return m_tip.hide();
    if (cell->tipText.empty()) return endHover();
    if (m_tip.hwnd() || m_tip.create(m_grid))
        m_tip.show({pointer, {0, m_ui.scaleY(TipAnchorHeight)}}, std::nullopt, cell->tipText);
}

void GridMouse::endHover()
{
    if (std::exchange(m_hoverTimerRunning, false)) m_grid.killTimer(HoverTimer);
    m_tip.hide();
}
