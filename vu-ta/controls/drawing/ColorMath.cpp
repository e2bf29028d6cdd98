/*
 * Converts colours between RGB and whole-number hue, luminance and saturation, and builds the
 * percentage adjustments on that. `adjustColor` goes to HLS, moves two components and comes back
 * through `channel`, while `lightenColor` stays in RGB. Whole numbers lose a little on the way:
 * (200, 100, 100) has luminance 150 and saturation 121 and returns as (199, 100, 100).
 */
#include "vu-ta/controls/drawing/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Full = 255;
constexpr double FullCircle = 360;
constexpr double Sector = 60; // degrees between a primary colour and the next mixed one

// `spread` must not be 0; `rgbToHls` returns early for greys. Red counts from 6 sectors to avoid
// negative angles: (255, 128, 0) gives about 390 degrees, brought back to 30, while pure red stays
// at 360.
double hueInDegrees(int red, int green, int blue, int largest, int spread)
{
    const auto sectors = [spread](int difference) { return static_cast<double>(difference) / spread; };
    const double degrees = Sector * (blue == largest    ? 4 + sectors(red - green)
                                     : green == largest ? 2 + sectors(blue - red)
                                                        : 6 + sectors(green - blue));
    return degrees > FullCircle ? degrees - FullCircle : degrees;
}

// One of red, green and blue, which lies `degrees` along the ramp between its lowest and its highest value.
BYTE channel(double low, double high, double degrees)
{
    degrees = std::fmod(degrees + FullCircle, FullCircle);
    // The ramp rises over 60 degrees, stays full up to 180 and falls to zero at 240. For hue 0,
    // red is read at 120 and is full; green at 0 and blue at 240 get the low value.
    const double share = std::clamp(std::min(degrees, 4 * Sector - degrees) / Sector, 0.0, 1.0);
    return static_cast<BYTE>(std::clamp(low + (high - low) * share, 0.0, double{Full}));
}

int adjusted(int value, int percent)
{
    return std::clamp(percent > 0 ? value + (Full - value) * percent / 100 : value * (100 + percent) / 100, 0, Full);
}

} // namespace

HlsColor rgbToHls(COLORREF color)
{
    const int red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    const auto [smallest, largest] = std::minmax({red, green, blue});
    const int sum = largest + smallest, spread = largest - smallest;
    if (spread == 0) return {.luminance = sum / 2};
    // Saturation is the spread relative to the largest one possible at this luminance.
    return {.hue = static_cast<int>(hueInDegrees(red, green, blue, largest, spread) * Full / FullCircle),
            .luminance = sum / 2,
            .saturation = spread * Full / std::min(sum, 2 * Full - sum)};
}

COLORREF hlsToRgb(HlsColor color)
{
    const double reach =
        static_cast<double>(std::min(color.luminance, Full - color.luminance)) * color.saturation / Full;
    const double low = color.luminance - reach, high = color.luminance + reach;
    const double hue = color.hue * FullCircle / Full;
    return RGB(channel(low, high, hue + 2 * Sector), channel(low, high, hue), channel(low, high, hue - 2 * Sector));
}

COLORREF lightenColor(COLORREF color, int percent)
{
    const auto lighter = [percent](int value) {
        // Adding 50 rounds to the nearest value: black lightened by 50 percent becomes 128, not
        // 127.
        return std::clamp(value + ((Full - value) * percent + 50) / 100, 0, Full);
    };
    return RGB(lighter(GetRValue(color)), lighter(GetGValue(color)), lighter(GetBValue(color)));
}

COLORREF adjustColor(COLORREF color, int luminancePercent, int saturationPercent)
{
    const HlsColor hls = rgbToHls(color);
    return hlsToRgb({hls.hue, adjusted(hls.luminance, luminancePercent), adjusted(hls.saturation, saturationPercent)});
}
