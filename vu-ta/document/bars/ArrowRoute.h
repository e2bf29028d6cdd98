// The way that a dependency arrow takes from one bar to another, and its painting.
#pragma once

#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <span>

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
    /// All that drawDependencyLine paints.
    win::Rect getBounds(const UiResources& ui) const;

    bool operator==(const ArrowRoute&) const = default;

    std::array<win::Point, 6> points;
    std::size_t pointCount = 0;
};

/// From the middle of the predecessor, or from its end and round the successor if that starts too early.
ArrowRoute routeArrow(const win::Rect& predecessor, const win::Rect& successor, ArrowSlot slot, const UiResources& ui);

/// The line grows lighter towards its head. `view` is what the device context shows of the route's coordinates.
void drawDependencyLine(HDC dc, const ArrowRoute& route, COLORREF color, const win::Rect& view, win::Point scroll,
                        const UiResources& ui);
