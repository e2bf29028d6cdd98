// Where within a page a dragged pane would dock.
#pragma once

#include "vu-ta/win/Geometry.h"

enum class DropSide { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8, Tabbed = 16 };

/// The middle of the page means `Tabbed`, the fifth along each edge that side.
DropSide dropSideAt(const win::Rect& page, win::Point point, bool sidesAllowed);
/// The part of the page that the pane would get.
win::Rect dropZoneRect(const win::Rect& page, DropSide side);
