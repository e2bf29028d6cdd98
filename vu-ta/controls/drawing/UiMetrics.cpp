#include "vu-ta/controls/drawing/UiMetrics.h"

#include "vu-ta/win/Dpi.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int SmallestIcon = 16;

int iconSizeBeside(const TEXTMETRICW& text)
{
    for (const int size : {48, 32, 24, 20}) {
        if (text.tmHeight > size) return size;
    }
    return SmallestIcon;
}

/// The largest drawn size that is not more than a 16-pixel icon scaled to the screen.
int iconSizeForDpi(int dpiX)
{
    const int scaled = ::MulDiv(SmallestIcon, dpiX, win::DesignDpi);
    for (const int size : {48, 32, 24, 20}) {
        if (scaled >= size) return size;
    }
    return SmallestIcon;
}

int iconSizeWithin(int space)
{
    constexpr int Step = 8;
    return space <= SmallestIcon + Step ? SmallestIcon : (space - 1) / Step * Step;
}

// The side is odd so that a plus sign has a middle pixel.
RECT centredMarker(int lineHeight, int leastSide)
{
    const int side = leastSide | 1;
    const int top = (lineHeight - side) / 2;
    return {0, top, side, top + side};
}

} // namespace

UiMetrics deriveMetrics(const TEXTMETRICW& text, const TEXTMETRICW& menuText, int dpiX)
{
    const auto scaled = [dpiX](int pixels) { return ::MulDiv(pixels, dpiX, win::DesignDpi); };

    UiMetrics metrics{.textMetrics = text, .menuTextMetrics = menuText};
    metrics.gap2 = scaled(2);
    metrics.gap3 = scaled(3);
    metrics.gap10 = scaled(10);

    metrics.linePadding = metrics.gap2;
    metrics.textInsetX = text.tmAveCharWidth;
    metrics.textTop = metrics.linePadding + 1 + scaled(1);
    metrics.baseline = metrics.textTop + text.tmAscent;
    metrics.lineHeight = text.tmHeight + 2 * metrics.textTop;
    metrics.doubleLineHeight = 2 * metrics.lineHeight - scaled(4);

    metrics.arrowHeight = text.tmAscent * 3 / 4;
    metrics.arrowWidth = metrics.arrowHeight / 2;
    metrics.markerRect = centredMarker(metrics.lineHeight, text.tmAscent - metrics.gap2);

    metrics.iconSize = iconSizeBeside(text);
    metrics.menuIconSize = iconSizeBeside(menuText);
    metrics.rowIconSize = iconSizeWithin(metrics.lineHeight - 2 * metrics.textInsetX);
    metrics.checkBoxSize = std::max(metrics.iconSize, iconSizeForDpi(dpiX));
    // A row's icon follows the font alone, but the tree's step must keep pace with the expand buttons at any DPI.
    metrics.iconDrawSize = std::max(metrics.rowIconSize, scaled(SmallestIcon)) - metrics.gap2;
    return metrics;
}
