// Keeps the place of the main window from one run to the next.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/win/WindowRef.h"

#include <optional>

struct Placement {
    /// Of the window when it is neither maximised nor minimised.
    win::Rect bounds;
    bool maximized = false;

    bool operator==(const Placement&) const = default;
};

/// The stored placement, or without one most of the screen.
Placement initialPlacement(const CIWindowsPosition& stored, const win::Rect& screen);
/// A better placement when the stored one is too small, or lies off the screen while the window is hidden.
std::optional<Placement> correctedPlacement(const CIWindowsPosition& stored, const win::Rect& screen, bool isVisible);

/// Places the window and shows it.
void restoreWindowPlacement(win::WindowRef frame, const AppConfig& config);
/// Once after start-up, when the command line has had its say on whether the window shows.
void correctWindowPlacement(win::WindowRef frame, const AppConfig& config);
void storeWindowPlacement(win::WindowRef frame, AppConfig& config);
