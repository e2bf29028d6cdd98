// The menu from which a resource is chosen.
#pragma once

#include "basekit/DBUID.h"
#include "vu-ta/win/Menu.h"

#include <span>
#include <string>

struct ResourceMenuItem {
    int command = 0;
    std::wstring text; ///< as the menu shows it, so with "&" doubled
    DBUID resource;
};

/// Appends a submenu of the recently used resources, given oldest first, and then all items: in submenus of equal size
/// when there are too many for one.
void buildResourceMenu(win::MenuRef menu, std::span<const ResourceMenuItem> items, std::span<const DBUID> recent);
