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

bool DatePickerLook::Layout::isThePickersOwn() const
{
    return button.width() == PickersButtonWidth && textDrop == 0;
}

DatePickerLook::Layout DatePickerLook::layoutOf(WindowRef picker)
{
    const Rect client = picker.clientRect();
    Layout layout;
    layout.button = {client.right - PickersButtonWidth, client.top, client.right, client.bottom};
    const ClientDc dc(picker);
    const HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HFONT>(picker.send(WM_GETFONT)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, before);
    layout.textBand = metrics.tmHeight + PickersTextLeading;
    // The up-down arrows of a picker of times are a control of their own.
    if ((picker.style() & DTS_UPDOWN) || screenDpi().cy <= DesignDpi) return layout;

    layout.button.left = client.right - std::min(scaleX(PickersButtonWidth), client.width());
    layout.textDrop = std::max(0, (client.height() - layout.textBand) / 2);
    return layout;
}

Result DatePickerLook::onMessage(WindowRef picker, const Message& message, const PickersOwn& pickersOwn)
{
    const bool framed = m_focus == Focus::Framed;
    switch (message.id) {
    case WM_PAINT: {
        const Layout now = layoutOf(picker);
        if (!now.isThePickersOwn()) {
            paint(picker, now, pickersOwn);
            return Handled;
        }
        if (!framed) return Declined;
        const LRESULT result = pickersOwn(message);
        if (::GetFocus() == picker) drawFocusFrame(picker, ClientDc(picker));
        return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        if (!framed) return Declined;
        const LRESULT result = pickersOwn(message);
        picker.invalidate(false);
        return result;
    }
    default: break;
    }
    if (!isMouseMessage(message.id)) return Declined;

    const Layout now = layoutOf(picker);
    const bool onButton = now.button.contains(message.point());
    const bool ownLook = now.isThePickersOwn();
    if (message.id == WM_LBUTTONDOWN && onButton) m_pressed = true;
    if (message.id == WM_LBUTTONUP && m_pressed) {
        m_pressed = false;
        if (!ownLook) picker.invalidate(false);
    }
    const LRESULT result = pickersOwn(mapped(message, now));
    if (message.id == WM_LBUTTONDOWN && onButton && !ownLook && picker.exists()) picker.invalidate(false);
    return result;
}

Message DatePickerLook::mapped(const Message& message, const Layout& layout)
{
    Point point = message.point();
    if (layout.button.contains(point)) {
        point.x = std::max<int>(point.x, layout.button.right - PickersButtonWidth);
    } else if (point.x < layout.button.left) {
        point.y = std::clamp<int>(point.y - layout.textDrop, 0, std::max(layout.textBand - 1, 0));
    }
    return {message.id, message.wParam, MAKELPARAM(point.x, point.y)};
}

void DatePickerLook::paint(WindowRef picker, const Layout& layout, const PickersOwn& pickersOwn) const
{
    // What the picker marks for repainting is where it drew things, not where they are shown.
    picker.invalidate(true);
    const PaintDc dc(picker);
    const int saved = ::SaveDC(dc);
    ::SetViewportOrgEx(dc, 0, layout.textDrop, nullptr);
    // The picker paints into the context that the message brings, as for WM_PRINTCLIENT.
    pickersOwn({WM_PAINT, reinterpret_cast<WPARAM>(static_cast<HDC>(dc)), 0});
    ::RestoreDC(dc, saved);
    drawButton(picker, dc, layout.button);
    if (m_focus == Focus::Framed && ::GetFocus() == picker) drawFocusFrame(picker, dc);
}

void DatePickerLook::drawButton(WindowRef picker, HDC dc, const Rect& button) const
{
    const bool enabled = picker.isEnabled();
    // The release of a press that dropped the calendar goes to the calendar.
    const bool pressed = m_pressed && ::GetKeyState(VK_LBUTTON) < 0;
    if (const UniqueTheme theme(::OpenThemeData(picker, L"Scrollbar")); theme) {
        const int state = !enabled ? ABS_DOWNDISABLED : pressed ? ABS_DOWNPRESSED : ABS_DOWNNORMAL;
        ::DrawThemeBackground(theme.get(), dc, SBP_ARROWBTN, state, &button, nullptr);
        return;
    }
    Rect frame = button;
    ::DrawFrameControl(dc, &frame, DFC_SCROLL,
                       DFCS_SCROLLDOWN | (pressed ? DFCS_PUSHED : 0) | (!enabled ? DFCS_INACTIVE : 0));
}

void DatePickerLook::drawFocusFrame(WindowRef picker, HDC dc) const
{
    Rect frame = picker.clientRect();
    frame.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    frame = frame.deflated(2, 2);
    if (frame.width() <= 0 || frame.height() <= 0) return;
    ::DrawFocusRect(dc, &frame);
}

Result ScaledDatePicker::onMessage(const Message& message)
{
    const auto pickersOwn = [this](const Message& message) { return defaultProcessing(message); };
    if (const Result result = m_look.onMessage(*this, message, pickersOwn)) return result;
    return Window::onMessage(message);
}

} // namespace win
