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

/// Read once: the program is aware of the system's resolution, which is fixed while it runs.
Size screenDpi();
int scaleX(int pixels);
int scaleY(int pixels);

} // namespace win
