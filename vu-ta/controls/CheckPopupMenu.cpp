/*
 * Shows a popup menu with check marks and returns the index of the chosen item, or -1 if the menu
 * is dismissed.
 */
#include "vu-ta/controls/CheckPopupMenu.h"

#include "vu-ta/controls/editors/TitleTip.h"
#include "vu-ta/win/Menu.h"

#include <algorithm>

namespace {

// Moves only a point that lies on no monitor, and only sideways: with a work area from 0 to 1920,
// an x of -30 becomes 0.
win::Point movedOntoMonitor(win::Point screen)
{
    if (::MonitorFromPoint(screen, MONITOR_DEFAULTTONULL)) return screen;
    MONITORINFO monitor{sizeof monitor};
    if (::GetMonitorInfoW(::MonitorFromPoint(screen, MONITOR_DEFAULTTONEAREST), &monitor))
        screen.x = std::clamp(screen.x, monitor.rcWork.left, monitor.rcWork.right);
    return screen;
}

} // namespace

int showCheckPopupMenu(std::span<const CheckPopupItem> items, win::Point screen, HWND owner)
{
    const win::Menu menu;
    // Commands count from 1, since 0 is the answer of a dismissed menu.
    for (int command = 1; const CheckPopupItem& item : items)
        menu.append(command++, item.text, {.enabled = !item.disabled, .checked = item.checked});
    CTitleTip::hideAll();
    // Command 3 becomes index 2, and 0 becomes -1.
    return menu.choose(owner, movedOntoMonitor(screen)) - 1;
}
