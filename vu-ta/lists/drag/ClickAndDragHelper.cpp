/*
 * Translates a window's mouse, timer and focus messages into drag codes: a press sends
 * `DragStart`, moves send `DragOver`, a held button `DragHold`, and the end is either `DragDrop`
 * or `DragCancel`. What belongs to one press sits in a shared `Gesture`, which also holds the undo
 * step open. `endGesture` detaches it before the closing code goes out, so that messages arriving
 * during that call find no gesture. Since receivers may destroy the window, and this object with
 * it, handlers touch no member after a send unless a `LifeWatch` allows it.
 */
#include "vu-ta/lists/drag/ClickAndDragHelper.h"

#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr auto HoverDelay = 300ms;
constexpr auto HoldDelay = 300ms;

bool sendDragCode(win::WindowRef target, eDragCode code, DragInfo& info)
{
    return target.send(DragInfoMessage, static_cast<WPARAM>(code), win::toLParam(&info)) != 0;
}

// The configured distance is given at 96 DPI.
bool isDrag(win::Point travel)
{
    constexpr unsigned Farthest = 10'000; // the setting is read as it stands
    // Capping the unsigned setting before the cast keeps a huge value from turning negative, which
    // would make every click a drag.
    const int delta = getUiResources().scaleX(static_cast<int>(std::min(getAppConfig()->mouseMoveDelta, Farthest)));
    // The longer axis counts, not the diagonal: with a delta of 4, a travel of (3, 3) is still a
    // click and (-4, 0) is a drag.
    return std::max(std::abs(travel.x), std::abs(travel.y)) >= delta;
}

} // namespace

win::Result ClickAndDragHelper::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_LBUTTONDOWN: return onButtonDown(message.point(), {.leftButton = true});
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return onButtonDown(message.point(), {.middleButton = true});
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return onButtonDown(message.point(), {.rightButton = true});
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP: return onButtonUp(message.point());
    case WM_MOUSEMOVE: return onMouseMove(message.point());
    case WM_TIMER: return onTimer(static_cast<ViewTimer>(message.timerId()));
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
    case WM_DESTROY: cancel(); return win::Declined;
    default: return win::Declined;
    }
}

void ClickAndDragHelper::panView(win::Point point)
{
    if (!m_gesture) return;
    const win::Point before = m_window.scrollOffset();
    // Reckoned from the press and not from the previous move, so that clamping at the ends of the
    // range does not add up. Scrolled to 100 at the press, with the pointer gone from y 50 to 30,
    // the view wants 120.
    const win::Point wanted = m_gesture->scrollAtPress + m_gesture->info.pressPoint - point;
    m_window.scrollTo(win::Axis::Vertical, wanted.y);
    if (m_surface == Surface::Chart) m_window.scrollTo(win::Axis::Horizontal, wanted.x);
    if (m_window.scrollOffset() == before) return;

    // Once the view has really moved, the press is a pan and must not turn into a hold. A pan that
    // changes nothing leaves the timer running.
    m_window.killTimer(ViewTimer::Hold);
    m_window.updateNow();
}

void ClickAndDragHelper::cancel()
{
    if (const std::shared_ptr<Gesture> gesture = endGesture())
        sendDragCode(m_window, eDragCode::DragCancel, gesture->info);
}

win::Result ClickAndDragHelper::onButtonDown(win::Point point, DragInfo info)
{
    // A second button during a gesture is swallowed. The release of whichever button comes first
    // ends the gesture.
    if (m_gesture) return win::Handled;
    const win::LifeWatch alive = m_window.watch();
    m_window.setFocus();
    // Moving the focus runs foreign handlers, which may destroy the window and this object.
    if (!alive) return win::Handled;
    m_source.prepareGesture();

    info.point = info.pressPoint = point;
    const auto gesture = m_gesture = std::make_shared<Gesture>(std::move(info), m_window.scrollOffset());
    m_window.setCapture();
    if (m_surface == Surface::Cells) m_window.setTimer(ViewTimer::Hold, HoldDelay);
    sendDragCode(m_window, eDragCode::DragStart, gesture->info);
    return win::Handled;
}

win::Result ClickAndDragHelper::onButtonUp(win::Point point)
{
    const std::shared_ptr<Gesture> gesture = endGesture();
    if (!gesture) return win::Declined;

    // A click may open a menu, and the command chosen there makes undo steps of its own.
    if (!gesture->info.dragging) gesture->undoStep.reset();
    // Set before the drop is sent, because the window may not outlive that call.
    m_window.setTimer(ViewTimer::Hover, HoverDelay);
    sendDragCode(findDropTarget(gesture->info, point), eDragCode::DragDrop, gesture->info);
    return win::Handled;
}

win::Result ClickAndDragHelper::onMouseMove(win::Point point)
{
    const std::shared_ptr<Gesture> gesture = m_gesture;
    if (!gesture) {
        m_window.setTimer(ViewTimer::Hover, HoverDelay);
        return win::Declined;
    }
    DragInfo& info = gesture->info;
    info.dragging = info.dragging || isDrag(point - info.pressPoint);
    return sendDragCode(findDropTarget(info, point), eDragCode::DragOver, info) ? win::Handled : win::Declined;
}

win::Result ClickAndDragHelper::onTimer(ViewTimer timer)
{
    if (timer != ViewTimer::Hover && timer != ViewTimer::Hold) return win::Declined;
    // Makes the timer fire once; it has to happen before the handlers, as a hold may destroy the
    // window.
    m_window.killTimer(timer);
    timer == ViewTimer::Hover ? onPointerRest() : onHold();
    return win::Handled;
}

void ClickAndDragHelper::onPointerRest()
{
    const win::Point screen = win::cursorPosition();
    const win::Point point = m_window.toClient(screen);
    // The timer message carries no position, so the pointer is looked up afresh. It may by now be
    // over another window or on the scroll bar, where no tip is due.
    if (!m_gesture && ::WindowFromPoint(screen) == m_window && m_window.clientRect().contains(point))
        m_source.showTooltipAt(point);
}

void ClickAndDragHelper::onHold()
{
    const std::shared_ptr<Gesture> gesture = m_gesture;
    if (!gesture || gesture->info.dragging) return;
    const win::LifeWatch alive = m_window.watch();
    // If the receiver has itself ended the gesture, `onButtonUp` finds none and sends no drop.
    if (sendDragCode(m_window, eDragCode::DragHold, gesture->info) && alive)
        onButtonUp(m_window.toClient(win::cursorPosition()));
}

std::shared_ptr<ClickAndDragHelper::Gesture> ClickAndDragHelper::endGesture()
{
    // Cleared before the capture is released: that release sends WM_CAPTURECHANGED at once, and
    // `cancel` would otherwise report a `DragCancel` ahead of the drop.
    std::shared_ptr<Gesture> gesture = std::exchange(m_gesture, nullptr);
    if (!gesture) return nullptr;
    m_window.killTimer(ViewTimer::Hold);
    m_window.releaseCapture();
    return gesture;
}

win::WindowRef ClickAndDragHelper::findDropTarget(DragInfo& info, win::Point point) const
{
    info.point = point;
    if (!info.anyWindow) return m_window;

    const win::Point screen = m_window.toScreen(point);
    const win::WindowRef candidate = ::WindowFromPoint(screen);
    // Outside the main window's children there is no target, and `info.point` stays in the
    // source's coordinates.
    if (!::IsChild(getMainWindow(), candidate)) return {};
    info.point = candidate.toClient(screen);
    return candidate;
}
