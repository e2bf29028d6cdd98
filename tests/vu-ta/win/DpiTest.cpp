/*
 * Checks that scaling between design units and pixels rounds as expected and loses nothing on the
 * way back.
 */
#include "vu-ta/win/Dpi.h"

#include <gtest/gtest.h>

namespace {

struct Resolution {
    int dpi;
    int hundred; ///< 100 units at 96 DPI in pixels
    int one;     ///< the least distance
};

// One unit is 1.25 pixels at 120 DPI and becomes 1, but 1.5 at 144 DPI and becomes 2. No
// resolution here is below 96, so different units keep different pixel values and can be
// recovered.
constexpr Resolution Resolutions[] = {{96, 100, 1}, {120, 125, 1}, {144, 150, 2}, {192, 200, 2}};

TEST(Dpi, StoredSizesScaleWithTheResolutionAndComeBackUnchanged)
{
    for (const Resolution& screen : Resolutions) {
        SCOPED_TRACE(screen.dpi);
        EXPECT_EQ(win::scaleToDpi(100, screen.dpi), screen.hundred);
        EXPECT_EQ(win::scaleToDpi(1, screen.dpi), screen.one);
        EXPECT_EQ(win::scaleToDpi(-100, screen.dpi), -screen.hundred);
        EXPECT_EQ(win::unscaleFromDpi(screen.hundred, screen.dpi), 100);
        for (int units = -2000; units <= 2000; ++units)
            ASSERT_EQ(win::unscaleFromDpi(win::scaleToDpi(units, screen.dpi), screen.dpi), units) << units;
    }
    for (int pixels = -2000; pixels <= 2000; ++pixels) {
        ASSERT_EQ(win::scaleToDpi(pixels, win::DesignDpi), pixels);
        ASSERT_EQ(win::unscaleFromDpi(pixels, win::DesignDpi), pixels);
    }
}

} // namespace
