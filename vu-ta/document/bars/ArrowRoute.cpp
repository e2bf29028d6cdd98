#include "vu-ta/document/bars/ArrowRoute.h"

#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

// Pixels at 96 DPI.
constexpr int HalfLineWidth = 1;
constexpr int HeadSize = 3;
constexpr int MinApproach = 8; // the last segment, so that there is room for the head
constexpr int TipLength = 2;   // by which the line stops short, so that it does not blunt the head

constexpr double ShadePercent = 20; // darker at the start, lighter at the end
// A band of one colour costs a call, a gradient some work for every line of pixels, so only a segment whose colour
// changes in few places is filled in bands.
constexpr int MinBandLength = 16;

double distance(win::Point from, win::Point to)
{
    return std::abs(static_cast<double>(to.x) - from.x) + std::abs(static_cast<double>(to.y) - from.y);
}

win::Point keptInside(win::Point point, const win::Rect& area)
{
    return {std::clamp(point.x, area.left, area.right), std::clamp(point.y, area.top, area.bottom)};
}

int shadeAt(double way, double length)
{
    return static_cast<int>(std::lround(ShadePercent * (2 * way / length - 1)));
}

// The first offset after `offset`, up to `last`, at which the shade differs from that at `offset`; else last + 1.
// The shade never falls along the way.
template <class ShadeOf>
int nextShadeChange(int offset, int last, ShadeOf shadeOf)
{
    const int shade = shadeOf(offset);
    int same = offset;
    int changed = last + 1;
    while (changed - same > 1) {
        const int middle = same + (changed - same) / 2;
        (shadeOf(middle) == shade ? same : changed) = middle;
    }
    return changed;
}

bool isHorizontal(win::Point from, win::Point to)
{
    return from.y == to.y;
}

// The pieces that one width of line covers: the same column for vertical ones, the same row for horizontal ones.
std::tuple<bool, int, int> laneOf(win::Point from, win::Point to, const win::Rect& area)
{
    const bool horizontal = isHorizontal(from, to);
    return {horizontal, horizontal ? area.top : area.left, horizontal ? area.bottom : area.right};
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
        const int below = predecessor.bottom - metrics.gap2;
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

void ArrowPainter::start(const win::Rect& view, win::Point scroll)
{
    m_view = view;
    m_scroll = scroll;
    m_pieces.clear();
    m_lines.clear();
}

void ArrowPainter::add(const ArrowRoute& route, COLORREF color)
{
    if (route.pointCount < 2) return;
    auto points = route.points;
    const win::Point tip = points[route.pointCount - 1];
    points[route.pointCount - 1].x -= m_ui.scaleX(TipLength);

    double length = 0;
    for (std::size_t i = 1; i < route.pointCount; ++i)
        length += distance(points[i - 1], points[i]);
    if (length == 0) return;

    // A segment can be thousands of rows long, so only its part in view is painted.
    const int half = m_ui.scaleX(HalfLineWidth);
    const win::Rect reach = m_view.inflated(half, half);
    const int bandLength = m_ui.scaleX(MinBandLength);
    double way = 0;
    for (std::size_t i = 1; i < route.pointCount; way += distance(points[i - 1], points[i]), ++i) {
        const win::Point start = points[i - 1];
        if (!win::Rect::between(start, points[i]).inflated(half, half).intersects(m_view)) continue;
        // A long segment changes its shade only every few hundred pixels and is cut to the view; a short one changes
        // at almost every pixel and keeps its gradient whole. So painting a part gives the pixels of painting all.
        const double segmentLength = distance(start, points[i]);
        const int shades = shadeAt(way + segmentLength, length) - shadeAt(way, length) + 1;
        const bool gradient = shades > 1 && segmentLength < shades * bandLength;
        const win::Point from = gradient ? start : keptInside(start, reach);
        const win::Point to = gradient ? points[i] : keptInside(points[i], reach);
        m_pieces.push_back({.area = win::Rect::between(from, to).inflated(half, half).moved(-m_scroll),
                            .from = from - m_scroll,
                            .to = to - m_scroll,
                            .fromWay = way + distance(start, from),
                            .line = m_lines.size(),
                            .gradient = gradient});
    }

    const int headSize = m_ui.scaleX(HeadSize);
    m_lines.push_back({.color = color,
                       .length = length,
                       .endPiece = m_pieces.size(),
                       .hasHead = m_view.inflated(2 * headSize, headSize).contains(tip),
                       .tip = tip - m_scroll});
}

void ArrowPainter::paint(HDC dc)
{
    findVisibleStretches();
    const int headSize = m_ui.scaleX(HeadSize);
    std::size_t piece = 0;
    for (const Line& line : m_lines) {
        for (; piece < line.endPiece; ++piece)
            fillPiece(dc, m_pieces[piece]);
        if (line.hasHead) drawArrowHead(dc, line.tip, headSize, line.color);
    }
}

void ArrowPainter::findVisibleStretches()
{
    // Lane by lane, from the last piece painted to the first, each piece keeps what those after it leave uncovered.
    const auto laneOfPiece = [&](std::size_t index) {
        const Piece& piece = m_pieces[index];
        return laneOf(piece.from, piece.to, piece.area);
    };
    m_order.resize(m_pieces.size());
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    std::ranges::sort(m_order, [&](std::size_t a, std::size_t b) {
        const auto laneA = laneOfPiece(a);
        const auto laneB = laneOfPiece(b);
        return laneA != laneB ? laneA < laneB : a > b;
    });

    m_visible.clear();
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (i == 0 || laneOfPiece(m_order[i]) != laneOfPiece(m_order[i - 1])) m_covered.clear();
        Piece& piece = m_pieces[m_order[i]];
        const bool horizontal = isHorizontal(piece.from, piece.to);
        const Stretch whole =
            horizontal ? Stretch{piece.area.left, piece.area.right} : Stretch{piece.area.top, piece.area.bottom};

        // m_covered is ordered and its stretches neither overlap nor touch.
        auto first = std::ranges::lower_bound(m_covered, whole.begin, {}, &Stretch::end);
        auto last = first;
        piece.firstVisible = m_visible.size();
        int begin = whole.begin;
        for (; last != m_covered.end() && last->begin <= whole.end; ++last) {
            if (last->begin > begin) m_visible.push_back({begin, last->begin});
            begin = std::max(begin, last->end);
        }
        if (begin < whole.end) m_visible.push_back({begin, whole.end});
        piece.endVisible = m_visible.size();

        const Stretch merged{first == last ? whole.begin : std::min(whole.begin, first->begin),
                             first == last ? whole.end : std::max(whole.end, std::prev(last)->end)};
        m_covered.insert(m_covered.erase(first, last), merged);
    }
}

void ArrowPainter::fillPiece(HDC dc, const Piece& piece) const
{
    const Line& line = m_lines[piece.line];
    const auto shadeOf = [&](int offset) { return shadeAt(piece.fromWay + offset, line.length); };
    const auto colorOf = [&](int shade) { return adjustColor(line.color, shade, shade); };
    const bool horizontal = isHorizontal(piece.from, piece.to);
    const int start = horizontal ? piece.from.x : piece.from.y;
    const int end = horizontal ? piece.to.x : piece.to.y;
    const int last = std::abs(end - start);

    if (piece.gradient) {
        // A gradient cannot be cut without changing its steps, so it is painted whole and clipped.
        COLORREF first = colorOf(shadeOf(0));
        COLORREF second = colorOf(shadeOf(last));
        if (end < start) std::swap(first, second);
        fillGradientRect(dc, piece.area, first, second, horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
        return;
    }

    const auto fillStretch = [&](Stretch stretch, COLORREF color) {
        for (std::size_t i = piece.firstVisible; i < piece.endVisible; ++i) {
            const int begin = std::max(stretch.begin, m_visible[i].begin);
            const int stop = std::min(stretch.end, m_visible[i].end);
            if (begin >= stop) continue;
            win::fillRect(dc,
                          horizontal ? win::Rect(begin, piece.area.top, stop, piece.area.bottom)
                                     : win::Rect(piece.area.left, begin, piece.area.right, stop),
                          color);
        }
    };
    if (piece.firstVisible == piece.endVisible) return;

    // Bands of one shade, from the offset at which each starts; the first and the last reach to the area's edges.
    const bool forward = end >= start;
    const int areaBegin = horizontal ? piece.area.left : piece.area.top;
    const int areaEnd = horizontal ? piece.area.right : piece.area.bottom;
    for (int offset = 0; offset <= last;) {
        const int next = nextShadeChange(offset, last, shadeOf);
        Stretch band = forward ? Stretch{start + offset, start + next} : Stretch{start - next + 1, start - offset + 1};
        if (offset == 0) (forward ? band.begin : band.end) = forward ? areaBegin : areaEnd;
        if (next > last) (forward ? band.end : band.begin) = forward ? areaEnd : areaBegin;
        fillStretch(band, colorOf(shadeOf(offset)));
        offset = next;
    }
}
