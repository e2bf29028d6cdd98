/*
 * Paints rectangles into an array of 32-bit pixels, laid out row by row from the top, and sends
 * the finished picture to a device context in one call.
 */
#include "vu-ta/document/bars/PixelCanvas.h"

#include <algorithm>

namespace {

// A bitmap has red where a COLORREF has blue.
std::uint32_t toPixel(COLORREF color)
{
    // Pure red, 0x0000FF as a COLORREF, becomes 0xFF0000 here.
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

} // namespace

PixelCanvas::PixelCanvas(const win::Rect& area, COLORREF background)
    : m_area(area), m_pixels(static_cast<std::size_t>(area.width()) * area.height(), toPixel(background))
{}

void PixelCanvas::fill(const win::Rect& rect, COLORREF color)
{
    const win::Rect part = rect.intersection(m_area).moved(-m_area.topLeft());
    for (int y = part.top; y < part.bottom; ++y)
        std::fill_n(m_pixels.begin() + y * m_area.width() + part.left, part.width(), toPixel(color));
}

void PixelCanvas::copyTo(HDC dc) const
{
    const auto [width, height] = SIZE{m_area.size()};
    // The negative height makes row 0 the top one, as fill has it. Rows of 32-bit pixels need no
    // padding, so the array can be passed as it is.
    const BITMAPINFO topDown{{.biSize = sizeof(BITMAPINFOHEADER),
                              .biWidth = width,
                              .biHeight = -height,
                              .biPlanes = 1,
                              .biBitCount = 32,
                              .biCompression = BI_RGB}};
    ::SetDIBitsToDevice(dc, m_area.left, m_area.top, width, height, 0, 0, 0, height, m_pixels.data(), &topDown,
                        DIB_RGB_COLORS);
}
