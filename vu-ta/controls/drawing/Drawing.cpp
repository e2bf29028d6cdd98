/*
 * Small GDI painters shared by the controls: text with an engraved shadow, arrows, expand buttons,
 * check boxes and gradients. They draw straight into the device context they are given. The
 * shadowed text depends on `strokesRunHeavy`, which renders a letter off screen to measure the
 * font and remembers the answer; that table is the one piece of state kept between calls.
 */
#include "vu-ta/controls/drawing/Drawing.h"

#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace {

constexpr int ShadowLightening = 60;
constexpr int FaintShadowLightening = 80;
constexpr int OutlineScale = 8;       // a size at which hinting no longer changes the weight of strokes
constexpr int LargestFlatButton = 12; // larger expand buttons cast a shadow

// The width serves for both directions, so the rectangle has to be square. A width of 9 gives an
// inset of 2 and a middle 4 pixels from the edge.
void drawExpandSign(HDC dc, const win::Rect& square, bool expanded, COLORREF color)
{
    const win::Rect sign = square.deflated(square.width() / 4, square.width() / 4);
    const win::Point middle = square.topLeft() + win::Point(square.width() / 2, square.width() / 2);
    win::drawLine(dc, {sign.left, middle.y}, {sign.right, middle.y}, color);
    if (!expanded) win::drawLine(dc, {middle.x, sign.top}, {middle.x, sign.bottom}, color);
    win::frameRect(dc, square, color);
}

TRIVERTEX vertex(LONG x, LONG y, COLORREF color)
{
    // GradientFill takes 16 bits per channel, with the 8-bit value in the upper byte: 0x80 becomes
    // 0x8000.
    const auto wide = [](BYTE channel) { return static_cast<COLOR16>(channel << 8); };
    return {x, y, wide(GetRValue(color)), wide(GetGValue(color)), wide(GetBValue(color)), 0};
}

/// The ink across the middle of an "l" of the font: the width of its strokes in pixels, fractions included.
double strokeWidth(const LOGFONTW& description)
{
    const win::UniqueFont font = win::makeFont(description);
    win::Size size = win::textExtent(font.get(), L"l");
    // The letter is drawn 2 pixels in, which leaves room on both sides for smoothed edges that
    // reach beyond its extent.
    size.cx += 4;
    win::MemoryDc dc(size);
    if (!dc) return 0;
    const win::Selection selected(dc, font.get());
    win::fillRect(dc, {{}, size}, RGB(255, 255, 255));
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutW(dc, 2, 0, L"l", 1);
    // Black on white makes the darkness of a pixel its share of ink: black adds 1, a grey of 128
    // about 0.5. One row at half height is enough, as the stem of the letter crosses it.
    double ink = 0;
    for (int x = 0; x < size.cx; ++x)
        ink += (255 - GetGValue(::GetPixel(dc, x, size.cy / 2))) / 255.0;
    return ink;
}

} // namespace

bool strokesRunHeavy(HFONT font)
{
    const LOGFONTW description = win::describeFont(font);
    using Key = std::tuple<std::wstring, LONG, LONG, BYTE>;
    // Measuring renders the letter at two sizes, so the answer is kept per face, height, weight
    // and italics. Fonts that differ in other attributes share one answer.
    static std::map<Key, bool> known;
    const Key key{description.lfFaceName, description.lfHeight, description.lfWeight, description.lfItalic};
    if (const auto found = known.find(key); found != known.end()) return found->second;

    LOGFONTW large = description;
    large.lfHeight *= OutlineScale;
    // Scaled back, the large letter shows the width the outline asks for. If it measures 8.8
    // pixels, the outline is 1.1, and a small letter counts as heavy above 1.4. A measurement that
    // fails in both sizes gives 0 and so "not heavy".
    const double outline = strokeWidth(large) / OutlineScale;
    constexpr double Rounding = 0.3; // more than hinting adds where the shadow still reads as an engraving
    return known[key] = strokeWidth(description) > outline + Rounding;
}

int drawShadowedText(HDC dc, std::wstring_view text, const RECT& rect, UINT format, bool shadow)
{
    if (shadow) {
        const bool heavy = strokesRunHeavy(static_cast<HFONT>(::GetCurrentObject(dc, OBJ_FONT)));
        const int lightening = heavy ? FaintShadowLightening : ShadowLightening;
        // SetTextColor returns the colour it replaces, which is put back before the text itself is
        // drawn over its shadow.
        const COLORREF color = ::SetTextColor(dc, lightenColor(::GetTextColor(dc), lightening));
        win::drawText(dc, text, win::Rect(rect).moved(1, 0), format);
        ::SetTextColor(dc, color);
    }
    return win::drawText(dc, text, rect, format);
}

void drawRightArrow(HDC dc, int x, int y, int height)
{
    const win::Selection pen(dc, ::GetStockObject(BLACK_PEN));
    // The columns shrink by one pixel at both ends: a height of 7 gives spans of 7, 5, 3 and 1,
    // and the loop stops before a span of zero.
    for (int column = 0; 2 * column < height; ++column)
        win::drawLine(dc, {x + column, y + column}, {x + column, y + height - column});
}

void drawArrowPolygon(const UiResources& ui, HDC dc, const RECT& rect, ArrowStyle style)
{
    RECT button = rect;
    if (style.sunken) ::DrawEdge(dc, &button, BDR_SUNKENOUTER, BF_RECT);
    if (style.raised && style.filled) ::DrawEdge(dc, &button, BDR_RAISEDINNER, BF_RECT);

    win::Rect area = win::Rect(rect).deflated(ui.scaleX(3), ui.scaleX(1));
    area.top += area.height() % 2; // an even height gives the tip a pixel of its own
    const int half = area.height() / 2;
    const LONG base = style.pointLeft ? area.right : area.left;
    const LONG tip = style.pointLeft ? base - half : base + half;
    // The first corner is repeated because Polyline, unlike Polygon, does not close the figure.
    const POINT corners[] = {{base, area.top}, {base, area.bottom}, {tip, area.top + half}, {base, area.top}};
    (style.filled ? ::Polygon : ::Polyline)(dc, corners, std::size(corners));
}

void drawExpandButton(HDC dc, const RECT& square, bool expanded, ExpandButtonLook look)
{
    const FixedColor shadow = look == ExpandButtonLook::Disabled ? FixedColor::LightGrey : FixedColor::Grey;
    const FixedColor main = look == ExpandButtonLook::Normal ? FixedColor::Black : shadow;
    const win::Rect box = square;
    // The shadow lies one pixel down and to the right and is drawn first, so that the sign covers
    // it where they overlap.
    if (box.width() > LargestFlatButton) drawExpandSign(dc, box.moved(1, 1), expanded, getFixedColor(shadow));
    drawExpandSign(dc, box, expanded, getFixedColor(main));
}

void drawCheckBox(HDC dc, const RECT& rect, bool checked, bool disabled)
{
    const UiResources& ui = getUiResources();
    const Icon icon = disabled ? (checked ? Icon::CheckedDisabled : Icon::UncheckedDisabled)
                               : (checked ? Icon::Checked : Icon::Unchecked);
    // Centred in height but flush left: a box of 16 in a row of 20 starts 2 pixels down.
    const int top = rect.top + (win::Rect(rect).height() - ui.getMetrics().checkBoxSize) / 2;
    ::ImageList_Draw(ui.getCheckBoxImageList(), ui.getCommandImageIndex2(icon), dc, rect.left, top, ILD_TRANSPARENT);
}

RECT getCellMarkerRect(const UiResources& ui, POINT origin)
{
    return win::Rect(ui.getMetrics().markerRect).moved(origin);
}

void fillGradientRect(HDC dc, const RECT& rect, COLORREF from, COLORREF to, ULONG mode)
{
    TRIVERTEX corners[] = {vertex(rect.left, rect.top, from), vertex(rect.right, rect.bottom, to)};
    // The mesh holds indexes into `corners`, the upper left and the lower right vertex.
    GRADIENT_RECT mesh{0, 1};
    ::GradientFill(dc, corners, std::size(corners), &mesh, 1, mode);
}

void fillDirectionalGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to)
{
    const win::Rect given = rect;
    const bool horizontal = std::abs(given.width()) > std::abs(given.height());
    // A rectangle may run backwards, and `from` belongs to its given start. From x = 100 to x = 40
    // the width is -60, so the colours change places before the rectangle is put in order.
    if ((horizontal ? given.width() : given.height()) < 0) std::swap(from, to);
    fillGradientRect(dc, win::Rect::between(given.topLeft(), given.bottomRight()), from, to,
                     horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}
