#include "vu-ta/controls/drawing/BarDrawing.h"

#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

constexpr int TaskBarRadius = 3;

void clipToRoundedRect(HDC dc, const win::Rect& area, int diameter)
{
    POINT corners[] = {area.topLeft(), area.bottomRight()};
    ::LPtoDP(dc, corners, std::size(corners));
    // A region ends a pixel short of the outline that is drawn with the same numbers.
    const win::UniqueRegion shape(
        ::CreateRoundRectRgn(corners[0].x, corners[0].y, corners[1].x + 1, corners[1].y + 1, diameter, diameter));
    ::ExtSelectClipRgn(dc, shape.get(), RGN_AND);
}

} // namespace

// In plain GDI, which takes a fraction of the time that GDI+ does: a chart draws dozens of these for each frame.
void drawRoundedProgressBar(HDC dc, const RECT& rect, int percentDone, BarGradient done, BarGradient rest, int radius,
                            int stroke)
{
    const win::Rect bar = rect;
    const win::Rect visible = win::clipBox(dc);
    if (!bar.intersects(visible)) return;

    const int diameter = 2 * radius;
    const int doneWidth = ::MulDiv(std::clamp(percentDone, 0, 100), bar.width(), 100);

    // A long task is a bar many screens wide, so its ends are drawn just out of sight.
    const win::Rect body = bar.intersection(visible.inflated(2 * diameter + 2, bar.height()));
    const int split = doneWidth < radius                 ? bar.left
                      : bar.width() < doneWidth + radius ? bar.right
                                                         : bar.left + doneWidth;
    const auto fill = [&](int left, int right, BarGradient colors) {
        const win::Rect part = body.deflated(stroke, stroke).intersection({left, body.top, right, body.bottom});
        if (!part.isEmpty()) fillGradientRect(dc, part, colors.top, colors.bottom, GRADIENT_FILL_RECT_V);
    };
    {
        const win::SavedDc saved(dc);
        clipToRoundedRect(dc, body, diameter);
        fill(bar.left, split, done);
        fill(split, bar.right, rest);
    }
    // A wider outline stays within the bar, where the thin one lies.
    const win::UniquePen wide = stroke > 1 ? win::makePen(RGB(0, 0, 0), stroke, PS_INSIDEFRAME) : win::UniquePen();
    const win::Selection pen(dc, wide ? wide.get() : ::GetStockObject(BLACK_PEN));
    const win::Selection brush(dc, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(dc, body.left, body.top, body.right, body.bottom, diameter, diameter);
}

void drawBarWithLabel(const UiResources& ui, HDC dc, int scrollX, const RECT& bar, BarGradient rest, int percentDone,
                      const BarLabel& label)
{
    const win::SavedDc saved(dc);
    const UiMetrics& metrics = ui.getMetrics();
    const BarGradient done{ui.getColor(UiColor::FinishedTaskTop), ui.getColor(UiColor::FinishedTaskBottom)};
    drawRoundedProgressBar(dc, bar, percentDone, done, rest, ui.scaleX(TaskBarRadius), ui.scaleX(1));

    int inset = metrics.lineHeight / 5;
    if (label.arrow) {
        drawRightArrow(dc, bar.left, bar.top + (bar.bottom - bar.top - metrics.arrowHeight) / 2, metrics.arrowHeight);
        inset += metrics.arrowWidth;
    }
    if (label.text.empty()) return;

    const bool reachesIntoView = bar.left + inset + scrollX < 0 && bar.right + scrollX > 0;
    const int left = (reachesIntoView ? -scrollX : bar.left) + inset;
    ::SelectObject(dc, ui.getFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, label.color);
    const win::Rect area(left, bar.top + label.offsetY, left + win::textExtent(dc, label.text).cx, bar.bottom);
    drawShadowedText(dc, label.text, area, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX, label.shadow);
}

void drawPercentBar(HDC dc, const RECT& rect, int percent, COLORREF doneBottom)
{
    const win::SavedDc saved(dc);
    const COLORREF white = getFixedColor(FixedColor::White);
    drawRoundedProgressBar(dc, rect, percent, {white, doneBottom}, {white, white}, win::Rect(rect).height() / 5);
    ::SetBkMode(dc, TRANSPARENT);
    drawShadowedText(dc, std::to_wstring(percent) + L" %", rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER, true);
}
