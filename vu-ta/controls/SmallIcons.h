// The small icons of dialogs and of the main window's panes. The handles are shared and last as long as the program.
#pragma once

#include "vu-ta/resources/Icon.h"

#include <windows.h>

HICON getAppSmallIcon();

/// One of the four icons for the state of the server file, from its picture of that size; null for any other.
HICON getIconForId(Icon icon, int size = 16);

/// Gives an id other than 0 the icon's index in the command image lists. An id keeps its first icon.
void assignImageToId(int id, Icon icon);
/// -1 for an id that has no image.
int getImageIndexForId(int id);
