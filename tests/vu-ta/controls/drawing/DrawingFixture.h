// A white surface to paint on, and UI resources at 96 DPI with the default appearance.
#pragma once

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace test {

// Owns a memory surface and the resources for painting on it, and lets tests read the result pixel
// by pixel. The resources are set up in the constructor body because they need dc, which is
// declared after ui. GDI+ is declared first, so it is running before the other members exist and
// until they are gone. Pixel lists run row by row, so an index modulo the width gives the column.
class DrawingFixture : public testing::Test {
protected:
    static constexpr COLORREF White = RGB(255, 255, 255);
    static constexpr COLORREF Black = RGB(0, 0, 0);
    static constexpr win::Rect Surface{0, 0, 800, 60};

    DrawingFixture()
    {
        ui.initForDevice(dc, win::DesignDpi);
        ui.updateFromAppearance(appearance, dc);
        clear();
    }

    void clear() { win::fillRect(dc, Surface, White); }
    // Outside the surface GetPixel gives CLR_INVALID, which is not White, so isBlank fails there.
    COLORREF pixel(int x, int y) const { return ::GetPixel(dc, x, y); }

    std::vector<COLORREF> pixels(const win::Rect& area) const
    {
        std::vector<COLORREF> result;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                result.push_back(pixel(x, y));
        }
        return result;
    }

    bool isBlank(const win::Rect& area) const
    {
        return std::ranges::all_of(pixels(area), [](COLORREF color) { return color == White; });
    }

    win::GdiPlusScope gdiPlus;
    CIAppearance appearance = makeCounted<Appearance>();
    UiResources ui;
    win::MemoryDc dc{Surface.size()};
};

} // namespace test
