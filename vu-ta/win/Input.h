// The state of keyboard and mouse, and the mouse cursor.
#pragma once

#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <chrono>

namespace win {

/// As of the message being handled.
bool isKeyDown(int virtualKey);
bool isShiftDown();
bool isControlDown();
bool isAltKeyDown();

/// From an earlier message's GetMessageTime to the message being handled, also when the tick count has wrapped.
inline std::chrono::milliseconds timeSinceMessage(DWORD earlier)
{
    return std::chrono::milliseconds(static_cast<LONG>(static_cast<DWORD>(::GetMessageTime()) - earlier));
}

/// In screen coordinates.
Point cursorPosition();
/// Lines for one notch of the wheel, or WHEEL_PAGESCROLL.
UINT wheelScrollLines();

/// `name` is IDC_ARROW or another of the system's cursors.
void setSystemCursor(const wchar_t* name);

/// Shows the wait cursor for a scope.
class [[nodiscard]] WaitCursor {
public:
    WaitCursor() : m_previous(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { ::SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};

} // namespace win
