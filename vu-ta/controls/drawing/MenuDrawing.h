// The painter of owner-drawn menu items.
#pragma once

#include <windows.h>

#include <string>

class UiResources;

/// What the icon context menus keep of an item while it is owner-drawn.
struct OwnerDrawMenuItem {
    std::wstring text; // the caption, and after a tab the shortcut
    UINT type = 0;     // MFT_ flags
    UINT state = 0;    // MFS_ flags
    int image = -1;    // an index into the command icon lists
};

/// Paints in the font of the request's device context.
void drawMenuItem(const UiResources& ui, const DRAWITEMSTRUCT& request, const OwnerDrawMenuItem& item,
                  int iconColumnWidth);
