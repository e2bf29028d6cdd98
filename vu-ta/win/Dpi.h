// Scales distances that were designed for 96 dots per inch to the screen.
#pragma once

#include "vu-ta/win/Geometry.h"

namespace win {

inline constexpr int DesignDpi = 96;

/// Read once: the program is aware of the system's resolution, which is fixed while it runs.
Size screenDpi();
int scaleX(int pixels);
int scaleY(int pixels);

/// The other way: a distance on the screen in 96-DPI units, as sizes are stored. Scaling such a unit up and back
/// down gives it again at any resolution of at least 96 DPI, so a stored size survives being read and written.
int unscaleX(int pixels);
int unscaleY(int pixels);

} // namespace win
