#include "vu-ta/document/bars/ArrowRoute.h"

#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Pixels at 96 DPI.
constexpr int HalfLineWidth = 1;
constexpr int HeadSize = 3;
constexpr int MinApproach = 8; // the last segment, so that there is room for the head
constexpr int TipLength = 2;   // by which the line stops short, so that it does not blunt the head

constexpr double ShadePercent = 20; // darker at the start, lighter at the end

double distance(win::Point from, win::Point to)
{
    return std::abs(static_cast<double>(to.x) - from.x) + std::abs(static_cast<double>(to.y) - from.y);
}

win::Point keptInside(win::Point point, const win::Rect& area)
{
    return {std::clamp(point.x, area.left, area.right), std::clamp(point.y, area.top, area.bottom)};
}

void drawArrowHead(HDC dc, win::Point tip, int size, COLORREF color)
{
    const win::Selection pen(dc, ::GetStockObject(DC_PEN));
    const COLORREF previous = ::SetDCPenColor(dc, color);
    for (int i = 0; i < size; ++i)
        for (const int spread : {-size, size})
            win::drawLine(dc, {tip.x - i, tip.y}, {tip.x - i - size, tip.y + spread});
    ::SetDCPenColor(dc, previous);
}

} // namespace

win::Rect ArrowRoute::getBounds(const UiResources& ui) const
{
    const int reach = 2 * ui.scaleX(HeadSize);
    win::Rect bounds;
    for (const win::Point& point : getPoints())
        bounds = bounds.united(win::Rect(point, win::Size()).inflated(reach, reach));
    return bounds;
}

ArrowRoute routeArrow(const win::Rect& predecessor, const win::Rect& successor, ArrowSlot slot, const UiResources& ui)
{
    const UiMetrics& metrics = ui.getMetrics();
    const int charWidth = metrics.textInsetX;
    const int arrivalY = successor.top + successor.height() * (2 * slot.index + 1) / (2 * std::max(slot.count, 1));
    const win::Point tip(successor.left - 1, arrivalY);

    if (successor.left >= predecessor.right + charWidth - predecessor.width() / 2) {
        const int middle = predecessor.left + 1 + predecessor.width() / 2;
        const int x = std::max<int>(std::min<int>(middle, successor.left - ui.scaleX(MinApproach)), predecessor.left);
        const int below = predecessor.bottom - 2;
        const int startY = arrivalY < below ? predecessor.top + 2 * metrics.gap2 : below;
        return {{win::Point(x, startY), {x, arrivalY}, tip}, 3};
    }

    const int startY = predecessor.bottom - predecessor.height() / 2 - ui.scaleX(HalfLineWidth);
    const int edgeY = successor.top <= predecessor.top ? successor.bottom : successor.top;
    const int rightX = predecessor.right + charWidth - 1;
    const int leftX = successor.left - 2 * charWidth;
    return {{win::Point(predecessor.right, startY),
             {rightX, startY},
             {rightX, edgeY},
             {leftX, edgeY},
             {leftX, arrivalY},
             tip},
            6};
}

void drawDependencyLine(HDC dc, const ArrowRoute& route, COLORREF color, const win::Rect& view, win::Point scroll,
                        const UiResources& ui)
{
    if (route.pointCount < 2) return;
    auto points = route.points;
    const win::Point tip = points[route.pointCount - 1];
    points[route.pointCount - 1].x -= TipLength;

    double length = 0;
    for (std::size_t i = 1; i < route.pointCount; ++i)
        length += distance(points[i - 1], points[i]);
    if (length == 0) return;
    const auto colorAt = [&](double way) {
        const auto percent = static_cast<int>(std::lround(ShadePercent * (2 * way / length - 1)));
        return adjustColor(color, percent, percent);
    };

    // A segment can be thousands of rows long, so only its part in view is handed to GDI.
    const int half = ui.scaleX(HalfLineWidth);
    const win::Rect reach = view.inflated(half, half);
    double way = 0;
    for (std::size_t i = 1; i < route.pointCount; way += distance(points[i - 1], points[i]), ++i) {
        const win::Point start = points[i - 1];
        if (!win::Rect::between(start, points[i]).inflated(half, half).intersects(view)) continue;
        const win::Point from = keptInside(start, reach);
        const win::Point to = keptInside(points[i], reach);
        COLORREF first = colorAt(way + distance(start, from));
        COLORREF second = colorAt(way + distance(start, to));
        if (to.x < from.x || to.y < from.y) std::swap(first, second);
        fillGradientRect(dc, win::Rect::between(from, to).inflated(half, half).moved(-scroll), first, second,
                         from.y == to.y ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
    }

    const int headSize = ui.scaleX(HeadSize);
    if (view.inflated(2 * headSize, headSize).contains(tip)) drawArrowHead(dc, tip - scroll, headSize, color);
}
