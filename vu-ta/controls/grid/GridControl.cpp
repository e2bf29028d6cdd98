/*
 * Runs the editable grid as a window: it paints and scrolls the rows, tracks the current cell and
 * turns keys into moves or edits. The rows live in m_model, while m_editing handles the editors
 * and m_mouse is offered each message except the edit request before this class handles it. Cells
 * have no usable rectangles until updateLayout has run. Moves go through setCurrentCell, which can
 * notify the owner, and the owner may refill the grid during that call, so the current cell is
 * kept as a position and looked up when needed.
 */
#include "vu-ta/controls/grid/GridControl.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/grid/GridEditing.h"
#include "vu-ta/controls/grid/GridMouse.h"
#include "vu-ta/controls/grid/GridPainting.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <algorithm>

namespace {

constexpr win::WindowClass GridClass{
    .name = GridControlClassName, .style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, .background = COLOR_WINDOW};
constexpr COLORREF CurrentCellFrame = RGB(128, 128, 128);

} // namespace

CGridControl::CGridControl(const UiResources& ui, bool useMessageFont)
    : m_ui(ui), m_editing(std::make_unique<GridEditing>(*this, ui)), m_mouse(std::make_unique<GridMouse>(*this, ui))
{
    if (useMessageFont) m_ownFont = win::makeFont(win::nonClientMetrics().lfMessageFont);
    win::registerClass(GridClass);
}

CGridControl::~CGridControl()
{
    // Comes before the window goes, because cancel also clears the edit focus that the control
    // host was given for this grid.
    m_editing->cancel();
    // The collaborators go next, and their windows must not reach this object while they do.
    destroy();
}

bool CGridControl::create(const win::CreateParams& params)
{
    return Window::create(GridClass, params);
}

bool CGridControl::subclassWindow(HWND control)
{
    if (!subclass(control)) return false;
    // A control from a dialog template may lack this style, which keeps the grid from painting
    // over child windows such as an open editor.
    modifyStyle(0, WS_CLIPCHILDREN);
    return true;
}

int CGridControl::rowHeight() const
{
    // At least 1, because onNavigationKey divides by it.
    return std::max(m_rowHeight != 0 ? m_rowHeight : m_ui.getLineHeight(), 1);
}

HFONT CGridControl::gridFont() const
{
    return m_ownFont ? m_ownFont.get() : m_ui.getFont();
}

void CGridControl::clearRows()
{
    m_mouse->cancel();
    m_model.clear();
    m_current = {};
}

void CGridControl::setRows(std::vector<GridRow> rows)
{
    m_model.clear();
    for (GridRow& row : rows)
        m_model.addRow(std::move(row));
    // The position is kept by row and column, not by id, so another cell may be the current one
    // after a refill. It is reset only when the new rows have no cell there.
    if (!cellAt(m_current)) m_current = {};
    updateLayout();
}

void CGridControl::updateLayout()
{
    // The frame of the last row lies one pixel below it.
    const int contentHeight = m_model.rowCount() * rowHeight() + 1;
    const int clientHeight = clientRect().height();
    // The page keys divide this height by the row height. While it is 0, they move by no rows.
    if (contentHeight > clientHeight && m_model.rowCount() > 0) m_pageHeight = clientHeight;
    setScrollLine({0, rowHeight()});
    setScrollSize({0, contentHeight});
    // The width is read again after the scroll size is set, since a scroll bar that comes or goes
    // may change it.
    m_model.layOut(m_columnEdges, clientRect().width(), rowHeight());
    invalidate();
}

GridCellLayout CGridControl::layoutOf(const GridCell& cell) const
{
    const win::ClientDc dc(hwnd());
    const win::Selection font(dc, gridFont());
    // Uses the same font and measuring function as paint, so editors line up with what is drawn.
    return measureGridCell(m_ui, dc, cell, scrollOffset().y);
}

void CGridControl::paint(HDC dc, const win::Rect& area) const
{
    const win::SavedDc saved(dc);
    win::fillRect(dc, area, m_ui.getColor(UiColor::WindowBackground));
    ::SelectObject(dc, gridFont());

    const int scrollY = scrollOffset().y;
    // Each row reaches one pixel into the next, hence the step back by 1. With rows of 20 pixels,
    // no scrolling and an area that starts at y 20, row 0 must be drawn too, because its rectangle
    // ends at 21.
    const int firstRow = std::max(m_model.rowAt(scrollY + area.top - 1), 0);
    const int lastRow = std::min(m_model.rowAt(scrollY + area.bottom), m_model.rowCount() - 1);
    for (int row = firstRow; row <= lastRow; ++row)
        for (const GridCell& cell : m_model.cellsOf(row))
            drawGridCell(m_ui, dc, m_ui.getBrush(UiColor::ListGrid), cell, measureGridCell(m_ui, dc, cell, scrollY));

    // Drawn after the cells, so that none of them covers the frame.
    if (const GridCell* current = m_model.cellAt(m_current))
        win::frameRect(dc, current->rect.moved(0, -scrollY).deflated(1, 1), CurrentCellFrame);
}

void CGridControl::setCurrentCell(int row, int column, bool notify)
{
    if (m_current == CellPosition{row, column}) return;
    scrollIntoView(row);
    // The old position is invalidated before the change and the new one after it, since the frame
    // has to vanish from one and appear at the other.
    invalidateCurrentCell();
    m_current = {row, column};
    invalidateCurrentCell();
    // Comes last, when the new position is already in place, because the owner may refill the grid
    // here.
    if (notify) notifyOwner(NotifySelectionChanged, cellAt(m_current));
}

void CGridControl::invalidateCurrentCell() const
{
    if (const GridCell* cell = m_model.cellAt(m_current)) invalidateCell(*cell);
}

void CGridControl::scrollIntoView(int row)
{
    if (row < 0 || row >= m_model.rowCount()) return;
    // Scrolls no further than needed. For row 12 with 20-pixel rows and a client height of 200,
    // top is 240 and leastOffset is 61: an offset of 0 becomes 61, 100 stays and 300 becomes 240.
    // If the row is taller than the window, its top wins.
    const int top = row * rowHeight();
    const int leastOffset = top + rowHeight() + 1 - clientRect().height();
    scrollTo(win::Axis::Vertical, std::min(std::max<int>(scrollOffset().y, leastOffset), top));
}

bool CGridControl::moveTo(std::optional<CellPosition> position)
{
    // True whenever there is a target, even if it is the current cell and setCurrentCell therefore
    // does nothing.
    if (position) setCurrentCell(position->row, position->column, true);
    return position.has_value();
}

bool CGridControl::selectNextCell()
{
    return moveTo(m_model.cellAfter(m_current));
}

bool CGridControl::selectPreviousCell()
{
    return moveTo(m_model.cellBefore(m_current));
}

bool CGridControl::moveToEditableCell(bool forward)
{
    // A search that finds nothing still moves the current cell, up to the last cell or back to the
    // first. Without a current cell it ends at once.
    while (forward ? selectNextCell() : selectPreviousCell())
        if (isCurrentCellEditable()) return true;
    return false;
}

bool CGridControl::isCurrentCellEditable() const
{
    const GridCell* cell = m_model.cellAt(m_current);
    return cell && cell->isEditable();
}

void CGridControl::beginEdit(int row, int column, bool openDropDown)
{
    m_editing->begin({row, column}, openDropDown);
}

void CGridControl::closeEditors()
{
    m_editing->finish();
}

LRESULT CGridControl::notifyOwner(UINT code, GridCell* cell) const
{
    // The record lives on the stack, so the owner must not keep its address after the call.
    GridNotify notify{.cell = cell};
    return notifyParent(notify.hdr, code);
}

win::Result CGridControl::onMessage(const win::Message& message)
{
    if (message.id == GridEditItemMessage) {
        // The drop-down is not asked for, so a request that lands on a check box leaves its state
        // alone, and a choice keeps its list shut.
        beginEdit(m_current.row, m_current.column, false);
        return win::Handled;
    }
    if (const win::Result result = m_mouse->onMessage(message)) return result;

    switch (message.id) {
    case WM_DESTROY: m_editing->cancel(); break;
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case WM_ERASEBKGND:
        return win::paintBuffered(hwnd(), message, [this](HDC dc, const win::Rect& area) { paint(dc, area); });
    case WM_SIZE:
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
    case WM_FONTCHANGE:
    case WM_THEMECHANGED: updateLayout(); break;
    case WM_VSCROLL:
    // An open editor has a fixed place in the window, so it is closed before the base class
    // scrolls the cells away from under it.
    case WM_MOUSEWHEEL: closeEditors(); break;
    case WM_GETFONT: return win::toLParam(gridFont());
    // Without this a dialog would use the arrow keys and Tab to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTTAB;
    case WM_IME_SETCONTEXT: return TRUE;
    case WM_KEYDOWN: return onKeyDown(message.key());
    case WM_SYSKEYDOWN: return onSystemKeyDown(message.key());
    case WM_NOTIFY: return m_editing->onNotify(message.record<NMHDR>());
    case WM_COMMAND:
        if (message.commandCode() == CBN_SELENDOK) closeEditors();
        break;
    }
    return ScrollWindow::onMessage(message);
}

win::Result CGridControl::onKeyDown(UINT key)
{
    switch (key) {
    case VK_TAB: onTab(); return win::Handled;
    case VK_SPACE:
    case VK_F2: beginEdit(m_current.row, m_current.column); return win::Handled;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: onNavigationKey(key); return win::Handled;
    default: return win::Declined;
    }
}

win::Result CGridControl::onSystemKeyDown(UINT key)
{
    const GridCell* cell = cellAt(m_current);
    // Alt+Down arrives as a system key and opens the list of a choice cell. Other system keys are
    // declined.
    if (key != VK_DOWN || !win::isAltKeyDown() || !cell || cell->kind != GridCellKind::Choice) return win::Declined;
    beginEdit(m_current.row, m_current.column);
    return win::Handled;
}

void CGridControl::onTab()
{
    // A nonzero wParam of WM_NEXTDLGCTL means the previous control, so the flag is passed on as it
    // is. A check box is only selected, because beginning to edit it would report a commit
    // although nothing has changed.
    const bool backward = win::isShiftDown();
    if (!moveToEditableCell(!backward))
        win::WindowRef(::GetAncestor(hwnd(), GA_ROOT)).post(WM_NEXTDLGCTL, backward); // Only a dialog heeds it.
    else if (cellAt(m_current)->kind != GridCellKind::CheckBox)
        post(GridEditItemMessage);
}

void CGridControl::onNavigationKey(UINT key)
{
    // Without a current cell, any navigation key goes to the first cell.
    if (m_current.row == NoIndex || m_current.column == NoIndex) return setCurrentCell(0, 0, true);
    // A page height of 190 and rows of 20 pixels give 9 rows.
    const int rowsPerPage = m_pageHeight / rowHeight();
    switch (key) {
    case VK_LEFT: selectPreviousCell(); break;
    case VK_RIGHT: selectNextCell(); break;
    case VK_UP: moveTo(m_model.movedByRows(m_current, -1)); break;
    case VK_DOWN: moveTo(m_model.movedByRows(m_current, 1)); break;
    case VK_PRIOR: moveTo(m_model.movedByRows(m_current, -rowsPerPage)); break;
    case VK_NEXT: moveTo(m_model.movedByRows(m_current, rowsPerPage)); break;
    }
}
