// The command icon lists: which command and which icon stand at which index, and the lists in each size.
#pragma once

#include "vu-ta/resources/Icon.h"
#include "vu-ta/win/Handles.h"

enum class IconLook { Normal, Disabled };

/// The index of a command's icon in every command icon list, or -1 when it has none.
int findCommandImage(unsigned commandId);

/// The index of an icon in every command icon list, or -1 when the lists do not hold it.
int findIconImage(Icon icon);

/// All command icons at a size in pixels. Both looks hold the same entries at the same indexes.
[[nodiscard]] win::UniqueImageList createCommandImageList(int size, IconLook look);
