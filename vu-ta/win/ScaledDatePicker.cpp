#include "vu-ta/win/ScaledDatePicker.h"

#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Handles.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

namespace win {

namespace {

/// The width of the picker's own drop button, at every resolution.
constexpr int PickersButtonWidth = 15;
/// The picker's band for its text is this much higher than the font.
constexpr int PickersTextLeading = 2;

bool isMouseMessage(UINT id)
{
    return id == WM_MOUSEMOVE || id == WM_LBUTTONDOWN || id == WM_LBUTTONUP || id == WM_LBUTTONDBLCLK ||
           id == WM_RBUTTONDOWN || id == WM_RBUTTONUP;
}

} // namespace

bool ScaledDatePicker::Layout::isThePickersOwn() const
{
    return button.width() == PickersButtonWidth && textDrop == 0;
}

ScaledDatePicker::Layout ScaledDatePicker::layout() const
{
    const Rect client = clientRect();
    Layout layout;
    layout.button = {client.right - PickersButtonWidth, client.top, client.right, client.bottom};
    const ClientDc dc(hwnd());
    const HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HFONT>(send(WM_GETFONT)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, before);
    layout.textBand = metrics.tmHeight + PickersTextLeading;
    // The up-down arrows of a picker of times are a control of their own.
    if ((style() & DTS_UPDOWN) || screenDpi().cy <= DesignDpi) return layout;

    layout.button.left = client.right - std::min(scaleX(PickersButtonWidth), client.width());
    layout.textDrop = std::max(0, (client.height() - layout.textBand) / 2);
    return layout;
}

Result ScaledDatePicker::onMessage(const Message& message)
{
    switch (message.id) {
    case WM_PAINT: {
        const Layout now = layout();
        if (!now.isThePickersOwn()) {
            paint(now);
            return 0;
        }
        const LRESULT result = defaultProcessing(message);
        if (::GetFocus() == hwnd()) drawFocusFrame(ClientDc(hwnd()));
        return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
        const LRESULT result = defaultProcessing(message);
        invalidate(false);
        return result;
    }
    default: break;
    }
    if (!isMouseMessage(message.id)) return Window::onMessage(message);

    const Layout now = layout();
    const bool onButton = now.button.contains(message.point());
    const bool ownLook = now.isThePickersOwn();
    if (message.id == WM_LBUTTONDOWN && onButton) m_pressed = true;
    if (message.id == WM_LBUTTONUP && m_pressed) {
        m_pressed = false;
        if (!ownLook) invalidate(false);
    }
    const LRESULT result = defaultProcessing(mapped(message, now));
    if (message.id == WM_LBUTTONDOWN && onButton && !ownLook) invalidate(false);
    return result;
}

Message ScaledDatePicker::mapped(const Message& message, const Layout& layout) const
{
    Point point = message.point();
    if (layout.button.contains(point)) {
        point.x = std::max<int>(point.x, layout.button.right - PickersButtonWidth);
    } else if (point.x < layout.button.left) {
        point.y = std::clamp<int>(point.y - layout.textDrop, 0, std::max(layout.textBand - 1, 0));
    }
    return {message.id, message.wParam, MAKELPARAM(point.x, point.y)};
}

void ScaledDatePicker::paint(const Layout& layout)
{
    // What the picker marks for repainting is where it drew things, not where they are shown.
    invalidate(true);
    const PaintDc dc(hwnd());
    const int saved = ::SaveDC(dc);
    ::SetViewportOrgEx(dc, 0, layout.textDrop, nullptr);
    // The picker paints into the context that the message brings, as for WM_PRINTCLIENT.
    defaultProcessing({WM_PAINT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), 0});
    ::RestoreDC(dc, saved);
    drawButton(dc, layout.button);
    if (::GetFocus() == hwnd()) drawFocusFrame(dc);
}

void ScaledDatePicker::drawButton(HDC dc, const Rect& button) const
{
    const bool enabled = isEnabled();
    // The release of a press that dropped the calendar goes to the calendar.
    const bool pressed = m_pressed && ::GetKeyState(VK_LBUTTON) < 0;
    if (const UniqueTheme theme(::OpenThemeData(hwnd(), L"Scrollbar")); theme) {
        const int state = !enabled ? ABS_DOWNDISABLED : pressed ? ABS_DOWNPRESSED : ABS_DOWNNORMAL;
        ::DrawThemeBackground(theme.get(), dc, SBP_ARROWBTN, state, &button, nullptr);
        return;
    }
    Rect frame = button;
    ::DrawFrameControl(dc, &frame, DFC_SCROLL,
                       DFCS_SCROLLDOWN | (pressed ? DFCS_PUSHED : 0) | (!enabled ? DFCS_INACTIVE : 0));
}

void ScaledDatePicker::drawFocusFrame(HDC dc) const
{
    Rect frame = clientRect();
    frame.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    frame = frame.deflated(2, 2);
    if (frame.width() <= 0 || frame.height() <= 0) return;
    ::DrawFocusRect(dc, &frame);
}

} // namespace win
