/*
 * Wraps GDI object creation, drawing and text measuring, and adds a second way to measure: draw
 * the text on a memory canvas and look for the rightmost pixel it darkens. The text functions that
 * are given a device context work with the font selected there, which inkRight carries over to its
 * canvas. drawText hands the text to DrawTextW, but when an observer is set and an ellipsis flag
 * is given it first asks showsWhole and paintsWhole whether the text would be cut. That observer
 * is shared by all callers.
 */
#include "vu-ta/win/Gdi.h"

#include "vu-ta/win/DeviceContext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

namespace win {
namespace {

constexpr UINT Ellipses = DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS;

ShortenedTextObserver& shortenedTextObserver()
{
    // Empty until observeShortenedTexts fills it, which is what drawText tests before it measures
    // anything.
    static ShortenedTextObserver observer;
    return observer;
}

HBRUSH halftoneBrush()
{
    // Made on the first call and kept from then on, so callers must not delete it. The pattern
    // bitmap can go at once, since a pattern brush does not depend on it after its creation.
    static const UniqueBrush brush = [] {
        constexpr std::array<WORD, 8> Chequers{0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        const UniqueBitmap pattern(::CreateBitmap(8, 8, 1, 1, Chequers.data()));
        return UniqueBrush(::CreatePatternBrush(pattern.get()));
    }();
    return brush.get();
}

/// The four sides of a frame, without overlap.
std::array<Rect, 4> sidesOf(const Rect& outer, int thickness)
{
    const Rect inner = outer.deflated(thickness, thickness);
    // Where the thickness leaves no hole, the whole rectangle becomes the first side and the other
    // three are empty: 3 on a rectangle of 10 by 6 leaves an inner height of 0.
    if (inner.isEmpty()) return {outer};
    // Top and bottom take the full width, left and right only the rows between. With an overlap,
    // invertHalftoneFrame would invert the corners twice and so leave them unchanged.
    return {Rect(outer.left, outer.top, outer.right, inner.top), Rect(outer.left, inner.top, inner.left, inner.bottom),
            Rect(inner.right, inner.top, outer.right, inner.bottom),
            Rect(outer.left, inner.bottom, outer.right, outer.bottom)};
}

/// Whether the glyphs of a single line that shows whole by its extent also stay within `area` where they are drawn.
bool paintsWhole(HDC dc, std::wstring_view text, const Rect& area, UINT format)
{
    if (!(format & DT_SINGLELINE)) return true;
    const int extent = textExtent(dc, text).cx;
    // Finds where the line starts for its alignment. In an area from 0 to 100, a centred extent of
    // 80 starts at 10, and glyphs painted 95 wide would end at 105 and not fit.
    int left = area.left;
    if (format & DT_CENTER)
        left += (area.width() - extent) / 2;
    else if (format & DT_RIGHT)
        left = area.right - extent;
    return left + paintedWidth(dc, text) <= area.right;
}

} // namespace

UniqueBrush makeBrush(COLORREF color)
{
    return UniqueBrush(::CreateSolidBrush(color));
}

UniquePen makePen(COLORREF color, int width, int style)
{
    return UniquePen(::CreatePen(style, width, color));
}

UniqueFont makeFont(const LOGFONTW& description)
{
    return UniqueFont(::CreateFontIndirectW(&description));
}

LOGFONTW describeFont(HFONT font)
{
    // Stays all zero if the font cannot be read.
    LOGFONTW description{};
    ::GetObjectW(font, sizeof description, &description);
    return description;
}

NONCLIENTMETRICSW nonClientMetrics()
{
    // The size member must be filled in before the call, which rejects a structure of unknown
    // size.
    NONCLIENTMETRICSW metrics{sizeof metrics};
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics;
}

Size bitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

Size iconSize(HIMAGELIST images)
{
    int width = 0;
    int height = 0;
    ::ImageList_GetIconSize(images, &width, &height);
    return {width, height};
}

InvalidArea::~InvalidArea()
{
    // Without a region no area was added, or each one was already invalidated on its own.
    if (m_region) ::InvalidateRgn(m_window, m_region.get(), TRUE);
}

void InvalidArea::add(const Rect& area)
{
    if (area.isEmpty()) return;
    if (!m_region) {
        m_region.reset(::CreateRectRgnIndirect(&area));
        // An area that cannot be collected is invalidated right away, here and below, so that it
        // is still repainted.
        if (!m_region) ::InvalidateRect(m_window, &area, TRUE);
        return;
    }
    // One scratch region is made at the second area and set anew for each later one.
    if (!m_piece) m_piece.reset(::CreateRectRgn(0, 0, 0, 0));
    const bool joined = m_piece && ::SetRectRgn(m_piece.get(), area.left, area.top, area.right, area.bottom) &&
                        ::CombineRgn(m_region.get(), m_region.get(), m_piece.get(), RGN_OR) != ERROR;
    if (!joined) ::InvalidateRect(m_window, &area, TRUE);
}

Rect clipBox(HDC dc)
{
    Rect box;
    ::GetClipBox(dc, &box);
    return box;
}

void fillRect(HDC dc, const Rect& area, COLORREF color)
{
    // The stock brush takes its colour from the device context, so no brush is created for a fill.
    // The earlier colour is put back for others who draw with it.
    const COLORREF previous = ::SetDCBrushColor(dc, color);
    fillRect(dc, area, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    ::SetDCBrushColor(dc, previous);
}

void fillRect(HDC dc, const Rect& area, HBRUSH brush)
{
    if (!area.isEmpty()) ::FillRect(dc, &area, brush);
}

void frameRect(HDC dc, const Rect& area, COLORREF color)
{
    for (const Rect& side : sidesOf(area, 1))
        fillRect(dc, side, color);
}

void drawLine(HDC dc, Point from, Point to)
{
    ::MoveToEx(dc, from.x, from.y, nullptr);
    ::LineTo(dc, to.x, to.y);
}

void drawLine(HDC dc, Point from, Point to, COLORREF color)
{
    const Selection pen(dc, ::GetStockObject(DC_PEN));
    const COLORREF previous = ::SetDCPenColor(dc, color);
    drawLine(dc, from, to);
    ::SetDCPenColor(dc, previous);
}

void copyPixels(HDC target, const Rect& area, HDC source, Point sourceOrigin)
{
    ::BitBlt(target, area.left, area.top, area.width(), area.height(), source, sourceOrigin.x, sourceOrigin.y, SRCCOPY);
}

void invertHalftone(HDC dc, const Rect& area)
{
    // PATINVERT combines brush and target by XOR. A monochrome pattern takes the text and
    // background colours of `dc`, so these must be the same when the feedback is drawn again to
    // remove it.
    const Selection brush(dc, halftoneBrush());
    ::PatBlt(dc, area.left, area.top, area.width(), area.height(), PATINVERT);
}

void invertHalftoneFrame(HDC dc, const Rect& area, int thickness)
{
    for (const Rect& side : sidesOf(area, thickness))
        invertHalftone(dc, side);
}

TEXTMETRICW textMetrics(HDC dc)
{
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    return metrics;
}

Size textExtent(HDC dc, std::wstring_view text)
{
    Size extent;
    ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent;
}

namespace {

/// Draws black on white into a canvas of `size` and gives the column right of the rightmost one that `draw` darkens,
/// or `least` where none right of it is.
int inkRight(HDC dc, Size size, int least, const std::function<void(HDC canvas)>& draw)
{
    BITMAPINFO format{};
    // The negative height puts the top row first, and 32 bits a pixel leave no padding between
    // rows, so pixel (x, y) is at y * size.cx + x.
    format.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                        .biWidth = size.cx,
                        .biHeight = -size.cy,
                        .biPlanes = 1,
                        .biBitCount = 32,
                        .biCompression = BI_RGB};
    void* bits = nullptr;
    const UniqueDc memory(::CreateCompatibleDC(dc));
    const UniqueBitmap bitmap(::CreateDIBSection(memory.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    // With `least` as the answer, paintedWidth falls back to the extent and inkedWidth to 0.
    if (!memory || !bitmap || !bits) return least;
    // Declared after the bitmap and its device context, so that the bitmap is deselected before it
    // is deleted.
    const Selection canvas(memory.get(), bitmap.get());
    const Selection font(memory.get(), ::GetCurrentObject(dc, OBJ_FONT));
    constexpr std::uint32_t White = 0x00FFFFFF;
    const std::span pixels(static_cast<std::uint32_t*>(bits), static_cast<size_t>(size.cx) * size.cy);
    std::ranges::fill(pixels, White);
    ::SetTextAlign(memory.get(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ::SetTextColor(memory.get(), RGB(0, 0, 0));
    ::SetBkMode(memory.get(), TRANSPARENT);
    // GDI may still hold this drawing in a batch, so it has to be flushed before the pixels are
    // read directly.
    draw(memory.get());
    ::GdiFlush();
    // Goes column by column from the right and stops at the first ink. The mask ignores the fourth
    // byte, which holds no colour.
    for (int x = size.cx - 1; x >= least; --x)
        for (int y = 0; y < size.cy; ++y)
            if ((pixels[static_cast<size_t>(y) * size.cx + x] & White) != White) return x + 1;
    return least;
}

} // namespace

int paintedWidth(HDC dc, std::wstring_view text)
{
    const int extent = textExtent(dc, text).cx;
    if (text.empty()) return extent;
    // The text is drawn black on white, a glyph's width from the left edge, and the rightmost column that it darkens
    // is its right edge. Drawn advances up to a fifth wider than the measured ones were seen; twice is room enough.
    const TEXTMETRICW metrics = textMetrics(dc);
    const int start = metrics.tmMaxCharWidth;
    // With a start of 20 and an extent of 50 the canvas is 140 wide and the search ends at column
    // 70. Ink up to column 74 gives 75 - 20 = 55.
    return inkRight(dc, Size(2 * (start + extent), metrics.tmHeight), start + extent,
                    [&](HDC canvas) { ::TextOutW(canvas, start, 0, text.data(), static_cast<int>(text.size())); }) -
           start;
}

int paintedBlockWidth(HDC dc, std::wstring_view text, int width, UINT format)
{
    if (text.empty()) return 0;
    Rect extent(0, 0, width, 0);
    ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &extent, format | DT_CALCRECT);
    const int measured = extent.width();
    const int height = std::max(extent.height(), 1);
    // A word too long to break can make `measured` exceed `width`, so the canvas allows for the
    // larger. The lines are still laid out in `width`, and DT_NOCLIP lets glyphs beyond it show up
    // in the search.
    return inkRight(dc, Size(2 * (std::max(width, measured) + textMetrics(dc).tmMaxCharWidth), height), measured,
                    [&](HDC canvas) {
                        Rect area(0, 0, width, height);
                        ::DrawTextW(canvas, text.data(), static_cast<int>(text.size()), &area, format | DT_NOCLIP);
                    });
}

int inkedWidth(HDC dc, std::wstring_view text)
{
    if (text.empty()) return 0;
    const int extent = textExtent(dc, text).cx;
    const TEXTMETRICW metrics = textMetrics(dc);
    const int start = metrics.tmMaxCharWidth;
    // The search goes down to `start`, not to the end of the extent as in paintedWidth, so
    // narrower ink is found too.
    return inkRight(dc, Size(2 * (start + extent), metrics.tmHeight), start,
                    [&](HDC canvas) { ::TextOutW(canvas, start, 0, text.data(), static_cast<int>(text.size())); }) -
           start;
}

int drawText(HDC dc, std::wstring_view text, Rect area, UINT format)
{
    if (text.empty()) return 0;
    // The costlier trial drawing in paintsWhole runs only when the plain measure already fits.
    if (shortenedTextObserver() && (format & Ellipses) &&
        (!showsWhole(dc, text, area, format) || !paintsWhole(dc, text, area, format)))
        shortenedTextObserver()(dc, text, area);
    return ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &area, format);
}

bool showsWhole(HDC dc, std::wstring_view text, const Rect& area, UINT format)
{
    Rect needed = area;
    // The ellipsis flags are dropped to measure the full text, and DT_MODIFYSTRING because the
    // characters behind the view must not be written to.
    const UINT measure = (format & ~(Ellipses | DT_MODIFYSTRING)) | DT_CALCRECT;
    ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &needed, measure);
    return needed.width() <= area.width() && ((format & DT_SINGLELINE) || needed.height() <= area.height());
}

void observeShortenedTexts(ShortenedTextObserver observer)
{
    // An empty function ends the observation.
    shortenedTextObserver() = std::move(observer);
}

Size textExtent(HFONT font, std::wstring_view text)
{
    const ScreenDc dc;
    // Declared after `dc`, so the former font is selected again before `dc` is destroyed.
    const Selection selected(dc, font);
    return textExtent(dc, text);
}

} // namespace win
