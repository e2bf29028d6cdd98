#include "vu-ta/win/Splitter.h"

#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace win {
namespace {

constexpr WindowClass SplitterClass{.name = L"Splitter"};
constexpr int BarThickness = 4;
constexpr int KeyStep = 10;

} // namespace

bool Splitter::create(const CreateParams& params)
{
    return Window::create(SplitterClass, params);
}

void Splitter::setPanes(HWND first, HWND second)
{
    m_panes = {first, second};
    applyShare();
}

void Splitter::setPosition(int position)
{
    const int extent = usableExtent();
    if (extent == 0) return;
    m_position = std::clamp(position, 0, extent);
    m_share = ::MulDiv(m_position, ShareScale, extent);
    layoutPanes();
}

double Splitter::splitterRatio() const
{
    return static_cast<double>(m_share) / ShareScale;
}

void Splitter::setSplitterRatio(double ratio)
{
    if (std::isnan(ratio)) return;
    m_share = static_cast<int>(std::lround(std::clamp(ratio, 0.0, 1.0) * ShareScale));
    applyShare();
}

int Splitter::barThickness(Orientation orientation)
{
    return orientation == Orientation::Vertical ? scaleX(BarThickness) : scaleY(BarThickness);
}

int Splitter::usableExtent() const
{
    return std::max(along(clientRect().bottomRight()) - barThickness(), 0);
}

Result Splitter::onMessage(const Message& message)
{
    switch (message.id) {
    case WM_SIZE:
        if (message.wParam != SIZE_MINIMIZED) applyShare();
        return Handled;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: paint(PaintDc(m_hwnd)); return Handled;
    case WM_PRINTCLIENT: paint(message.dc()); return Handled;
    case WM_SETCURSOR: return onSetCursor(message);
    case WM_SETFOCUS: onSetFocus(); return Handled;
    case WM_MOUSEACTIVATE: rememberClickedPane(); return Declined;
    case WM_LBUTTONDOWN: beginDrag(message.point()); return Handled;
    case WM_MOUSEMOVE:
        if (m_drag) dragTo(*m_drag, along(message.point()) - m_drag->grabOffset);
        return Handled;
    case WM_LBUTTONUP: endDrag(true); return Handled;
    case WM_CAPTURECHANGED: endDrag(false); return Handled;
    case WM_KEYDOWN: return onDragKey(message.key());
    case WM_LBUTTONDBLCLK:
        if (barRect().contains(message.point())) onBarDropped(usableExtent() / 2);
        return Handled;
    default: return forwardNotification(message, parent());
    }
}

Rect Splitter::band(int from, int to) const
{
    const Rect client = clientRect();
    return isVertical() ? Rect(from, 0, to, client.bottom) : Rect(0, from, client.right, to);
}

void Splitter::applyShare()
{
    m_position = ::MulDiv(m_share, usableExtent(), ShareScale);
    layoutPanes();
}

void Splitter::layoutPanes()
{
    firstPane().setBounds(band(0, m_position));
    secondPane().setBounds(band(m_position + barThickness(), usableExtent() + barThickness()));
    invalidate(false);
}

void Splitter::paint(HDC dc) const
{
    if (!firstPane() || !secondPane()) fillRect(dc, clientRect(), ::GetSysColorBrush(COLOR_APPWORKSPACE));
    fillRect(dc, barRect(), barBrush());
}

Result Splitter::onSetCursor(const Message& message) const
{
    const bool overBar = reinterpret_cast<HWND>(message.wParam) == m_hwnd && LOWORD(message.lParam) == HTCLIENT &&
                         barRect().contains(toClient(cursorPosition()));
    if (!overBar) return Declined;
    setSystemCursor(isVertical() ? IDC_SIZEWE : IDC_SIZENS);
    return TRUE;
}

void Splitter::onSetFocus() const
{
    if (!m_drag) m_panes[m_activePane].setFocus();
}

void Splitter::rememberClickedPane()
{
    const Point point = toClient(cursorPosition());
    if (!barRect().contains(point)) m_activePane = along(point) < m_position ? 0 : 1;
}

Result Splitter::onDragKey(UINT key)
{
    if (!m_drag) return Declined;
    if (key == VK_RETURN || key == VK_ESCAPE) {
        endDrag(key == VK_RETURN);
    } else if (key == (isVertical() ? VK_LEFT : VK_UP) || key == (isVertical() ? VK_RIGHT : VK_DOWN)) {
        const int before = m_drag->position;
        const int step = isVertical() ? scaleX(KeyStep) : scaleY(KeyStep);
        dragTo(*m_drag, before + (key == VK_LEFT || key == VK_UP ? -step : step));
        // The mouse goes on from where the keys have put the bar.
        m_drag->grabOffset -= m_drag->position - before;
    }
    return Handled;
}

void Splitter::beginDrag(Point point)
{
    if (m_drag || !barRect().contains(point)) return;
    const Range wanted = dragRange();
    const Range range{std::clamp(wanted.min, 0, m_position), std::clamp(wanted.max, m_position, usableExtent())};
    m_drag = Drag{range, along(point) - m_position, m_position, ::GetFocus()};
    setFocus();
    // What the loss of the focus has made invalid must not be painted over the ghost bar.
    ::RedrawWindow(m_hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    invertGhostBar(m_position);
    setCapture();
}

void Splitter::dragTo(Drag& drag, int position)
{
    position = std::clamp(position, drag.range.min, drag.range.max);
    if (position == drag.position) return;
    invertGhostBar(drag.position);
    drag.position = position;
    invertGhostBar(drag.position);
}

void Splitter::endDrag(bool drop)
{
    if (!m_drag) return;
    const Drag drag = *m_drag;
    m_drag.reset();
    invertGhostBar(drag.position);
    releaseCapture();
    if (drop && drag.position != m_position) onBarDropped(drag.position);
    WindowRef(drag.previousFocus).setFocus();
}

void Splitter::invertGhostBar(int position) const
{
    invertHalftone(ClientDc(m_hwnd, DCX_CLIPSIBLINGS), barRectAt(position));
}

} // namespace win
