// The rectangles of named windows, kept in the settings from one run to the next. Names are case-sensitive.
#pragma once

#include "config/RecentSettings.h"
#include "vu-ta/win/WindowRef.h"

#include <optional>
#include <string_view>

// The settings keep them in 96-DPI units, so that a window takes the same share of a screen of any resolution.

/// The stored rectangle; one that lies on no screen comes back centred on the main window.
[[nodiscard]] std::optional<win::Rect> loadWindowPosition(std::wstring_view name);
/// Leaves the entry's visibility and active tab as they are.
void saveWindowPosition(std::wstring_view name, win::WindowRef window);
/// The entry of that name, created when it is missing.
CIWindowsPosition getWindowPosition(std::wstring_view name);
