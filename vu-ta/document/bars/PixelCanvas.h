// Pixels in plain memory, for pictures made of so many small rectangles that a GDI call for each would be too slow.
#pragma once

#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class PixelCanvas {
public:
    /// `area` is not empty, and is given in the coordinates of the device context that the canvas is copied to.
    PixelCanvas(const win::Rect& area, COLORREF background);

    /// What lies outside the canvas is left out.
    void fill(const win::Rect& rect, COLORREF color);
    void copyTo(HDC dc) const;

private:
    win::Rect m_area;
    std::vector<std::uint32_t> m_pixels;
};
