// A window handle with the everyday operations on it. It owns nothing and is passed by value.
#pragma once

#include "vu-ta/win/Geometry.h"
#include "vu-ta/win/Id.h"
#include "vu-ta/win/Message.h"

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>

namespace win {

/// Every operation does nothing on a null handle, also those for which the platform would take the whole screen.
class WindowRef {
public:
    WindowRef(HWND hwnd = nullptr) : m_hwnd(hwnd) {}

    HWND hwnd() const { return m_hwnd; }
    operator HWND() const { return m_hwnd; }
    bool exists() const { return m_hwnd && ::IsWindow(m_hwnd); }

    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT send(const Message& message) const { return send(message.id, message.wParam, message.lParam); }
    void post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT sendCommand(Id command) const { return send(WM_COMMAND, MAKEWPARAM(command, 0)); }
    void postCommand(Id command) const { post(WM_COMMAND, MAKEWPARAM(command, 0)); }
    /// Fills in the header and sends it to the parent as WM_NOTIFY. The parent may destroy the sender.
    LRESULT notifyParent(NMHDR& header, Id code) const;

    WindowRef parent() const { return ::GetParent(m_hwnd); }
    void setParent(HWND parent) const { ::SetParent(m_hwnd, parent); }
    int controlId() const { return ::GetDlgCtrlID(m_hwnd); }
    /// True for the window itself and for its children at any depth.
    bool containsWindow(HWND other) const { return m_hwnd && (other == m_hwnd || ::IsChild(m_hwnd, other)); }
    /// A child by its control id: `item<ComboBox>(IDC_UNIT).select(0)`.
    template <class Control = WindowRef>
    Control item(Id id) const
    {
        return Control(::GetDlgItem(m_hwnd, id));
    }

    std::wstring text() const;
    void setText(std::wstring_view text) const;
    std::wstring className() const;
    HFONT font() const { return reinterpret_cast<HFONT>(send(WM_GETFONT)); }
    void setFont(HFONT font, bool redraw = true) const { send(WM_SETFONT, toWParam(font), redraw); }

    DWORD style() const { return static_cast<DWORD>(::GetWindowLongW(m_hwnd, GWL_STYLE)); }
    DWORD exStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hwnd, GWL_EXSTYLE)); }
    /// Both also recompute the window's frame.
    void modifyStyle(DWORD remove, DWORD add) const;
    void modifyExStyle(DWORD remove, DWORD add) const;

    bool isVisible() const { return ::IsWindowVisible(m_hwnd); }
    void setVisible(bool visible) const { ::ShowWindow(m_hwnd, visible ? SW_SHOW : SW_HIDE); }
    bool isEnabled() const { return ::IsWindowEnabled(m_hwnd); }
    void setEnabled(bool enabled) const { ::EnableWindow(m_hwnd, enabled); }
    bool hasFocus() const { return m_hwnd && ::GetFocus() == m_hwnd; }
    void setFocus() const;
    bool hasCapture() const { return m_hwnd && ::GetCapture() == m_hwnd; }
    void setCapture() const;
    /// Leaves the capture of any other window alone.
    void releaseCapture() const;
    /// Asks for one WM_MOUSELEAVE.
    void trackMouseLeave() const;

    Rect clientRect() const;
    /// The outer rectangle in screen coordinates.
    Rect windowRect() const;
    /// The outer rectangle as `setBounds` takes it: for a child, in the client coordinates of its parent.
    Rect bounds() const;
    void setBounds(const Rect& bounds) const;
    /// Centres a top-level window on its owner, or on the screen without one, and keeps it within the work area.
    void centerOnOwner() const;
    /// Of the monitor that shows the window, or the one nearest to it.
    Rect workArea() const;
    Point toScreen(Point client) const;
    Rect toScreen(const Rect& client) const { return client.moved(toScreen(Point())); }
    Point toClient(Point screen) const { return screen - toScreen(Point()); }
    Rect toClient(const Rect& screen) const { return screen.moved(-toScreen(Point())); }

    void invalidate(bool erase = true) const;
    void invalidate(const Rect& area, bool erase = true) const;
    void invalidateWithChildren() const;
    /// Paints what is invalid before returning.
    void updateNow() const;

    /// Starts or restarts a WM_TIMER; it ends with the window at the latest.
    void setTimer(Id id, std::chrono::milliseconds interval) const;
    void killTimer(Id id) const;

protected:
    HWND m_hwnd;
};

} // namespace win
