// Lighter, darker and more or less saturated forms of a colour.
#pragma once

#include <windows.h>

/// Each component is on a scale of 0 to 255.
struct HlsColor {
    int hue = 0;
    int luminance = 0;
    int saturation = 0;

    bool operator==(const HlsColor&) const = default;
};

HlsColor rgbToHls(COLORREF color);
COLORREF hlsToRgb(HlsColor color);

/// Moves red, green and blue that percentage of the way to white.
COLORREF lightenColor(COLORREF color, int percent);

/// A positive percentage moves its component that far towards 255, a negative one towards 0.
COLORREF adjustColor(COLORREF color, int luminancePercent, int saturationPercent);
