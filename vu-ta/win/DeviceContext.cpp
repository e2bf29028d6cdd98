#include "vu-ta/win/DeviceContext.h"

#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Handles.h"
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

namespace {

// `invalid`, in the coordinates of `area`, may confine the painting further, where the target shows no more of it.
void paintBuffered(HDC target, const Rect& area, const Painter& paint, HRGN invalid)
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
        if (invalid && ::OffsetRgn(invalid, -area.left, -area.top) != ERROR)
            ::ExtSelectClipRgn(buffer, invalid, RGN_AND);
        paint(buffer, area);
    }
    copyPixels(target, area, buffer, area.topLeft());
    spare = std::move(buffer);
}

} // namespace

void paintBuffered(HDC target, const Rect& area, const Painter& paint)
{
    paintBuffered(target, area, paint, nullptr);
}

Result paintBuffered(HWND window, const Message& message, const Painter& paint)
{
    switch (message.id) {
    case WM_ERASEBKGND: return TRUE;
    case WM_PRINTCLIENT: paintBuffered(message.dc(), WindowRef(window).clientRect(), paint); return Handled;
    case WM_PAINT: {
        // The screen takes only the invalid part, which after a change of a few scattered rows is much smaller than
        // the rectangle around it. Painters that are clipped to it leave out what would not be seen.
        const UniqueRegion invalid(::CreateRectRgn(0, 0, 0, 0));
        const bool scattered = invalid && ::GetUpdateRgn(window, invalid.get(), FALSE) == COMPLEXREGION;
        const PaintDc dc(window);
        paintBuffered(dc, dc.area(), paint, scattered ? invalid.get() : nullptr);
        return Handled;
    }
    default: return Declined;
    }
}

} // namespace win
