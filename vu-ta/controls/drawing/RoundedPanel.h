// The softly framed box of the themed look: selected rows, progress bars and the title tip.
#pragma once

#include "vu-ta/win/Geometry.h"

#include <windows.h>

struct PanelColors {
    COLORREF outerFrame;
    COLORREF innerFrame;
    COLORREF fillTop;
    COLORREF fillBottom;
};

inline constexpr PanelColors GreyPanel{RGB(220, 220, 220), RGB(245, 245, 245), RGB(250, 250, 250), RGB(235, 235, 235)};

/// A rectangle whose corners are rounded by an ellipse of `corner` pixels.
void drawRoundedRect(HDC dc, const win::Rect& rect, int corner, COLORREF outline, COLORREF fill);
/// Two frames, one inside the other, around the window colour.
void drawRoundedFrame(HDC dc, const win::Rect& rect, COLORREF outer, COLORREF inner);
/// The two frames around a vertical gradient.
void drawRoundedPanel(HDC dc, const win::Rect& rect, const PanelColors& colors);
