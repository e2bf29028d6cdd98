// The way that a dependency arrow takes from one bar to another, and its painting.
#pragma once

#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

class UiResources;

/// The arrows that end at a bar share its height; this is the place of one of them, from the top.
struct ArrowSlot {
    int index = 0;
    int count = 1;

    bool operator==(const ArrowSlot&) const = default;
};

/// A line of horizontal and vertical segments that ends at the left edge of the successor.
struct ArrowRoute {
    std::span<const win::Point> getPoints() const { return {points.data(), pointCount}; }
    /// All that ArrowPainter paints of it.
    win::Rect getBounds(const UiResources& ui) const;

    bool operator==(const ArrowRoute&) const = default;

    std::array<win::Point, 6> points;
    std::size_t pointCount = 0;
};

/// From the middle of the predecessor, or from its end and round the successor if that starts too early.
ArrowRoute routeArrow(const win::Rect& predecessor, const win::Rect& successor, ArrowSlot slot, const UiResources& ui);

/// Paints the arrows of a chart, each line growing lighter towards its head, in the order in which they are added.
///
/// Lines pile up where many arrows share a column, and GDI's cost lies in the lines of pixels that it fills. So the
/// part of a line that a later one paints over with the same width is left out, which changes no pixel.
class ArrowPainter {
public:
    explicit ArrowPainter(const UiResources& ui) : m_ui(ui) {}

    /// Forgets the arrows added so far. `view` is what the device context shows of the routes' coordinates.
    void start(const win::Rect& view, win::Point scroll);
    void add(const ArrowRoute& route, COLORREF color);
    void paint(HDC dc);

private:
    /// A segment, or its part in view, in client coordinates.
    struct Piece {
        win::Rect area;
        win::Point from;
        win::Point to;
        double fromWay = 0; ///< along the whole line
        std::size_t line = 0;
        bool gradient = false;
        std::size_t firstVisible = 0; ///< its stretches that no later piece covers, in m_visible
        std::size_t endVisible = 0;
    };

    struct Line {
        COLORREF color = 0;
        double length = 0;
        std::size_t endPiece = 0;
        bool hasHead = false;
        win::Point tip; ///< in client coordinates
    };

    /// From one edge of a piece to the other, along its segment.
    struct Stretch {
        int begin = 0;
        int end = 0;
    };

    void findVisibleStretches();
    void fillPiece(HDC dc, const Piece& piece) const;

    const UiResources& m_ui;
    win::Rect m_view;
    win::Point m_scroll;
    std::vector<Piece> m_pieces;
    std::vector<Line> m_lines;
    std::vector<Stretch> m_visible;
    std::vector<std::size_t> m_order; // working memory, kept for the next paint
    std::vector<Stretch> m_covered;
};
