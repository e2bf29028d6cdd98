#include "vu-ta/controls/list/DropArrows.h"

#include "vu-ta/win/Gdi.h"

#include <array>

namespace {

constexpr win::WindowClass ArrowsClass{.name = L"DropArrows", .style = CS_SAVEBITS};
constexpr COLORREF ArrowColor = RGB(255, 0, 0);
constexpr int Breadth = 12;
constexpr int ArrowLength = 10;

using Outline = std::array<POINT, 7>;

std::array<Outline, 2> outlinesOf(int length, bool vertical)
{
    const int end = length;
    if (vertical)
        return {{{{{8, 0}, {8, 4}, {11, 4}, {6, 9}, {1, 4}, {4, 4}, {4, 0}}},
                 {{{4, end}, {4, end - 4}, {0, end - 4}, {6, end - 10}, {12, end - 4}, {8, end - 4}, {8, end}}}}};
    return {{{{{0, 9}, {4, 9}, {4, 12}, {10, 6}, {4, 0}, {4, 4}, {0, 4}}},
             {{{end, 4}, {end - 4, 4}, {end - 4, 0}, {end - 10, 6}, {end - 4, 12}, {end - 4, 9}, {end, 9}}}}};
}

win::UniqueRegion regionOf(const Outline& outline)
{
    return win::UniqueRegion(::CreatePolygonRgn(outline.data(), static_cast<int>(outline.size()), ALTERNATE));
}

} // namespace

bool CDropArrows::create(HWND owner, int gap, bool vertical)
{
    const int length = gap + 2 * ArrowLength;
    const win::Rect bounds({}, vertical ? win::Size(Breadth, length) : win::Size(length, Breadth));
    m_hotSpot = vertical ? win::Point(Breadth / 2 + 1, length / 2) : win::Point(length / 2, Breadth / 2 - 1);
    if (!Window::create(
            ArrowsClass,
            {.parent = owner, .bounds = bounds, .style = WS_POPUP | WS_DISABLED, .exStyle = WS_EX_TOOLWINDOW}))
        return false;

    const auto [first, second] = outlinesOf(length, vertical);
    win::UniqueRegion shape = regionOf(first);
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
    const win::Point corner = at - m_hotSpot;
    if (hwnd())
        ::SetWindowPos(hwnd(), nullptr, corner.x, corner.y, 0, 0,
                       SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
}

win::Result CDropArrows::onMessage(const win::Message& message)
{
    if (message.id != WM_ERASEBKGND) return Window::onMessage(message);
    win::fillRect(message.dc(), clientRect(), ArrowColor);
    return TRUE;
}
