// The stored form of a docking tree: whether it can be used, and the default that replaces it when it cannot.
#pragma once

#include "config/AppViewSettings.h"
#include "vu-ta/shell/panes/PaneTable.h"

/// Whether rebuilding would place every pane of the table exactly once, and nothing else.
bool isDockLayoutComplete(const FrameWindowCfg& root, PaneTable panes);

/// A home without panes leaves its room to its neighbour.
void buildDefaultDockLayout(FrameWindowCfg& root, PaneTable panes);

/// Adds the missing panes that may be added. If the arrangement is still not complete, it and the dividers of the
/// views become the default ones.
void completeLayout(AppViewSettings& layout, PaneTable panes);
