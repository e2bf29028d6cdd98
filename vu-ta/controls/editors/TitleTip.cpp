/*
 * Shows the full text of a cell in a small popup when the cell is too narrow for it. `show`
 * measures the text, places the window and displays it without taking the activation; it goes away
 * when the mouse leaves it or `hideAll` runs. Mouse buttons pressed on the tip are passed to the
 * parent window, as if the tip were not there.
 */
#include "vu-ta/controls/editors/TitleTip.h"

#include "vu-ta/controls/drawing/RoundedPanel.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

namespace {

constexpr win::WindowClass TipClass{.name = L"TitleTip", .style = CS_DBLCLKS | CS_SAVEBITS};

// The class name finds the tips of every owner on the thread; returning TRUE keeps the enumeration
// going.
BOOL CALLBACK hideIfTip(HWND window, LPARAM)
{
    const win::WindowRef tip = window;
    if (tip.isVisible() && tip.className() == TipClass.name) tip.setVisible(false);
    return TRUE;
}

// At 96 DPI.
constexpr int Padding = 5;
constexpr int Indent = 40;
constexpr int LimitMargin = 10;
constexpr int DropAtLimit = 20;

win::Size measure(HFONT font, std::wstring_view text)
{
    const win::ScreenDc dc;
    const win::Selection selectedFont(dc, font);
    // DT_CALCRECT only measures, and DT_NOPREFIX counts "&" as a character, as `paint` draws it.
    win::Rect extent;
    ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_NOPREFIX);
    return extent.size();
}

} // namespace

bool CTitleTip::create(HWND parent, bool themed)
{
    m_tooltip.destroy();
    destroy();
    m_parent = parent;
    m_themed = themed;
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    return Window::create(TipClass, {.parent = parent, .style = WS_POPUP, .exStyle = exStyle}) &&
           m_tooltip.create(hwnd());
}

bool CTitleTip::show(const win::Rect& rect, const std::optional<win::Rect>& limit, std::wstring_view text,
                     std::wstring_view tipText)
{
    // Measured in the parent's font, unlike the tip itself. In a cell 100 wide, a text of 99 shows
    // no tip and one of 100 does.
    if (!hwnd() || text.empty() || measure(m_parent.font(), text).cx < rect.width()) return false;
    setText(text);
    m_tooltip.setTool(hwnd(), tipText);
    m_tooltip.setActive(!tipText.empty());

    const win::Rect place = placeFor(rect, limit, text);
    invalidate();
    return ::SetWindowPos(hwnd(), nullptr, place.left, place.top, place.width(), place.height(),
                          SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOCOPYBITS);
}

void CTitleTip::hideAll()
{
    ::EnumThreadWindows(::GetCurrentThreadId(), &hideIfTip, 0);
}

win::Rect CTitleTip::placeFor(const win::Rect& rect, const std::optional<win::Rect>& limit,
                              std::wstring_view text) const
{
    const win::Size extent = measure(m_ui.getFont(), text);
    const int padding = m_ui.scaleX(2 * Padding);
    const win::Rect place({rect.left + m_ui.scaleX(Indent), rect.top}, {extent.cx + padding, extent.cy + padding});
    if (!limit || place.right <= limit->right) return place;
    // Unscaled, a tip from 140 to 350 with a limit at 300 moves by 300 - 10 - 350 = -60, to 80
    // through 290, and 20 down.
    return place.moved(limit->right - m_ui.scaleX(LimitMargin) - place.right, m_ui.scaleY(DropAtLimit));
}

win::Result CTitleTip::onMessage(const win::Message& message)
{
    // The range holds press, release and double click of the left, right and middle buttons.
    if (message.id >= WM_LBUTTONDOWN && message.id <= WM_MBUTTONDBLCLK) {
        forwardButton(message);
        return win::Handled;
    }
    switch (message.id) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Windows drops the tracking once it has reported a leave, so each move asks for it again.
    case WM_MOUSEMOVE: trackMouseLeave(); return win::Handled;
    case WM_MOUSELEAVE: hide(); return win::Handled;
    default: return win::paintBuffered(hwnd(), message, [this](HDC dc, const win::Rect&) { paint(dc); });
    }
}

void CTitleTip::paint(HDC dc) const
{
    const win::Rect client = clientRect();
    const COLORREF textColor = ::GetSysColor(m_themed ? COLOR_WINDOWTEXT : COLOR_INFOTEXT);
    win::fillRect(dc, client, ::GetSysColor(m_themed ? COLOR_WINDOW : COLOR_INFOBK));
    if (m_themed)
        drawRoundedPanel(dc, client, GreyPanel);
    else
        win::frameRect(dc, client, textColor);

    const win::SavedDc saved(dc);
    ::SelectObject(dc, m_ui.getFont());
    ::SetTextColor(dc, textColor);
    ::SetBkMode(dc, TRANSPARENT);
    win::drawText(dc, text(), client.moved(m_ui.scaleX(Padding), m_ui.scaleY(Padding)), DT_NOPREFIX);
}

// The parent's hit test decides the form: client coordinates for its client area, otherwise the
// frame message with the hit code and screen coordinates. WM_RBUTTONDOWN, three above
// WM_LBUTTONDOWN, becomes WM_NCRBUTTONDOWN. Posting lets this handler return before the parent
// reacts.
void CTitleTip::forwardButton(const win::Message& message) const
{
    const win::Point screen = toScreen(message.point());
    const LRESULT hit = m_parent.send(WM_NCHITTEST, 0, win::toLParam(screen));
    // The button messages of the client area and of the frame are numbered alike.
    if (hit == HTCLIENT)
        m_parent.post(message.id, message.wParam, win::toLParam(m_parent.toClient(screen)));
    else
        m_parent.post(message.id - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, hit, win::toLParam(screen));
}
