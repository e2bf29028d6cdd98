#include "vu-ta/controls/list/ListScroller.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/list/ListModel.h"
#include "vu-ta/controls/list/ListStyle.h"
#include "vu-ta/controls/list/ListTimer.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

/// Where a scroll request leads; the result may lie outside the range.
int requestedPosition(int code, int position, int line, ListScrollRange range, win::ScrollBar bar)
{
    switch (code) {
    case SB_LINEUP: return position - line;
    case SB_LINEDOWN: return position + line;
    case SB_PAGEUP: return position - range.page;
    case SB_PAGEDOWN: return position + range.page;
    case SB_TOP: return 0;
    case SB_BOTTOM: return range.lastPosition();
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return bar.trackPosition();
    default: return position;
    }
}

void showRange(win::ScrollBar bar, ListScrollRange range)
{
    bar.setRange(range.maximum > 0 ? range.maximum + 1 : 0, range.page);
}

} // namespace

ListLayout ListScroller::presentLayout() const
{
    return {m_model, m_window.clientRect().size(), m_style.rowHeight, m_position};
}

ListLayout ListScroller::layout()
{
    updateIfScheduled();
    return presentLayout();
}

void ListScroller::updateScrollBars()
{
    m_updateScheduled = false;
    if (!m_window) return;
    // A bar that comes or goes changes the client area, so each range is taken afresh.
    showRange(bar(win::Axis::Vertical), presentLayout().verticalRange());
    showRange(bar(win::Axis::Horizontal), presentLayout().horizontalRange());
    scrollTo(m_position);
}

void ListScroller::scheduleUpdate()
{
    if (std::exchange(m_updateScheduled, true)) return;
    m_window.post(UpdateMessage);
    m_window.invalidate();
}

void ListScroller::updateIfScheduled()
{
    if (m_updateScheduled) updateScrollBars();
}

void ListScroller::scrollTo(win::Point position)
{
    stopAnimation();
    const ListLayout current = layout();
    m_position = {std::clamp<int>(position.x, 0, current.horizontalRange().lastPosition()),
                  std::clamp<int>(position.y, 0, current.verticalRange().lastPosition())};
    bar(win::Axis::Horizontal).setPosition(m_position.x);
    bar(win::Axis::Vertical).setPosition(m_position.y);
    m_window.invalidate();
}

void ListScroller::onVerticalScroll(int code)
{
    if (code == SB_ENDSCROLL) {
        m_runHasAnimated = false;
        return;
    }
    const ListScrollRange range = layout().verticalRange();
    const int y = requestedPosition(code, m_position.y, m_style.rowHeight, range, bar(win::Axis::Vertical));
    if (y == m_position.y) return;
    const bool isStep = code == SB_LINEUP || code == SB_LINEDOWN || code == SB_PAGEUP || code == SB_PAGEDOWN;
    if (isStep && m_model.settings().smoothScrolling && !m_runHasAnimated)
        scrollSmoothly(y);
    else
        scrollTo({m_position.x, y});
}

void ListScroller::onHorizontalScroll(int code)
{
    const ListScrollRange range = layout().horizontalRange();
    scrollTo({requestedPosition(code, m_position.x, getUiResources().scaleX(HorizontalLine), range,
                                bar(win::Axis::Horizontal)),
              m_position.y});
}

void ListScroller::onWheel(int delta)
{
    const UINT setting = win::wheelScrollLines();
    const int lines = setting == WHEEL_PAGESCROLL ? layout().getVisibleRowCount(false) : static_cast<int>(setting);
    // Fine wheels and touch pads send less than a row at a time.
    const auto [rows, rest] = std::div(m_wheelRest + delta * lines, WHEEL_DELTA);
    m_wheelRest = rest;
    scrollBy(0, -rows * m_style.rowHeight);
}

void ListScroller::scrollSmoothly(int y)
{
    const int from = layout().firstVisibleRow();
    scrollTo({m_position.x, y});
    const int to = layout().firstVisibleRow();
    if (from == to) return;

    m_animation.emplace(std::abs(to - from), m_style.rowHeight);
    m_animatesDown = from < to;
    m_runHasAnimated = true;
    m_window.setTimer(ListTimer::SmoothScroll, ListTimerInterval);
    stepAnimation();
}

int ListScroller::scrollLag() const
{
    if (!m_animation) return 0;
    return m_animatesDown ? m_animation->remaining() : -m_animation->remaining();
}

void ListScroller::stepAnimation()
{
    if (m_animation && m_animation->step())
        m_window.invalidate();
    else
        stopAnimation();
}

void ListScroller::stopAnimation()
{
    if (!m_animation) return;
    m_animation.reset();
    m_window.killTimer(ListTimer::SmoothScroll);
    m_window.invalidate();
}
