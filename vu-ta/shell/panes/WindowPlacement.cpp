/*
 * Converts the place of the main window between screen pixels and the units of the settings, and
 * replaces a stored place that is missing, too small or off the screen. `initialPlacement` and
 * `correctedPlacement` only compute from their arguments, while the restoring, correcting and
 * storing functions query the system and touch the window or the settings. The first always yields
 * a placement, the second only when something has to change.
 */
#include "vu-ta/shell/panes/WindowPlacement.h"

#include "vu-ta/win/Dpi.h"

#include <algorithm>
#include <climits>

namespace {

/// In 96-DPI units, as the stored place.
constexpr win::Rect FirstStartMargins(50, 50, 200, 100);
// These are edges, not a size: the window becomes 960 by 660 units large.
constexpr win::Rect OnScreenBounds(40, 40, 1000, 700);
constexpr win::Size SmallestSize(400, 200);

/// The settings keep the place in 96-DPI units, so that the window takes the same share of a screen of any resolution.
std::optional<Placement> toPlacement(const CIWindowsPosition& stored, const win::Rect& screen)
{
    // Width and height both zero count as no stored place; a single zero does not, and is left to
    // the minimum size in `correctedPlacement`.
    if (!stored || (stored->w == 0 && stored->h == 0)) return std::nullopt;
    // Keeps damaged settings within the 16-bit range before they are scaled: 100000 becomes 32767.
    const auto limited = [](int coordinate) { return std::clamp(coordinate, SHRT_MIN, SHRT_MAX); };
    const win::Point origin(limited(stored->x), limited(stored->y));
    const win::Size size(limited(stored->w), limited(stored->h));
    win::Rect bounds = win::scaleRectToScreen({origin, size});
    // A place taken on a larger screen of the same resolution in inches would not fit this one.
    if (bounds.size() != size && (bounds.width() > screen.width() || bounds.height() > screen.height()))
        bounds = win::fittedOnto(bounds, screen);
    return Placement{bounds, stored->visibility == WindowsPosition::Maximized};
}

win::Rect primaryScreen()
{
    // Covers the primary monitor only, so a window on a second one does not intersect it.
    return win::WindowRef(::GetDesktopWindow()).windowRect();
}

void place(win::WindowRef frame, const Placement& placement)
{
    constexpr win::Point Unset(-1, -1);
    const UINT show = placement.maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    const WINDOWPLACEMENT request{sizeof request, 0, show, Unset, Unset, placement.bounds};
    ::SetWindowPlacement(frame, &request);
}

} // namespace

Placement initialPlacement(const CIWindowsPosition& stored, const win::Rect& screen)
{
    // The right and bottom margins count inwards from the screen's edges. At 96 DPI a screen of
    // 1920 by 1080 gives a window from (50, 50) to (1720, 980).
    const win::Rect firstStart(win::scaleX(FirstStartMargins.left), win::scaleY(FirstStartMargins.top),
                               screen.right - win::scaleX(FirstStartMargins.right),
                               screen.bottom - win::scaleY(FirstStartMargins.bottom));
    return toPlacement(stored, screen).value_or(Placement{firstStart});
}

std::optional<Placement> correctedPlacement(const CIWindowsPosition& stored, const win::Rect& screen, bool isVisible)
{
    std::optional<Placement> placement = toPlacement(stored, screen);
    if (!placement) return std::nullopt;
    win::Rect& bounds = placement->bounds;
    const win::Size smallest = win::scaleRectToScreen({{}, SmallestSize}).size();
    // Each side grows on its own: at 96 DPI, 300 by 500 becomes 400 by 500. The comparison below
    // needs the old bounds, so they are replaced only after it.
    const win::Size size(std::max<int>(bounds.width(), smallest.cx), std::max<int>(bounds.height(), smallest.cy));
    const bool tooSmall = size != bounds.size();
    bounds = {bounds.topLeft(), size};

    // A window that shows may well be on a second screen.
    if (!bounds.intersects(screen) && !isVisible)
        return Placement{win::scaleRectToScreen(OnScreenBounds), placement->maximized};
    // No value tells `correctWindowPlacement` to leave the window as it is.
    return tooSmall ? placement : std::nullopt;
}

void restoreWindowPlacement(win::WindowRef frame, const AppConfig& config)
{
    place(frame, initialPlacement(config.windowsPosition, primaryScreen()));
}

void correctWindowPlacement(win::WindowRef frame, const AppConfig& config)
{
    if (const auto better = correctedPlacement(config.windowsPosition, primaryScreen(), frame.isVisible()))
        place(frame, *better);
}

void storeWindowPlacement(win::WindowRef frame, AppConfig& config)
{
    WINDOWPLACEMENT current{sizeof current};
    // On failure the settings keep the place stored before.
    if (!::GetWindowPlacement(frame, &current)) return;
    // The normal position is the one a maximized window returns to, so its restored size is kept
    // along with the maximized state.
    const win::Rect bounds = win::unscaleRectFromScreen(current.rcNormalPosition);
    const CIWindowsPosition stored = config.createWindowsPosition();
    // A minimized window is stored as a normal one, so the next start does not begin minimized.
    stored->visibility = current.showCmd == SW_SHOWMAXIMIZED ? WindowsPosition::Maximized : WindowsPosition::Normal;
    stored->x = bounds.left;
    stored->y = bounds.top;
    stored->w = bounds.width();
    stored->h = bounds.height();
}
