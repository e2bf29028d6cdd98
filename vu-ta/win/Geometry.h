// Points, sizes and rectangles that go wherever the platform expects a POINT, SIZE or RECT.
#pragma once

#include <windows.h>

#include <algorithm>

namespace win {

struct Size : SIZE {
    constexpr Size() : SIZE{} {}
    constexpr Size(int width, int height) : SIZE{width, height} {}
    constexpr Size(const SIZE& size) : SIZE(size) {}

    friend constexpr bool operator==(Size a, Size b) { return a.cx == b.cx && a.cy == b.cy; }
};

struct Point : POINT {
    constexpr Point() : POINT{} {}
    constexpr Point(int x, int y) : POINT{x, y} {}
    constexpr Point(const POINT& point) : POINT(point) {}

    friend constexpr bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
};

/// The right and the bottom edge lie outside the rectangle.
struct Rect : RECT {
    constexpr Rect() : RECT{} {}
    constexpr Rect(int left, int top, int right, int bottom) : RECT{left, top, right, bottom} {}
    constexpr Rect(Point origin, Size size) : RECT{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy} {}
    constexpr Rect(const RECT& rect) : RECT(rect) {}

    /// The rectangle between two opposite corners given in any order.
    static constexpr Rect between(Point a, Point b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr Size size() const { return {width(), height()}; }
    constexpr Point topLeft() const { return {left, top}; }
    constexpr Point bottomRight() const { return {right, bottom}; }
    constexpr Point center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr bool intersects(const Rect& other) const { return !intersection(other).isEmpty(); }

    [[nodiscard]] constexpr Rect moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    [[nodiscard]] constexpr Rect moved(Point by) const { return moved(by.x, by.y); }
    [[nodiscard]] constexpr Rect inflated(int dx, int dy) const
    {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }
    [[nodiscard]] constexpr Rect deflated(int dx, int dy) const { return inflated(-dx, -dy); }
    [[nodiscard]] constexpr Rect centeredOn(const Rect& other) const
    {
        return {other.center() - Point(width() / 2, height() / 2), size()};
    }

    /// All zero when the two do not overlap.
    [[nodiscard]] constexpr Rect intersection(const Rect& other) const
    {
        const Rect common(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                          std::min(bottom, other.bottom));
        return common.isEmpty() ? Rect() : common;
    }

    /// The smallest rectangle around both; an empty one does not count.
    [[nodiscard]] constexpr Rect united(const Rect& other) const
    {
        if (isEmpty()) return other;
        if (other.isEmpty()) return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    /// Moved as little as possible to lie within `bounds`; when too large, its top left corner stays inside.
    [[nodiscard]] constexpr Rect keptInside(const Rect& bounds) const
    {
        return {Point(std::max(bounds.left, std::min(left, bounds.right - width())),
                      std::max(bounds.top, std::min(top, bounds.bottom - height()))),
                size()};
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b)
    {
        return a.topLeft() == b.topLeft() && a.bottomRight() == b.bottomRight();
    }
};

} // namespace win
