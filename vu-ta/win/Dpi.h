// Scales distances that were designed for 96 dots per inch to the screen.
#pragma once

#include "vu-ta/win/Geometry.h"

namespace win {

inline constexpr int DesignDpi = 96;

/// Read once: the program is aware of the system's resolution, which is fixed while it runs.
Size screenDpi();
int scaleX(int pixels);
int scaleY(int pixels);

} // namespace win
