// Part of a drawing as the bytes of a PNG file.
#pragma once

#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <optional>
#include <string>

namespace win {

/// Needs a `GdiPlusScope`. Gives nothing for an empty area or when memory runs out.
[[nodiscard]] std::optional<std::string> encodePng(HDC source, const Rect& area);

} // namespace win
