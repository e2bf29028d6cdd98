// A window message with typed views of its parameters, and the answer that a handler gives to it.
#pragma once

#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <optional>

namespace win {

/// The value to return to the sender, or `Declined` to leave the message to the next handler.
using Result = std::optional<LRESULT>;
inline constexpr Result Declined;
inline constexpr Result Handled = 0;

/// The buttons and modifier keys that were down during a mouse message.
struct MouseKeys {
    UINT bits = 0;

    constexpr bool left() const { return bits & MK_LBUTTON; }
    constexpr bool right() const { return bits & MK_RBUTTON; }
    constexpr bool middle() const { return bits & MK_MBUTTON; }
    constexpr bool shift() const { return bits & MK_SHIFT; }
    constexpr bool control() const { return bits & MK_CONTROL; }
};

struct Message {
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    /// Mouse messages: client coordinates, but screen coordinates for the wheel and WM_CONTEXTMENU.
    constexpr Point point() const { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }
    constexpr MouseKeys keys() const { return {LOWORD(wParam)}; }
    constexpr int wheelDelta() const { return static_cast<short>(HIWORD(wParam)); }

    /// WM_SIZE.
    constexpr Size size() const { return {LOWORD(lParam), HIWORD(lParam)}; }
    /// WM_KEYDOWN and its relatives.
    constexpr UINT key() const { return static_cast<UINT>(wParam); }
    /// WM_CHAR.
    constexpr wchar_t character() const { return static_cast<wchar_t>(wParam); }
    /// WM_TIMER.
    constexpr int timerId() const { return static_cast<int>(wParam); }
    /// WM_HSCROLL and WM_VSCROLL: SB_LINEUP and so on.
    constexpr int scrollCode() const { return LOWORD(wParam); }

    /// WM_COMMAND.
    constexpr int commandId() const { return LOWORD(wParam); }
    constexpr int commandCode() const { return HIWORD(wParam); }

    /// The record that lParam points to, such as the NMHDR of WM_NOTIFY.
    template <class Record>
    Record& record() const
    {
        return *reinterpret_cast<Record*>(lParam);
    }
    /// WM_ERASEBKGND, WM_PRINTCLIENT and the WM_CTLCOLOR messages.
    HDC dc() const { return reinterpret_cast<HDC>(wParam); }
};

/// A message whose number the system hands out on first use: `inline const RegisteredMessage EditItem{L"..."};`
class RegisteredMessage {
public:
    explicit constexpr RegisteredMessage(const wchar_t* name) : m_name(name) {}

    operator UINT() const { return m_id ? m_id : m_id = ::RegisterWindowMessageW(m_name); }

private:
    const wchar_t* m_name;
    mutable UINT m_id = 0;
};

template <class Pointee>
LPARAM toLParam(Pointee* pointer)
{
    return reinterpret_cast<LPARAM>(pointer);
}

template <class Pointee>
WPARAM toWParam(Pointee* pointer)
{
    return reinterpret_cast<WPARAM>(pointer);
}

inline LPARAM toLParam(Point point)
{
    return MAKELPARAM(point.x, point.y);
}

} // namespace win
