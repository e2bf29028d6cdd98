// The docking panes of the main window. A new pane is a `DockPane` and a row in PaneTable.cpp.
#pragma once

#include "vu-ta/controls/DockPane.h"
#include "vu-ta/resources/Command.h"
#include "vu-ta/resources/Icon.h"

#include <memory>
#include <span>

/// View layouts store these numbers, so they never change.
enum class PaneId {
    Output = 1,
    Macro = 2,
    Find = 3,
    TaskFilter = 4,
    Details = 5,
    Project = 6,
    Documentation = 7,
    Resources = 8,
    SprintBoard = 16,
    SprintResources = 17,
    Check = 18,
};

/// The tab strips of the default arrangement: one on top, and three side by side below it.
enum class PaneHome { Top, BottomLeft, BottomMiddle, BottomRight };

struct PaneInfo {
    PaneId id;
    const wchar_t* title;
    Icon icon;
    /// Brings the pane to the front.
    Command command;
    std::unique_ptr<DockPane> (*make)();
    PaneHome home;
    /// Whether it is the active tab of its home, which otherwise shows its first.
    bool inFront = false;
    /// A layout that lacks the pane gets it added instead of being discarded: older versions did not have it.
    bool addedWhenMissing = false;
};

using PaneTable = std::span<const PaneInfo>;

/// In the order of the default arrangement's tabs.
PaneTable getPaneTable();
