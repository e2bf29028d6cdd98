/*
 * Lets the control handle painting and focus changes first, then draws a focus rectangle on top
 * during WM_PAINT while it has the focus.
 */
#include "vu-ta/win/FocusFrame.h"

#include "vu-ta/win/DeviceContext.h"

#include <commctrl.h>

namespace win {

Result FocusFrame::onMessage(const Message& message)
{
    switch (message.id) {
    case WM_PAINT: {
        const LRESULT result = defaultProcessing(message);
        if (::GetFocus() == hwnd()) drawFrame();
        return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = defaultProcessing(message);
        invalidate(false);
        return result;
    }
    default: return Window::onMessage(message);
    }
}

void FocusFrame::drawFrame() const
{
    Rect frame = clientRect();
    frame.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    // A client area of 200 by 24 and a scroll bar width of 17 give a frame from (2, 2) to (181,
    // 22).
    frame = frame.deflated(2, 2);
    if (frame.width() <= 0 || frame.height() <= 0) return;
    const ClientDc dc(hwnd());
    ::DrawFocusRect(dc, &frame);
}

} // namespace win
