// The two flag words of the view model: the work that is due, and what the windows are told afterwards.
#pragma once

#include "basekit/EnumFlags.h"

#include <cstdint>

/// What changed, as ListCallbackInterface::onListChanged hears it.
enum class eViewUpdate : std::uint32_t {
    None = 0,
    TaskRowsUpdated = 0x1,
    CurrentRowChanged = 0x2,    ///< another object is current
    RelayoutBars = 0x4,         ///< every bar may look different
    RowsChanged = 0x8,          ///< the current row or the drop target moved
    TaskRowsChanged = 0x10,     ///< the task rows were rebuilt, so indices and nodes from before are void
    ResourceRowsChanged = 0x20, ///< the same on the resource side
    DateRangeChanged = 0x40,
    UndoRedo = 0x80,
    ProjectSettingsChanged = 0x200,
    SettingsChanged = 0x400, ///< fonts, colours or other preferences
    DependenciesChanged = 0x800,
    CurrentTaskChanged = 0x1000, ///< the current task has an assignment, and its data changed
    SprintBoardChanged = 0x2000,
    NewDatabase = 0x4000'0000,
    ViewReset = 0x8000'0000, ///< the project is gone: drop whatever is shown
};

/// The steps that the next smart update has to run. Each brings about those that depend on it.
enum class eModelUpdate : std::uint32_t {
    None = 0,
    TaskRows = 0x1, ///< filter and flatten the task tree
    TaskNodes = 0x2,
    ResourceRows = 0x4,
    ResourceNodes = 0x8,
    EndChain = 0x10,
    SortResourceRows = 0x20,
    Dependencies = 0x80,
    SprintBoard = 0x100,
    ResourceHighlight = 0x200,

    Rows = TaskRows | ResourceRows,
    Nodes = TaskNodes | ResourceNodes,
    All = 0xFFFF'FFFF,
};

constexpr bool enableFlags(eViewUpdate)
{
    return true;
}
constexpr bool enableFlags(eModelUpdate)
{
    return true;
}
