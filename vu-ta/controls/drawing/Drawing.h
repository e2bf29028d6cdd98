// Painters of the small things that recur all over the program: shadowed text, markers and gradients.
// They leave the device context as they found it.
#pragma once

#include <windows.h>

#include <string_view>

class UiResources;

/// DrawText in the current text colour, with `shadow` over a lighter copy one pixel to the right.
int drawShadowedText(HDC dc, std::wstring_view text, const RECT& rect, UINT format, bool shadow);
/// Hinting rounds strokes to whole pixels, so at some sizes a font comes out much heavier than its outline (1.6 pixels
/// become 2), and a shadow one pixel beside its strokes would make it look bold. Such a font casts a fainter shadow.
bool strokesRunHeavy(HFONT font);

/// A black triangle that points right, about half as wide as it is high; (x, y) is its top corner.
void drawRightArrow(HDC dc, int x, int y, int height);

struct ArrowStyle {
    bool pointLeft = false;
    bool filled = false;
    bool raised = false; // shows only on a filled arrow
    bool sunken = false;
};

/// A scroll arrow in the current pen and brush, with the edge of its button.
void drawArrowPolygon(const UiResources& ui, HDC dc, const RECT& rect, ArrowStyle style);

enum class ExpandButtonLook { Normal, Grey, Disabled };

/// The box of a tree row: a minus when expanded, else a plus.
void drawExpandButton(HDC dc, const RECT& square, bool expanded, ExpandButtonLook look = ExpandButtonLook::Normal);

/// A check box at the left edge of the rectangle, vertically centred.
void drawCheckBox(HDC dc, const RECT& rect, bool checked, bool disabled);

/// The square for the expand button of a line whose top left corner is `origin`.
RECT getCellMarkerRect(const UiResources& ui, POINT origin);

/// `mode` is GRADIENT_FILL_RECT_H (left to right) or GRADIENT_FILL_RECT_V (top to bottom).
void fillGradientRect(HDC dc, const RECT& rect, COLORREF from, COLORREF to, ULONG mode);

/// A gradient along the longer side, from the first given edge to the second even when they are given in reverse.
void fillDirectionalGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to);
