/*
 * Shows two arrows as one small popup window cut to their shape. create sizes the window for both
 * arrows and the gap, joins their outlines into its region and notes the hot spot. show then moves
 * that spot to a screen point, and the background erase paints the red.
 */
#include "vu-ta/controls/list/DropArrows.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

#include <array>

namespace {

constexpr win::WindowClass ArrowsClass{.name = L"DropArrows", .style = CS_SAVEBITS};
constexpr COLORREF ArrowColor = RGB(255, 0, 0);
constexpr int Breadth = 12;
constexpr int ArrowLength = 10;

using Outline = std::array<POINT, 7>;

int scaled(int pixels)
{
    return getUiResources().scaleX(pixels);
}

/// The arrows' corners are given at 96 DPI, those of the second arrow back from the far end.
std::array<Outline, 2> outlinesOf(int length, bool vertical)
{
    const auto s = scaled;
    const auto e = [&](int back) { return length - scaled(back); };
    if (vertical)
        return {
            {{{{s(8), 0}, {s(8), s(4)}, {s(11), s(4)}, {s(6), s(9)}, {s(1), s(4)}, {s(4), s(4)}, {s(4), 0}}},
             {{{s(4), length}, {s(4), e(4)}, {0, e(4)}, {s(6), e(10)}, {s(12), e(4)}, {s(8), e(4)}, {s(8), length}}}}};
    // At 96 DPI a gap of 20 makes the length 40, which puts the tips at x = 10 and x = 30.
    return {{{{{0, s(9)}, {s(4), s(9)}, {s(4), s(12)}, {s(10), s(6)}, {s(4), 0}, {s(4), s(4)}, {0, s(4)}}},
             {{{length, s(4)}, {e(4), s(4)}, {e(4), 0}, {e(10), s(6)}, {e(4), s(12)}, {e(4), s(9)}, {length, s(9)}}}}};
}

win::UniqueRegion regionOf(const Outline& outline)
{
    return win::UniqueRegion(::CreatePolygonRgn(outline.data(), static_cast<int>(outline.size()), ALTERNATE));
}

} // namespace

bool CDropArrows::create(HWND owner, int gap, bool vertical)
{
    const int length = gap + 2 * scaled(ArrowLength);
    const int breadth = scaled(Breadth);
    const win::Rect bounds({}, vertical ? win::Size(breadth, length) : win::Size(length, breadth));
    m_hotSpot = vertical ? win::Point(breadth / 2 + 1, length / 2) : win::Point(length / 2, breadth / 2 - 1);
    if (!Window::create(
            ArrowsClass,
            {.parent = owner, .bounds = bounds, .style = WS_POPUP | WS_DISABLED, .exStyle = WS_EX_TOOLWINDOW}))
        return false;

    const auto [first, second] = outlinesOf(length, vertical);
    win::UniqueRegion shape = regionOf(first);
    // The first region takes in the second, whose own handle is freed at the end of this
    // condition. Without the region the window would be a plain red rectangle, so it is destroyed
    // on failure.
    if (::CombineRgn(shape.get(), shape.get(), regionOf(second).get(), RGN_OR) == ERROR ||
        !::SetWindowRgn(hwnd(), shape.get(), FALSE)) {
        destroy();
        return false;
    }
    shape.release(); // It is the system's now.
    return true;
}

void CDropArrows::show(win::Point at) const
{
    // A hot spot of (7, 20) and a target of (500, 300) put the corner at (493, 280).
    const win::Point corner = at - m_hotSpot;
    if (hwnd())
        ::SetWindowPos(hwnd(), nullptr, corner.x, corner.y, 0, 0,
                       SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
}

win::Result CDropArrows::onMessage(const win::Message& message)
{
    if (message.id != WM_ERASEBKGND) return Window::onMessage(message);
    // The region clips this to the arrows; TRUE tells Windows that the erasing is done.
    win::fillRect(message.dc(), clientRect(), ArrowColor);
    return TRUE;
}
