/*
 * Thin calls on a window handle, which read text, style and bounds from the system each time and
 * keep no copy. Several methods test for a null handle first, because the platform gives null a
 * meaning of its own there. `bounds` and `setBounds` share one convention: the parent's client
 * area for a child, the screen otherwise.
 */
#include "vu-ta/win/WindowRef.h"

#include <array>

namespace win {
namespace {

void modifyBits(HWND window, int index, DWORD remove, DWORD add)
{
    const auto before = static_cast<DWORD>(::GetWindowLongW(window, index));
    // Removal comes first, so a bit in both masks ends up set: 6 with remove 2 and add 3 gives 7.
    const DWORD after = (before & ~remove) | add;
    // Recalculating the frame costs a repaint, so it follows only a real change. Without
    // SWP_FRAMECHANGED the window would keep its cached frame.
    if (after == before) return;
    ::SetWindowLongW(window, index, static_cast<LONG>(after));
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect workAreaNear(HWND window)
{
    MONITORINFO monitor{sizeof monitor};
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

} // namespace

LRESULT WindowRef::send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_hwnd ? ::SendMessageW(m_hwnd, message, wParam, lParam) : 0;
}

void WindowRef::post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // Posting to null would put the message in the thread's own queue.
    if (m_hwnd) ::PostMessageW(m_hwnd, message, wParam, lParam);
}

LRESULT WindowRef::notifyParent(NMHDR& header, Id code) const
{
    // `Window::dispatch` finds the sender by `hwndFrom` when it reflects a declined notification.
    // A larger record must begin with `header`, since only this address travels.
    header = {m_hwnd, static_cast<UINT_PTR>(controlId()), static_cast<UINT>(code)};
    return parent().send(WM_NOTIFY, header.idFrom, toLParam(&header));
}

std::wstring WindowRef::text() const
{
    std::wstring text(::GetWindowTextLengthW(m_hwnd), L'\0');
    // The reported length can exceed the real one, so the count actually copied trims the string.
    text.resize(::GetWindowTextW(m_hwnd, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

void WindowRef::setText(std::wstring_view text) const
{
    ::SetWindowTextW(m_hwnd, std::wstring(text).c_str());
}

std::wstring WindowRef::className() const
{
    constexpr int LongestClassName = 256;
    std::array<wchar_t, LongestClassName + 1> name{};
    ::GetClassNameW(m_hwnd, name.data(), LongestClassName + 1);
    return name.data();
}

void WindowRef::modifyStyle(DWORD remove, DWORD add) const
{
    modifyBits(m_hwnd, GWL_STYLE, remove, add);
}

void WindowRef::modifyExStyle(DWORD remove, DWORD add) const
{
    modifyBits(m_hwnd, GWL_EXSTYLE, remove, add);
}

void WindowRef::setFocus() const
{
    if (m_hwnd) ::SetFocus(m_hwnd);
}

void WindowRef::setCapture() const
{
    if (m_hwnd) ::SetCapture(m_hwnd);
}

void WindowRef::releaseCapture() const
{
    // Capture held by another window stays untouched.
    if (hasCapture()) ::ReleaseCapture();
}

void WindowRef::trackMouseLeave() const
{
    // One request yields one WM_MOUSELEAVE; after that it has to be made again.
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, m_hwnd};
    ::TrackMouseEvent(&request);
}

Rect WindowRef::clientRect() const
{
    Rect rect;
    ::GetClientRect(m_hwnd, &rect);
    return rect;
}

Rect WindowRef::windowRect() const
{
    Rect rect;
    ::GetWindowRect(m_hwnd, &rect);
    return rect;
}

Rect WindowRef::bounds() const
{
    return style() & WS_CHILD ? parent().toClient(windowRect()) : windowRect();
}

void WindowRef::setBounds(const Rect& bounds) const
{
    ::SetWindowPos(m_hwnd, nullptr, bounds.left, bounds.top, std::max(bounds.width(), 0), std::max(bounds.height(), 0),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowRef::centerOnOwner() const
{
    const WindowRef owner = ::GetWindow(m_hwnd, GW_OWNER);
    // A minimized owner is parked off the screen, so the work area serves as the centre instead.
    const bool ownerShows = owner.isVisible() && !::IsIconic(owner);
    const Rect workArea = workAreaNear(ownerShows ? owner.hwnd() : m_hwnd);
    setBounds(windowRect().centeredOn(ownerShows ? owner.windowRect() : workArea).keptInside(workArea));
}

Rect WindowRef::workArea() const
{
    return workAreaNear(m_hwnd);
}

Point WindowRef::toScreen(Point client) const
{
    ::ClientToScreen(m_hwnd, &client);
    return client;
}

void WindowRef::invalidate(bool erase) const
{
    // Null would invalidate every window on the desktop.
    if (m_hwnd) ::InvalidateRect(m_hwnd, nullptr, erase);
}

void WindowRef::invalidate(const Rect& area, bool erase) const
{
    if (m_hwnd) ::InvalidateRect(m_hwnd, &area, erase);
}

void WindowRef::invalidateWithChildren() const
{
    if (m_hwnd) ::RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void WindowRef::updateNow() const
{
    if (m_hwnd) ::UpdateWindow(m_hwnd);
}

void WindowRef::setTimer(Id id, std::chrono::milliseconds interval) const
{
    // With null the system would ignore `id` and choose its own.
    if (m_hwnd) ::SetTimer(m_hwnd, id, static_cast<UINT>(interval.count()), nullptr);
}

void WindowRef::killTimer(Id id) const
{
    if (m_hwnd) ::KillTimer(m_hwnd, id);
}

} // namespace win
