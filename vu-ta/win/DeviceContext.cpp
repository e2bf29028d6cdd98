#include "vu-ta/win/DeviceContext.h"

#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/WindowRef.h"

#include <algorithm>
#include <utility>

namespace win {

MemoryDc::MemoryDc(Size size, HDC like) : m_size(size)
{
    const int width = std::max<int>(size.cx, 1);
    const int height = std::max<int>(size.cy, 1);
    m_bitmap.reset(like ? ::CreateCompatibleBitmap(like, width, height)
                        : ::CreateCompatibleBitmap(ScreenDc(), width, height));
    if (!m_bitmap) return;
    m_dc.reset(::CreateCompatibleDC(like));
    ::SelectObject(m_dc.get(), m_bitmap.get());
}

MemoryDc& MemoryDc::operator=(MemoryDc&& other) noexcept
{
    m_dc = std::move(other.m_dc);
    m_bitmap = std::move(other.m_bitmap);
    m_size = other.m_size;
    return *this;
}

UniqueBitmap MemoryDc::takeBitmap()
{
    m_dc.reset();
    return std::move(m_bitmap);
}

void paintBuffered(HDC target, const Rect& area, const Painter& paint)
{
    if (area.isEmpty()) return;
    // Kept from one call to the next, because fresh memory costs more than most painting. It is taken out while it is
    // in use, so a painter may paint another window.
    static MemoryDc spare;
    MemoryDc buffer = std::move(spare);
    const Size size(std::max<int>(buffer.size().cx, area.width()), std::max<int>(buffer.size().cy, area.height()));
    if (buffer.size() != size) buffer = MemoryDc(size);
    if (!buffer) return paint(target, area);

    ::SetWindowOrgEx(buffer, area.left, area.top, nullptr);
    {
        const ClipScope clip(buffer, area);
        paint(buffer, area);
    }
    copyPixels(target, area, buffer, area.topLeft());
    spare = std::move(buffer);
}

Result paintBuffered(HWND window, const Message& message, const Painter& paint)
{
    switch (message.id) {
    case WM_ERASEBKGND: return TRUE;
    case WM_PRINTCLIENT: paintBuffered(message.dc(), WindowRef(window).clientRect(), paint); return Handled;
    case WM_PAINT: {
        const PaintDc dc(window);
        paintBuffered(dc, dc.area(), paint);
        return Handled;
    }
    default: return Declined;
    }
}

} // namespace win
