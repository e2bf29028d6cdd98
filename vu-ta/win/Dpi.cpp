#include "vu-ta/win/Dpi.h"

#include "vu-ta/win/DeviceContext.h"

namespace win {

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
    return ::MulDiv(pixels, screenDpi().cx, DesignDpi);
}

int scaleY(int pixels)
{
    return ::MulDiv(pixels, screenDpi().cy, DesignDpi);
}

int unscaleX(int pixels)
{
    return ::MulDiv(pixels, DesignDpi, screenDpi().cx);
}

int unscaleY(int pixels)
{
    return ::MulDiv(pixels, DesignDpi, screenDpi().cy);
}

} // namespace win
