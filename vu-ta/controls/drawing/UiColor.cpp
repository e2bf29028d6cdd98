/*
 * Serves the fixed colours from a constant table and makes a brush for each on first request, kept
 * in a static array that shares the table's indexes.
 */
#include "vu-ta/controls/drawing/UiColor.h"

#include "vu-ta/win/Gdi.h"

#include <array>

namespace {

// In the order of FixedColor, written 0xBBGGRR.
constexpr auto FixedColors = std::to_array<COLORREF>({
    0xE0E0E0, 0xC0FFC0, 0x000000, 0xFFC0C0, 0x0000C0, 0x000000, 0x808080, 0x5A5A5A, 0xC0C0C0, 0xE8E8E8,
    0x000000, 0xA0A0FF, 0x8080FF, 0xFFFFFF, 0x0000FF, 0x0000BE, 0xC8AAA0, 0xFF8080, 0xFF4040, 0xC0FFC0,
});

constexpr std::size_t indexOf(FixedColor color)
{
    // The enumeration starts at 68, so Silver is subtracted to give index 0.
    return static_cast<std::size_t>(color) - static_cast<std::size_t>(FixedColor::Silver);
}
// Stops the build if the enumeration and the table differ in length.
static_assert(indexOf(FixedColor::Mint) + 1 == FixedColors.size());

} // namespace

COLORREF getFixedColor(FixedColor color)
{
    return FixedColors[indexOf(color)];
}

HBRUSH getFixedBrush(FixedColor color)
{
    static std::array<win::UniqueBrush, FixedColors.size()> brushes;
    win::UniqueBrush& brush = brushes[indexOf(color)];
    if (!brush) brush = win::makeBrush(getFixedColor(color));
    return brush.get();
}
