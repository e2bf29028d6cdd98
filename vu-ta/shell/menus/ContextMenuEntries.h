// What the context menus of tasks and resources offer. They leave out whatever makes no sense for the object at hand.
#pragma once

#include "vu-ta/resources/Command.h"
#include "vu-ta/shell/menus/CommandFacts.h"

#include <functional>
#include <string_view>
#include <vector>

/// The default is a separator. `Command::AssignResourcePlaceholder` stands for the submenu of the resources.
struct ContextMenuEntry {
    Command id = Command::None;
    std::wstring_view text = {};
    bool offered = true;

    bool isSeparator() const { return id == Command::None; }
};
using ContextMenuEntries = std::vector<ContextMenuEntry>;

/// For the current object in a view of the plan's tasks, or in one of the resources.
ContextMenuEntries getTaskViewMenu(const CommandFacts& facts);
ContextMenuEntries getResourceViewMenu(const CommandFacts& facts);

/// Keeps the entries that are offered and available, and one separator between each two groups of them.
ContextMenuEntries cleanupContextMenu(const ContextMenuEntries& entries, const std::function<bool(Command)>& available);
