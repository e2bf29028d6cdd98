#include "vu-ta/controls/list/ListSelectionBand.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/list/ListModel.h"
#include "vu-ta/controls/list/ListScroller.h"
#include "vu-ta/controls/list/ListTimer.h"

#include <algorithm>

namespace {

/// -1 in front of the stretch, 1 behind it and 0 inside.
int sideOf(int value, int from, int to)
{
    return (value > to) - (value < from);
}

} // namespace

ListSelectionBand::ListSelectionBand(win::WindowRef list, ListModel& model, ListScroller& scroller, win::Point origin)
    : m_list(list), m_model(model), m_scroller(scroller), m_origin(origin)
{
    m_list.setTimer(ListTimer::BandScroll, ListTimerInterval);
}

ListSelectionBand::~ListSelectionBand()
{
    m_list.killTimer(ListTimer::BandScroll);
    m_list.invalidate();
}

void ListSelectionBand::onMove(win::Point pointer)
{
    m_pointer = pointer;
    const ListLayout layout = m_scroller.layout();
    // The band reaches no further than the list has scrolled, so it selects nothing that was never in view.
    const win::Point corner = win::Rect(pointer, {}).keptInside(layout.rowsArea().inflated(1, 0)).topLeft();
    m_rect = win::Rect::between(m_origin, corner + layout.contentOffset());
    // A band drawn straight down still selects.
    m_rect.right = std::max(m_rect.right, m_rect.left + 1);
    m_list.invalidate();
    if (m_rect.isEmpty()) return;

    const auto rowAt = [&](int y) { return (y - layout.headerBottom()) / layout.rowHeight(); };
    const bool touchesColumns = m_rect.left < layout.getColumnsWidth();
    const int last = touchesColumns ? std::min(rowAt(m_rect.bottom - 1), m_model.rowCount() - 1) : NoIndex;
    m_model.selection().selectBand(std::max(rowAt(m_rect.top), 0), last);
}

void ListSelectionBand::onTimer()
{
    const ListLayout layout = m_scroller.layout();
    const win::Rect rows = layout.rowsArea();
    const int dx = sideOf(m_pointer.x, rows.left, rows.right) * getUiResources().scaleX(ListScroller::HorizontalLine);
    const int dy = sideOf(m_pointer.y, rows.top, rows.bottom) * layout.rowHeight();
    if (dx == 0 && dy == 0) return;
    m_scroller.scrollBy(dx, dy);
    onMove(m_pointer);
}
