// The small icons of dialogs and of the main window's panes. The handles are shared and last as long as the program.
#pragma once

#include "vu-ta/resources/Icon.h"

#include <windows.h>

#include <commctrl.h>

HICON getAppSmallIcon();

/// One of the four icons for the state of the server file, from its picture of that size; null for any other. Once
/// the small icon list is built, the icons that it holds come from there.
HICON getIconForId(Icon icon, int size = 16);

/// Builds the list of the small server icons, once.
void initGlobalImageLists();
/// Null until it is built.
HIMAGELIST getSmallIconList();

/// Builds the small icon list, and gives an id other than 0 the icon's index in the command image lists. An id keeps
/// its first icon.
void assignImageToId(int id, Icon icon);
/// -1 for an id that has no image.
int getImageIndexForId(int id);
