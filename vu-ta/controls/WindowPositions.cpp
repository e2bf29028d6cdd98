#include "vu-ta/controls/WindowPositions.h"

#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/win/Dpi.h"

#include <algorithm>
#include <climits>

namespace {

/// The file may hold any number, and no window coordinate needs more than 16 bits.
int toCoordinate(int stored)
{
    return std::clamp<int>(stored, SHRT_MIN, SHRT_MAX);
}

} // namespace

std::optional<win::Rect> loadWindowPosition(std::wstring_view name)
{
    const CIWindowsPosition entry = getAppConfig()->recentSettings->dialogPositions.find(name);
    if (!entry) return std::nullopt;

    const win::Rect units(win::Point(toCoordinate(entry->x), toCoordinate(entry->y)),
                          win::Size(toCoordinate(entry->w), toCoordinate(entry->h)));
    const win::Rect stored = win::scaleRectToScreen(units);
    if (const HMONITOR monitor = MonitorFromRect(&stored, MONITOR_DEFAULTTONULL)) {
        // A place taken on a larger screen of the same resolution in inches need not fit this one.
        MONITORINFO screen{sizeof screen};
        const bool scaled = stored.size() != units.size();
        return scaled && GetMonitorInfoW(monitor, &screen) ? win::fittedOnto(stored, screen.rcWork) : stored;
    }

    const win::WindowRef frame = getMainWindow();
    const bool frameShows = frame.exists() && !IsIconic(frame);
    return stored.centeredOn((frameShows ? frame : win::WindowRef(GetDesktopWindow())).windowRect());
}

void saveWindowPosition(std::wstring_view name, win::WindowRef window)
{
    if (!window.exists() || IsIconic(window)) return;
    const win::Rect rect = win::unscaleRectFromScreen(window.windowRect());
    const CIWindowsPosition entry = getWindowPosition(name);
    entry->x = rect.left;
    entry->y = rect.top;
    entry->w = rect.width();
    entry->h = rect.height();
}

CIWindowsPosition getWindowPosition(std::wstring_view name)
{
    return getAppConfig()->recentSettings->dialogPositions.findOrCreate(name);
}
