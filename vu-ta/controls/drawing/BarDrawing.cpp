#include "vu-ta/controls/drawing/BarDrawing.h"

#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <string>

namespace {

constexpr int TaskBarRadius = 3;

Gdiplus::Color opaque(COLORREF color)
{
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}

// A rectangle whose left and right corners are rounded separately; a diameter of 0 leaves them square.
class BarShape : public Gdiplus::GraphicsPath {
public:
    BarShape(const win::Rect& edges, int leftDiameter, int rightDiameter)
    {
        const int limit = std::min(edges.width(), edges.height());
        const int left = std::min(leftDiameter, limit);
        const int right = std::min(rightDiameter, limit);
        addCorner(edges.left, edges.top, left, 180);
        addCorner(edges.right - widened(right), edges.top, widened(right), 270);
        addCorner(edges.right - widened(right), edges.bottom - widened(right), widened(right), 0);
        addCorner(edges.left, edges.bottom - widened(left), widened(left), 90);
        CloseFigure();
    }

private:
    // At a diameter of exactly 20, all corners but the top left one are a pixel wider.
    static int widened(int diameter) { return diameter == 20 ? diameter + 1 : diameter; }

    void addCorner(int x, int y, int diameter, float startAngle)
    {
        if (diameter > 0)
            AddArc(x, y, diameter, diameter, startAngle, 90);
        else
            AddLine(x, y, x, y);
    }
};

} // namespace

void drawRoundedProgressBar(HDC dc, const RECT& rect, int percentDone, BarGradient done, BarGradient rest, int radius)
{
    const win::Rect bar = rect;
    const win::Rect visible = win::clipBox(dc);
    if (!bar.intersects(visible)) return;

    const int diameter = 2 * radius;
    const int doneWidth = ::MulDiv(std::clamp(percentDone, 0, 100), bar.width(), 100);

    // A long task is a bar many screens wide, so its ends are drawn just out of sight.
    const win::Rect reach = visible.inflated(2 * diameter + 2, 0);
    const win::Rect edges(std::max(bar.left, reach.left), bar.top, std::min(bar.right, reach.right) - 1,
                          bar.bottom - 1);
    const int split = bar.left + doneWidth;

    Gdiplus::Graphics graphics(dc);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    const auto fill = [&](const BarShape& shape, BarGradient colors) {
        const Gdiplus::LinearGradientBrush brush(Gdiplus::Point(edges.left, bar.top - 1),
                                                 Gdiplus::Point(edges.left, bar.bottom + 1), opaque(colors.top),
                                                 opaque(colors.bottom));
        graphics.FillPath(&brush, &shape);
    };

    const BarShape whole(edges, diameter, diameter);
    if (doneWidth < radius || split <= edges.left) {
        fill(whole, rest);
    } else if (bar.width() < doneWidth + radius || split >= edges.right) {
        fill(whole, done);
    } else {
        fill(BarShape({edges.left, edges.top, split, edges.bottom}, diameter, 0), done);
        fill(BarShape({split, edges.top, edges.right, edges.bottom}, 0, diameter), rest);
    }
    const Gdiplus::Pen outline(opaque(getFixedColor(FixedColor::Black)));
    graphics.DrawPath(&outline, &whole);
}

void drawBarWithLabel(const UiResources& ui, HDC dc, int scrollX, const RECT& bar, BarGradient rest, int percentDone,
                      const BarLabel& label)
{
    const win::SavedDc saved(dc);
    const UiMetrics& metrics = ui.getMetrics();
    const BarGradient done{ui.getColor(UiColor::FinishedTaskTop), ui.getColor(UiColor::FinishedTaskBottom)};
    drawRoundedProgressBar(dc, bar, percentDone, done, rest, ui.scaleX(TaskBarRadius));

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
