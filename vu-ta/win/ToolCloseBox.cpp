#include "vu-ta/win/ToolCloseBox.h"

#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/SystemFunction.h"

#include <dwmapi.h>

#include <algorithm>

namespace win {
namespace {

/// The side of the box that the classic painter draws, whatever the resolution.
constexpr int SystemSide = 11;

/// Where the caption starts the title, and how far before its buttons the caption ends it, at 96 DPI.
constexpr int TitleIndent = 4;
constexpr int TitleGap = 4;

/// Then the desktop draws the frames, over whatever the program paints there.
bool framesAreComposed()
{
    static const auto isEnabled =
        findSystemFunction<decltype(::DwmIsCompositionEnabled)>(L"dwmapi.dll", "DwmIsCompositionEnabled");
    BOOL enabled = FALSE;
    return isEnabled && SUCCEEDED(isEnabled(&enabled)) && enabled;
}

void paintBox(WindowRef window, bool pressed)
{
    Rect box = toolCloseBox(window);
    if (box.isEmpty() || !window.isVisible()) return;
    const ClientDc dc(window, DCX_WINDOW);
    ::DrawFrameControl(dc, &box, DFC_CAPTION, DFCS_CAPTIONCLOSE | (pressed ? DFCS_PUSHED : 0));
}

bool isOverBox(WindowRef window, Point screen)
{
    return window.send(WM_NCHITTEST, 0, toLParam(screen)) == HTCLOSE;
}

} // namespace

Rect toolCloseBox(WindowRef window)
{
    constexpr DWORD Caption = WS_CAPTION | WS_SYSMENU;
    if (!(window.exStyle() & WS_EX_TOOLWINDOW) || (window.style() & Caption) != Caption) return {};
    const int side = scaleY(SystemSide);
    if (side <= SystemSide || framesAreComposed()) return {};

    // The caption lies on the client area, as wide as it, and the system centres its box in the caption's last square.
    const Rect client = window.toScreen(window.clientRect()).moved(-window.windowRect().topLeft());
    const int caption = ::GetSystemMetrics(SM_CYSMCAPTION);
    const int top = client.top - caption + (caption - 1 - side) / 2;
    const int left = client.right - (caption + 1 + side) / 2;
    return {left, top, left + side, top + side};
}

int toolTitleClientWidth(WindowRef window)
{
    const UniqueFont font = makeFont(nonClientMetrics().lfSmCaptionFont);
    if (!font) return 0;
    const ScreenDc dc;
    const Selection selected(dc, font.get());
    // The caption draws small text a little wider than it is measured, so a letter's width stays free before the box.
    const int title = textExtent(dc, window.text()).cx + textMetrics(dc).tmAveCharWidth;
    const int caption = ::GetSystemMetrics(SM_CYSMCAPTION);
    const int side = std::max(scaleY(SystemSide), SystemSide);
    // The caption ends the title before the room of its own buttons, and the box may take more.
    const int end = std::max((caption + 1 + side) / 2, ::GetSystemMetrics(SM_CXSMSIZE) + scaleX(TitleGap));
    return scaleX(TitleIndent) + title + end;
}

Result ToolCloseBox::onMessage(WindowRef window, const Message& message, const std::function<LRESULT()>& paintFrame)
{
    switch (message.id) {
    // The system paints the caption on these, and its own box with it.
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT: {
        if (toolCloseBox(window).isEmpty()) return Declined;
        const LRESULT result = paintFrame();
        paintBox(window, m_tracking && m_pressed);
        return result;
    }
    case WM_NCLBUTTONDOWN:
        if (message.wParam != HTCLOSE || toolCloseBox(window).isEmpty()) return Declined;
        window.setCapture();
        m_tracking = true;
        m_pressed = false;
        follow(window, message.point());
        return Handled;
    case WM_MOUSEMOVE:
        if (!m_tracking) return Declined;
        follow(window, window.toScreen(message.point()));
        return Handled;
    case WM_LBUTTONUP: {
        if (!m_tracking) return Declined;
        const Point screen = window.toScreen(message.point());
        const bool close = isOverBox(window, screen);
        window.releaseCapture(); // which ends the tracking
        if (close) window.send(WM_SYSCOMMAND, SC_CLOSE, toLParam(screen));
        return Handled;
    }
    case WM_CAPTURECHANGED:
        if (!m_tracking) return Declined;
        m_tracking = false;
        if (m_pressed) paintBox(window, false);
        return Declined;
    default: return Declined;
    }
}

void ToolCloseBox::follow(WindowRef window, Point screen)
{
    const bool over = isOverBox(window, screen);
    if (over == m_pressed) return;
    m_pressed = over;
    paintBox(window, over);
}

} // namespace win
