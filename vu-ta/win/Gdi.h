// Making GDI objects, guards that put a device context back as it was, and the simplest drawing operations.
#pragma once

#include "vu-ta/win/Geometry.h"
#include "vu-ta/win/Handles.h"

#include <windows.h>

#include <functional>
#include <string_view>

namespace win {

[[nodiscard]] UniqueBrush makeBrush(COLORREF color);
[[nodiscard]] UniquePen makePen(COLORREF color, int width = 1, int style = PS_SOLID);
[[nodiscard]] UniqueFont makeFont(const LOGFONTW& description);
LOGFONTW describeFont(HFONT font);
/// The user's message, menu and caption fonts, among other things.
NONCLIENTMETRICSW nonClientMetrics();
Size bitmapSize(HBITMAP bitmap);
Size iconSize(HIMAGELIST images);

/// Parts of a window that are to be painted anew, with the background erased. They are joined into one region that
/// the window is given at the end of the scope: each invalidation is a request to the window system, and one for each
/// of some fifty changed rows takes longer than painting them.
class [[nodiscard]] InvalidArea {
public:
    explicit InvalidArea(HWND window) : m_window(window) {}
    InvalidArea(const InvalidArea&) = delete;
    InvalidArea& operator=(const InvalidArea&) = delete;
    ~InvalidArea();

    void add(const Rect& area);

private:
    HWND m_window;
    UniqueRegion m_region;
    UniqueRegion m_piece;
};

/// Selects a font, pen, brush or bitmap for a scope. Declare it after the object's owner.
class [[nodiscard]] Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(object ? ::SelectObject(dc, object) : nullptr) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection()
    {
        if (m_previous) ::SelectObject(m_dc, m_previous);
    }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

/// Restores everything at the end of a scope: objects, colours, modes, origin and clipping.
class [[nodiscard]] SavedDc {
public:
    explicit SavedDc(HDC dc) : m_dc(dc), m_state(::SaveDC(dc)) {}
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;
    ~SavedDc() { ::RestoreDC(m_dc, m_state); }

private:
    HDC m_dc;
    int m_state;
};

/// A `SavedDc` that also confines drawing to a rectangle.
class [[nodiscard]] ClipScope : public SavedDc {
public:
    ClipScope(HDC dc, const Rect& area) : SavedDc(dc)
    {
        ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    }
};

Rect clipBox(HDC dc);

void fillRect(HDC dc, const Rect& area, COLORREF color);
void fillRect(HDC dc, const Rect& area, HBRUSH brush);
/// A border of one pixel just inside the rectangle.
void frameRect(HDC dc, const Rect& area, COLORREF color);
/// With the selected pen; the end point is left out.
void drawLine(HDC dc, Point from, Point to);
void drawLine(HDC dc, Point from, Point to, COLORREF color);
void copyPixels(HDC target, const Rect& area, HDC source, Point sourceOrigin);

/// Drag feedback: inverts every other pixel, so that drawing it again removes it.
void invertHalftone(HDC dc, const Rect& area);
void invertHalftoneFrame(HDC dc, const Rect& area, int thickness);

/// These six use the selected font.
TEXTMETRICW textMetrics(HDC dc);
Size textExtent(HDC dc, std::wstring_view text);
/// How far one line of text reaches right of where it is drawn: its extent, or the right edge of its glyphs as they
/// are drawn where they reach further. Wine draws some sizes of a font with wider advances than it measures (Tahoma of
/// 14 pixels, the message font at 120 DPI), so a box of the text's extent cuts off its end.
int paintedWidth(HDC dc, std::wstring_view text);
/// The same of a text that DrawText lays out with `format` in lines of `width`: the width of its widest line, or how
/// far its glyphs reach as they are drawn where that is further. The lines stay those of the measure.
int paintedBlockWidth(HDC dc, std::wstring_view text, int width, UINT format);
/// How far the glyphs of one line of text reach right of where it is drawn, whatever the extent says; 0 for blanks.
/// At some sizes Wine also draws narrower than it measures (Tahoma of 11 pixels, the menu font at 96 DPI).
int inkedWidth(HDC dc, std::wstring_view text);
/// `format` holds DT_ flags; returns the height of the text.
int drawText(HDC dc, std::wstring_view text, Rect area, UINT format);
/// Whether the text shows whole in `area`, as drawText with an ellipsis in `format` decides before it shortens it.
bool showsWhole(HDC dc, std::wstring_view text, const Rect& area, UINT format);
/// Told of every text that drawText shortens with an ellipsis, and of every single line of such a text whose glyphs
/// reach out of `area` where they are drawn: lets a test judge the painted cells of a window.
using ShortenedTextObserver = std::function<void(HDC dc, std::wstring_view text, const Rect& area)>;
void observeShortenedTexts(ShortenedTextObserver observer);

/// The extent of one line on the screen.
Size textExtent(HFONT font, std::wstring_view text);

} // namespace win
