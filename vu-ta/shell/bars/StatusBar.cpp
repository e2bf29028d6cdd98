/*
 * Wraps the standard status bar control and paints it itself, so that it matches the colour of the
 * menu. Texts set for a pane are kept in m_texts and also handed to the control, while a prompt
 * lives apart in m_prompt and hides the panes without changing them. On WM_SIZE the control first
 * resizes itself and then gets new pane edges; other messages go through buffered painting.
 * Painting asks the control for the pane rectangles, so the layout has to be sent before they are
 * right.
 */
#include "vu-ta/shell/bars/StatusBar.h"

#include "basekit/Text.h"
#include "vu-ta/controls/SmallIcons.h"
#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/resources/Icon.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

namespace {

constexpr int ControlId = 0xE801;
constexpr int TextMargin = 5;
constexpr int SeparatorMargin = 2;

struct PaneWidth {
    StatusPane pane;
    int width; ///< at 96 DPI; the first pane takes what the others leave
};
// The position in this array is also the part number in the control: setPaneText, layOutPanes and
// paintPanes rely on it, so reordering the entries moves the panes.
constexpr std::array<PaneWidth, 4> Panes{
    {{StatusPane::Message, 0}, {StatusPane::ChartDate, 150}, {StatusPane::ServerIcon, 24}, {StatusPane::Spare, 30}}};

/// In the order of `ServerIcon`.
constexpr std::array ServerIcons{Icon::NoServer, Icon::ServerUnreachable, Icon::ServerUnchanged, Icon::ServerChanged};

COLORREF backgroundColor()
{
    return getUiResources().getColor(UiColor::MenuBackground);
}

COLORREF gripColor()
{
    return adjustColor(backgroundColor(), -50, 50);
}

int scaled(int pixels)
{
    return getUiResources().scaleX(pixels);
}

void paintText(HDC dc, win::Rect area, std::wstring_view text)
{
    area.left += scaled(TextMargin);
    win::drawText(dc, text, area, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void paintIcon(HDC dc, const win::Rect& pane, size_t image)
{
    if (image >= ServerIcons.size()) return;
    // The picture drawn at the size of the other icons, never a small one stretched, or a smaller one where that does
    // not fit into the pane.
    const auto fits = [&](int side) { return side <= pane.height() && side + scaled(2) <= pane.width(); };
    int size = getUiResources().getIconSize();
    // Takes the first smaller size that fits, going down. In a pane 24 wide and 22 high at 96 DPI,
    // an icon size of 32 drops to 24, which needs 26 in width, and then to 20, which needs 22 and
    // stays. If nothing fits, 16 is used.
    for (const int smaller : {32, 24, 20, 16})
        if (!fits(size) && smaller < size) size = smaller;
    const win::Rect square = win::Rect(0, 0, size, size).centeredOn(pane).moved(scaled(2), -scaled(1));
    DrawIconEx(dc, square.left, square.top, getIconForId(ServerIcons[image], size), size, size, 0, nullptr, DI_NORMAL);
}

void paintGrip(HDC dc, win::Point corner)
{
    constexpr int Diagonals = 4;
    const int pitch = scaled(4), inset = scaled(3), shadow = scaled(1);
    const win::Size dot(scaled(2), scaled(2));
    for (int diagonal = 0; diagonal < Diagonals; ++diagonal) {
        // Diagonal 0 is the single dot next to the corner and diagonal 3 has four, which makes a
        // triangle of ten dots.
        for (int step = 0; step <= diagonal; ++step) {
            const win::Rect place(corner - win::Point(inset + pitch * (diagonal - step), inset + pitch * step), dot);
            win::fillRect(dc, place, RGB(255, 255, 255));
            // Painted after the white dot and shifted up and left, so that a white edge remains at
            // the right and bottom.
            win::fillRect(dc, place.moved(-shadow, -shadow), gripColor());
        }
    }
}

} // namespace

bool CCustomControlBar::create(HWND frame, bool visible)
{
    // WS_VISIBLE is taken out of the common child style first, so that `visible` alone decides;
    // isShown() reads this bit.
    const DWORD style = (win::ChildStyle & ~WS_VISIBLE) | SBARS_SIZEGRIP | (visible ? WS_VISIBLE : 0);
    if (!Window::create({.name = STATUSCLASSNAMEW}, {.parent = frame, .style = style, .id = ControlId})) return false;
    layOutPanes();
    setPaneText(StatusPane::Message, ReadyText);
    return true;
}

void CCustomControlBar::setPaneText(StatusPane pane, std::wstring_view text)
{
    const auto found = std::ranges::find(Panes, pane, &PaneWidth::pane);
    if (found == Panes.end() || m_texts[pane] == text) return;
    // Copied before it is sent, because the message needs a terminated string and a view need not
    // end in a zero.
    m_texts[pane] = text;
    // The control's own copy is what screen readers get, and setting it repaints the pane.
    send(SB_SETTEXTW, found - Panes.begin(), win::toLParam(m_texts[pane].c_str()));
}

std::wstring CCustomControlBar::paneText(StatusPane pane) const
{
    const auto found = m_texts.find(pane);
    return found != m_texts.end() ? found->second : std::wstring();
}

void CCustomControlBar::showPrompt(std::wstring_view text)
{
    // An empty text still counts as a prompt and blanks the panes, because paint() asks only
    // whether one is set.
    m_prompt = text;
    invalidate();
}

void CCustomControlBar::hidePrompt()
{
    m_prompt.reset();
    invalidate();
}

win::Result CCustomControlBar::onMessage(const win::Message& message)
{
    if (message.id == WM_SIZE) {
        const LRESULT result = defaultProcessing(message);
        layOutPanes();
        return result;
    }
    return win::paintBuffered(hwnd(), message, [this](HDC dc, const win::Rect&) { paint(dc); });
}

void CCustomControlBar::layOutPanes() const
{
    std::array<int, Panes.size()> rightEdges{};
    int right = clientRect().right;
    // Goes from right to left, so that the first pane gets the rest. At 96 DPI and a width of 800
    // the edges are 596, 746, 770 and 800. In a narrow window they stop at 0, since the control
    // reads an edge of -1 as "up to the border".
    for (size_t index = Panes.size(); index-- > 0;) {
        rightEdges[index] = std::max(right, 0);
        right -= scaled(Panes[index].width);
    }
    send(SB_SETPARTS, rightEdges.size(), win::toLParam(rightEdges.data()));
    invalidate();
}

void CCustomControlBar::paint(HDC dc) const
{
    const win::Rect client = clientRect();
    const win::SavedDc saved(dc);
    win::fillRect(dc, client, backgroundColor());
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);

    if (m_prompt)
        paintText(dc, client, *m_prompt);
    else
        paintPanes(dc);
    // A maximised window cannot be resized by its corner, so it shows no grip.
    if (!IsZoomed(parent())) paintGrip(dc, client.bottomRight());
}

void CCustomControlBar::paintPanes(HDC dc) const
{
    const int margin = scaled(SeparatorMargin);
    const int bottom = clientRect().bottom - margin;
    for (size_t index = 0; index < Panes.size(); ++index) {
        win::Rect area;
        send(SB_GETRECT, index, win::toLParam(&area));
        if (index > 0) win::drawLine(dc, {area.left, margin}, {area.left, bottom}, gripColor());

        const std::wstring text = paneText(Panes[index].pane);
        if (Panes[index].pane == StatusPane::ServerIcon)
            paintIcon(dc, area, leadingUnsigned(text));
        else
            paintText(dc, area, text);
    }
}
