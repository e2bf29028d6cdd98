#include "vu-ta/win/ScrollWindow.h"

#include "vu-ta/win/Input.h"

#include <algorithm>

namespace win {

Rect ScrollWindow::viewport() const
{
    Rect area = clientRect();
    area.top = std::min<int>(headerHeight(), area.bottom);
    return area;
}

void ScrollWindow::setScrollSize(Size content, bool redraw)
{
    m_horizontal.content = std::max<int>(content.cx, 0);
    m_vertical.content = std::max<int>(content.cy, 0);
    updateBars();
    if (redraw) invalidate();
}

void ScrollWindow::setScrollOffset(Point offset, bool redraw)
{
    const Point previous = scrollOffset();
    m_horizontal.offset = std::clamp<int>(offset.x, 0, maxOffset(Axis::Horizontal));
    m_vertical.offset = std::clamp<int>(offset.y, 0, maxOffset(Axis::Vertical));
    showOffsetInBar(Axis::Horizontal);
    showOffsetInBar(Axis::Vertical);
    if (scrollOffset() == previous) return;
    if (redraw) invalidate();
    onScrolled(previous);
}

void ScrollWindow::setScrollLine(Size step)
{
    m_horizontal.line = step.cx;
    m_vertical.line = step.cy;
}

void ScrollWindow::setScrollPage(Size step)
{
    m_horizontal.page = step.cx;
    m_vertical.page = step.cy;
}

void ScrollWindow::setBarPolicy(Axis axis, BarPolicy policy)
{
    state(axis).policy = policy;
    if (!m_hwnd) return;
    if (policy == BarPolicy::AlwaysHidden) ScrollBar(m_hwnd, axis).setRange(0, 0);
    updateBars();
}

void ScrollWindow::scrollTo(Axis axis, int offset)
{
    const Point previous = scrollOffset();
    state(axis).offset = std::clamp(offset, 0, maxOffset(axis));
    const Point shift = previous - scrollOffset();
    if (shift == Point()) return;

    showOffsetInBar(axis);
    const Rect area = axis == Axis::Vertical ? viewport() : clientRect();
    ::ScrollWindowEx(m_hwnd, shift.x, shift.y, &area, &area, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    onScrolled(previous);
}

void ScrollWindow::scroll(Axis axis, int code)
{
    const int offset = state(axis).offset;
    const auto forward = [&](int step) { return offset + std::min(step, maxOffset(axis) - offset); };
    switch (code) {
    case SB_LINEUP: return scrollTo(axis, offset - lineStep(axis));
    case SB_LINEDOWN: return scrollTo(axis, forward(lineStep(axis)));
    case SB_PAGEUP: return scrollTo(axis, offset - pageStep(axis));
    case SB_PAGEDOWN: return scrollTo(axis, forward(pageStep(axis)));
    case SB_TOP: return scrollTo(axis, 0);
    case SB_BOTTOM: return scrollTo(axis, maxOffset(axis));
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return scrollTo(axis, ScrollBar(m_hwnd, axis).trackPosition());
    }
}

Result ScrollWindow::onMessage(const Message& message)
{
    switch (message.id) {
    case WM_SIZE:
        if (message.wParam != SIZE_MINIMIZED) updateBars();
        return Handled;
    case WM_HSCROLL: scroll(Axis::Horizontal, message.scrollCode()); return Handled;
    case WM_VSCROLL: scroll(Axis::Vertical, message.scrollCode()); return Handled;
    case WM_MOUSEWHEEL:
        onWheel(maxOffset(Axis::Vertical) > 0 ? Axis::Vertical : Axis::Horizontal, -message.wheelDelta());
        return Handled;
    case WM_MOUSEHWHEEL: onWheel(Axis::Horizontal, message.wheelDelta()); return Handled;
    default: return Window::onMessage(message);
    }
}

int ScrollWindow::visibleExtent(Axis axis) const
{
    return axis == Axis::Horizontal ? viewport().width() : viewport().height();
}

int ScrollWindow::maxOffset(Axis axis) const
{
    return std::max(state(axis).content - visibleExtent(axis), 0);
}

int ScrollWindow::lineStep(Axis axis) const
{
    constexpr int LinesInContent = 100;
    return state(axis).line > 0 ? state(axis).line : std::max(state(axis).content / LinesInContent, 1);
}

int ScrollWindow::pageStep(Axis axis) const
{
    return state(axis).page > 0 ? state(axis).page : std::max(visibleExtent(axis), 1);
}

// A bar that comes or goes resizes the client area and brings this function back, so nothing is kept across a step.
void ScrollWindow::updateBars()
{
    for (const Axis axis : {Axis::Vertical, Axis::Horizontal}) {
        const BarPolicy policy = state(axis).policy;
        if (policy == BarPolicy::AlwaysHidden) continue;
        ScrollBar(m_hwnd, axis)
            .setRange(state(axis).content, visibleExtent(axis), policy == BarPolicy::DisableWhenUnused);
    }
    setScrollOffset(scrollOffset());
}

void ScrollWindow::showOffsetInBar(Axis axis) const
{
    if (state(axis).policy != BarPolicy::AlwaysHidden) ScrollBar(m_hwnd, axis).setPosition(state(axis).offset);
}

// Fine wheels turn by fractions of a notch, which add up until they make a step.
void ScrollWindow::onWheel(Axis axis, int delta)
{
    const UINT lines = wheelScrollLines();
    const bool byPage = lines == WHEEL_PAGESCROLL;
    int& rest = state(axis).wheelRest;
    if ((rest < 0) != (delta < 0)) rest = 0;
    rest += delta * (byPage ? 1 : static_cast<int>(lines));
    const int steps = rest / WHEEL_DELTA;
    rest %= WHEEL_DELTA;
    scrollTo(axis, state(axis).offset + steps * (byPage ? pageStep(axis) : lineStep(axis)));
}

} // namespace win
