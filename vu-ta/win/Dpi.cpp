#include "vu-ta/win/Dpi.h"

#include "vu-ta/win/DeviceContext.h"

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

int scaleX(int pixels)
{
    return scaleToDpi(pixels, screenDpi().cx);
}

int scaleY(int pixels)
{
    return scaleToDpi(pixels, screenDpi().cy);
}

} // namespace win
