#include "vu-ta/win/Dpi.h"

#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <cstdlib>

namespace win {

int scaleToDpi(int units, int dpi)
{
    return ::MulDiv(units, dpi, DesignDpi);
}

int unscaleFromDpi(int pixels, int dpi)
{
    return ::MulDiv(pixels, DesignDpi, dpi);
}

Size screenDpi()
{
    static const Size dpi = [] {
        const ScreenDc screen;
        return Size(::GetDeviceCaps(screen, LOGPIXELSX), ::GetDeviceCaps(screen, LOGPIXELSY));
    }();
    return dpi;
}

Rect scaleRectToScreen(const Rect& units)
{
    const Size dpi = screenDpi();
    return {Point(scaleToDpi(units.left, dpi.cx), scaleToDpi(units.top, dpi.cy)),
            Size(scaleToDpi(units.width(), dpi.cx), scaleToDpi(units.height(), dpi.cy))};
}

Rect unscaleRectFromScreen(const Rect& pixels)
{
    const Size dpi = screenDpi();
    return {Point(unscaleFromDpi(pixels.left, dpi.cx), unscaleFromDpi(pixels.top, dpi.cy)),
            Size(unscaleFromDpi(pixels.width(), dpi.cx), unscaleFromDpi(pixels.height(), dpi.cy))};
}

Rect fittedOnto(const Rect& rect, const Rect& screen)
{
    const Size size(std::min(rect.width(), screen.width()), std::min(rect.height(), screen.height()));
    return Rect(rect.topLeft(), size).keptInside(screen);
}

namespace {

constexpr int PointsPerInch = 72;

/// As the system measures a dialog's font for its dialog units.
int averageCharWidth(HFONT font)
{
    const int letters = textExtent(font, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx;
    return (letters / 26 + 1) / 2;
}

} // namespace

Growth dialogUnitGrowth(HWND dialog)
{
    const int dpi = screenDpi().cy;
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
    if (dpi == DesignDpi || !font) return {};
    LOGFONTW description = describeFont(font);
    const int points = ::MulDiv(std::abs(description.lfHeight), PointsPerInch, dpi);
    description.lfHeight = -::MulDiv(points, DesignDpi, PointsPerInch);
    const UniqueFont atDesignDpi = makeFont(description);
    const Growth growth{averageCharWidth(font), atDesignDpi ? averageCharWidth(atDesignDpi.get()) : 0};
    return growth.now > 0 && growth.atDesignDpi > 0 ? growth : Growth{};
}

Growth dialogGrowth(HWND dialog)
{
    const HWND root = ::GetAncestor(dialog, GA_ROOT);
    if (root && (::GetWindowLongW(root, GWL_STYLE) & WS_THICKFRAME)) return {screenDpi().cx, DesignDpi};
    return dialogUnitGrowth(dialog);
}

int scaleX(int pixels)
{
    return scaleToDpi(pixels, screenDpi().cx);
}

int scaleY(int pixels)
{
    return scaleToDpi(pixels, screenDpi().cy);
}

} // namespace win
