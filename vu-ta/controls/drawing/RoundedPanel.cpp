/*
 * Draws rounded boxes from the outside in: drawRoundedPanel puts a gradient into drawRoundedFrame,
 * which nests two calls of drawRoundedRect.
 */
#include "vu-ta/controls/drawing/RoundedPanel.h"

#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

namespace {

constexpr int OuterCorner = 5;
constexpr int InnerCorner = 2;

} // namespace

void drawRoundedRect(HDC dc, const win::Rect& rect, int corner, COLORREF outline, COLORREF fill)
{
    // Restores the stock pen, brush and their colours, which the following calls change in the
    // context.
    const win::SavedDc saved(dc);
    ::SelectObject(dc, ::GetStockObject(DC_PEN));
    ::SelectObject(dc, ::GetStockObject(DC_BRUSH));
    ::SetDCPenColor(dc, outline);
    ::SetDCBrushColor(dc, fill);
    ::RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

void drawRoundedFrame(HDC dc, const win::Rect& rect, COLORREF outer, COLORREF inner)
{
    // The corners grow with the screen's resolution; the two lines stay one pixel wide.
    const UiResources& ui = getUiResources();
    drawRoundedRect(dc, rect, ui.scaleX(OuterCorner), outer, ::GetSysColor(COLOR_WINDOW));
    drawRoundedRect(dc, rect.deflated(1, 1), ui.scaleX(InnerCorner), inner, ::GetSysColor(COLOR_WINDOW));
}

void drawRoundedPanel(HDC dc, const win::Rect& rect, const PanelColors& colors)
{
    drawRoundedFrame(dc, rect, colors.outerFrame, colors.innerFrame);
    // The gradient has square corners and comes last; the inset of 2 keeps it off the two
    // one-pixel frames.
    fillGradientRect(dc, rect.deflated(2, 2), colors.fillTop, colors.fillBottom, GRADIENT_FILL_RECT_V);
}
