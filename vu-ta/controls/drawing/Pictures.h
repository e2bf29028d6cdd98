// Access to the image strips and cursors among the program's resources.
#pragma once

#include "vu-ta/resources/Icon.h"

#include <windows.h>

#include <commctrl.h>

// Each picture is loaded on first use, shared by all callers and kept until the program ends.

HIMAGELIST getImageStrip(ImageStrip strip);

/// The 16-pixel images of SharedImage, for list cells and column headers.
HIMAGELIST getSharedImageList();

HCURSOR getCursor(Cursor cursor);
HCURSOR getCursor(DockCursor cursor);
