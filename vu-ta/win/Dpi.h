// Scales distances that were designed for 96 dots per inch to the screen.
#pragma once

#include "vu-ta/win/Geometry.h"

namespace win {

inline constexpr int DesignDpi = 96;

/// A distance of `units` at 96 DPI on a screen of `dpi`, and back. Scaling a unit up and back down gives it again at
/// any resolution of at least 96 DPI, so a size that the settings store in 96-DPI units survives being read and
/// written. Negative distances scale as their opposites do.
int scaleToDpi(int units, int dpi);
int unscaleFromDpi(int pixels, int dpi);

/// A rectangle of the screen in 96-DPI units, as the settings keep window places, in pixels of the screen and back. The
/// corner and the size scale each by itself, so that a size comes back as it was stored.
Rect scaleRectToScreen(const Rect& units);
Rect unscaleRectFromScreen(const Rect& pixels);
/// As small as it must be to fit `screen`, and moved as little as possible to lie on it.
Rect fittedOnto(const Rect& rect, const Rect& screen);

/// How much a dialog has grown over its size at 96 DPI. A dialog grows by its font's dialog units, which is not
/// quite by the DPI, so what fills a part of it at 96 DPI scales by this to fill it at any other resolution.
struct Growth {
    int now = 1;
    int atDesignDpi = 1;

    int operator()(int units) const { return ::MulDiv(units, now, atDesignDpi); }
    int undo(int pixels) const { return ::MulDiv(pixels, atDesignDpi, now); }
};
/// The growth of the dialog units of a dialog's font: its average character width, against that of the same font at
/// 96 DPI. None at 96 DPI.
Growth dialogUnitGrowth(HWND dialog);
/// The growth of a dialog or of a page in one. A dialog that can be resized opens at least in proportion to the screen,
/// since its texts grow by the DPI rather than by its dialog units; any other grows by its dialog units.
Growth dialogGrowth(HWND dialog);

/// Read once: the program is aware of the system's resolution, which is fixed while it runs.
Size screenDpi();
int scaleX(int pixels);
int scaleY(int pixels);

} // namespace win
