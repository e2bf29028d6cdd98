/*
 * Shows the rows of one side of the view model below a fixed header, and leaves the drawing and
 * the content width to derived classes. Geometry rests on one row height and the vertical offset,
 * and `getRowRect`, `rowAtY` and `getRowsIn` must agree on it. The rows and the current row belong
 * to the model; user actions go there, and changes come back through `onListChanged` and the smart
 * update messages. Those invalidate first, then scroll, then paint. Scrolling is passed on to the
 * partner window, with a flag that stops it from coming back.
 */
#include "vu-ta/lists/RowView.h"

#include "basekit/ScopedValue.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>

namespace {

constexpr win::WindowClass ViewClass{.name = L"RowView"};

} // namespace

// Keeps references to the model and its row list, so both have to outlive the view.
RowView::RowView(const UiResources& ui, DatabaseManager& manager, DataModel& model, RowSide side)
    : m_ui(ui), m_manager(manager), m_model(model), m_side(side), m_rows(model.getRows(side)), m_tooltip(*this, ui)
{
    // With that bar in both partners their pages are equally high, and so both can reach every offset.
    setBarPolicy(win::Axis::Horizontal, win::BarPolicy::DisableWhenUnused);
    m_model.registerView(this);
}

// Clears the partner's pointer to this window, which would otherwise dangle and be used at the
// partner's next scrolling.
RowView::~RowView()
{
    m_model.unregisterView(this);
    if (m_partner) m_partner->m_partner = nullptr;
}

bool RowView::create(HWND parent, const win::Rect& bounds)
{
    return Window::create(ViewClass, {.parent = parent, .bounds = bounds});
}

int RowView::headerHeight() const
{
    return m_ui.getDoubleLineHeight();
}

// At least 1, because the other methods divide by it.
int RowView::rowHeight() const
{
    return std::max(m_ui.getLineHeight(), 1);
}

// With a header of 40, rows of 20 and an offset of 30, row 2 starts at 40 + 40 - 30 = 50. The row
// need not exist, and the result may lie outside the window or under the header.
win::Rect RowView::getRowRect(int row) const
{
    const int top = headerHeight() + row * rowHeight() - scrollOffset().y;
    return {0, top, clientRect().right, top + rowHeight()};
}

// The line at `y == headerHeight()` still counts as header. Clamping gives row 0 for the header
// and the last row for anything below; with no rows the result is -1.
int RowView::rowAtY(int y, bool clamp) const
{
    const bool inHeader = y <= headerHeight();
    const int row = inHeader ? 0 : (y - headerHeight() + scrollOffset().y) / rowHeight();
    if (clamp) return std::min(row, m_rows.size() - 1);
    return inHeader || row >= m_rows.size() ? NoRow : row;
}

// The bottom of the area is exclusive, hence the - 1. With a header of 40, rows of 20 and no
// offset, an area from 50 to 80 gives the rows 0 and 1, that is first 0 and end 2. Both ends are
// limited to the number of rows, so an area below the last row gives an empty range.
RowRange RowView::getRowsIn(const win::Rect& area) const
{
    if (area.bottom <= headerHeight()) return {};
    const auto rowAt = [&](int y) -> int { return (std::max(y - headerHeight(), 0) + scrollOffset().y) / rowHeight(); };
    return {std::min(rowAt(area.top), m_rows.size()), std::min(rowAt(area.bottom - 1) + 1, m_rows.size())};
}

int RowView::getRowsPerPage() const
{
    return std::max(viewport().height() / rowHeight(), 1);
}

void RowView::setCurrentRow(int row)
{
    if (row != getCurrentRow()) m_model.onRowSelected(m_rows, row);
}

void RowView::toggleRowExpanded(int row)
{
    const RowNode* node = m_rows.getNodeAt(row);
    if (!node) return;
    m_model.setRowExpanded(m_side, row, !node->expanded);
    m_model.smartUpdate();
}

void RowView::setPartnerWindow(RowView& partner)
{
    m_partner = &partner;
    partner.m_partner = this;
}

// Moves no further than needed. With rows of 20 and a viewport of 100, row 6 starts at 120 and
// needs an offset of at least 120 + 20 + 1 - 100 = 41. From offset 0 the view goes to 41, from 200
// back to 120, and from 60 it stays. The extra 1 is the grid line below the row. If the viewport
// is lower than a row, the top of the row wins.
void RowView::ensureRowVisible(int row)
{
    if (!m_rows.getNodeAt(row)) return;
    const int top = row * rowHeight();
    const int lowestOffset = top + rowHeight() + 1 - viewport().height();
    setVerticalPosition(std::min(top, std::max<int>(scrollOffset().y, lowestOffset)));
}

void RowView::showRowOfInterest()
{
    if (viewport().height() < rowHeight()) return;
    setVerticalPosition(m_rows.getScrollPosToShow(viewport().height(), scrollOffset().y));
}

void RowView::onScrolled(win::Point)
{
    m_tooltip.hideTooltip();
    // The partner's own `onScrolled` runs inside `setVerticalPosition` and finds this flag set, so
    // it paints itself but does not scroll this window again.
    if (m_partner && !m_partner->m_inSync) {
        const ScopedValue leading{m_inSync, true};
        m_partner->setVerticalPosition(scrollOffset().y);
    }
    paintNow();
}

// The extra 1 leaves room for the grid line below the last row. Derived classes call this from
// `updateLayout`, so the height follows the rows after each rebuild.
void RowView::setContentWidth(int width, int lineStep)
{
    setScrollLine({lineStep, rowHeight()});
    setScrollSize({width, m_rows.size() * rowHeight() + 1}, false);
    updatePageSize();
}

// A page is a whole number of rows: a viewport of 105 with rows of 20 gives 5 rows and a page of
// 100. It depends on the window's height and is therefore set again on WM_SIZE.
void RowView::updatePageSize()
{
    setScrollPage({0, getRowsPerPage() * rowHeight()});
}

void RowView::doPaint(HDC dc)
{
    const win::Rect clip = win::clipBox(dc);
    const win::SavedDc saved(dc);
    // An empty clip box is taken to mean the whole client area.
    paint(dc, clip.isEmpty() ? clientRect() : clip);
}

void RowView::paintNow() const
{
    if (m_redrawSuspensions == 0) updateNow();
}

void RowView::showHoverTooltip(win::Point point)
{
    // The second test rejects a point where another window covers this one.
    if (clientRect().contains(point) && ::WindowFromPoint(toScreen(point)) == hwnd())
        m_tooltip.showTooltip(getTooltipText(point), point);
}

// Keys that change the plan reach the frame's commands, not this window, and so a tip that is up would keep showing
// the old values.
void RowView::refreshTooltip()
{
    if (m_tooltip.isShown()) m_tooltip.showTooltip(getTooltipText(m_tooltip.getPoint()), m_tooltip.getPoint());
}

// A view ignores row changes of the other side, but settings, a new database and a reset concern
// both.
bool RowView::areRowsRebuilt(eViewUpdate changes) const
{
    using enum eViewUpdate;
    const eViewUpdate ownRows = m_side == RowSide::Tasks ? TaskRowsChanged : ResourceRowsChanged;
    return hasAny(changes, ownRows | SettingsChanged | NewDatabase | ViewReset);
}

void RowView::onListChanged(eViewUpdate changes, const IdSet&)
{
    if (!hwnd()) return;
    if (!areRowsRebuilt(changes)) return refreshTooltip();
    m_tooltip.hideTooltip();
    invalidate();
    updateLayout();
}

void RowView::invalidateChanges(win::InvalidArea& area)
{
    const ChangedRows& changed = m_rows.getChangedRows();
    const RowRange inView = getRowsIn(clientRect());
    // The changed rows are sorted by row number, so the loop can start at the first visible one
    // and stop after the last.
    for (auto entry = changed.lower_bound(inView.first); entry != changed.end() && entry->first < inView.end; ++entry)
        invalidateRow(entry->first, entry->second, area);
}

void RowView::invalidateRow(int row, bool, win::InvalidArea& area)
{
    // Cutting at the viewport keeps the added line above a row from reaching into the header.
    area.add(getRowRect(row).inflated(0, 1).intersection(viewport()));
}

// The prepare message just invalidates; scrolling and painting wait for the update message. The
// test message does no work, but gets the same answer, that this window takes part.
win::Result RowView::onSmartUpdate(const win::Message& message)
{
    constexpr LRESULT TakesPart = 1;
    if (message.id == SmartUpdatePrepareMessage) {
        win::InvalidArea area(hwnd());
        invalidateChanges(area);
    } else if (message.id == SmartUpdateMessage) {
        showRowOfInterest();
        paintNow();
    } else if (message.id != SmartUpdateTestMessage) {
        return win::Declined;
    }
    return TakesPart;
}

win::Result RowView::onMessage(const win::Message& message)
{
    // Comes first so that the tooltip also sees messages that are handled further down and return
    // early.
    m_tooltip.observe(message);
    switch (message.id) {
    case WM_CREATE: updateLayout(); return win::Handled;
    case WM_SIZE: updatePageSize(); break;
    case WM_SETFOCUS: m_model.setActiveSide(m_side); return win::Handled;
    // The default processing would make the window pass for hidden, and forget what is invalid.
    case WM_SETREDRAW:
        // Counts nested suspensions: after two requests to stop, one to resume leaves the count at
        // 1 and painting held back. A resume without a matching stop leaves it at 0.
        m_redrawSuspensions = std::max(m_redrawSuspensions + (message.wParam ? -1 : 1), 0);
        return win::Handled;
    // The menus come from onContextClick, and the parent is not to add one of its own.
    case WM_CONTEXTMENU: return win::Handled;
    }

    if (const win::Result result = onSmartUpdate(message)) return result;
    if (const win::Result result = m_menuIcons.onMessage(message)) return result;
    const auto painter = [this](HDC dc, const win::Rect& area) { paint(dc, area); };
    if (const win::Result result = win::paintBuffered(hwnd(), message, painter)) return result;
    return ScrollWindow::onMessage(message);
}
