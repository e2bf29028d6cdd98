/*
 * Copies an area of a device context into an array of 32-bit pixels, row by row from the top,
 * which can then be queried, compared or saved as PNG. The free functions take such pictures of
 * windows or of the screen.
 */
#include "tests/support/gui/Picture.h"

#include "tests/support/gui/Pump.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Runtime.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <gdiplus.h>

#include <cstdlib>

namespace test {
namespace {

constexpr CLSID PngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

} // namespace

Picture::Picture(HDC source, const win::Rect& area) : m_size(area.size()), m_pixels(area.width() * area.height())
{
    win::MemoryDc copy(m_size);
    win::copyPixels(copy, {win::Point(), m_size}, source, area.topLeft());
    // The negative height asks for the top row first, so the pixel at x, y has the index y * width
    // + x. Rows of 32-bit pixels need no padding.
    BITMAPINFO topDown{{sizeof(BITMAPINFOHEADER), m_size.cx, -m_size.cy, 1, 32, BI_RGB}};
    GetDIBits(win::ScreenDc(), copy.takeBitmap().get(), 0, m_size.cy, m_pixels.data(), &topDown, DIB_RGB_COLORS);
    // The top byte carries no colour; clearing it keeps it out of the comparison of pictures.
    for (std::uint32_t& pixel : m_pixels)
        pixel &= 0xFFFFFF;
}

COLORREF Picture::at(win::Point point) const
{
    if (!win::Rect(win::Point(), m_size).contains(point)) return CLR_INVALID;
    const std::uint32_t pixel = m_pixels[point.y * m_size.cx + point.x];
    // Red and blue trade places: a stored 0x112233 becomes the COLORREF 0x332211. RGB keeps just
    // the low byte of each argument.
    return RGB(pixel >> 16, pixel >> 8, pixel);
}

int Picture::count(COLORREF color, const win::Rect& area) const
{
    int found = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            found += at({x, y}) == color;
    return found;
}

bool Picture::savePng(const std::wstring& path) const
{
    const win::GdiPlusScope gdiPlus;
    // The bitmap uses this buffer without copying it and wants it writable. Both the buffer and
    // the GDI+ scope are declared before the bitmap, so they outlive it.
    std::vector<std::uint32_t> pixels = m_pixels;
    Gdiplus::Bitmap bitmap(m_size.cx, m_size.cy, m_size.cx * sizeof(std::uint32_t), PixelFormat32bppRGB,
                           reinterpret_cast<BYTE*>(pixels.data()));
    return bitmap.Save(path.c_str(), &PngEncoder, nullptr) == Gdiplus::Ok;
}

Picture capture(win::WindowRef window)
{
    pump();
    return {win::ClientDc(window, 0), window.clientRect()};
}

COLORREF pixelAt(win::WindowRef window, win::Point point)
{
    pump();
    return GetPixel(win::ClientDc(window, 0), point.x, point.y);
}

void screenshot(win::WindowRef window, const std::wstring& name)
{
    const wchar_t* folder = _wgetenv(L"VUTA_SCREENSHOTS");
    if (!folder) return;
    // Nothing tells when the display has caught up with the windows.
    (void)pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(Picture(win::ScreenDc(), window.windowRect()).savePng(std::wstring(folder) + L'/' + name + L".png"));
}

} // namespace test
