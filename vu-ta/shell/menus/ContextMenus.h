// Shows the context menus for the current object and runs what is chosen. Without a project nothing is shown.
#pragma once

#include "planstore/model/Handles.h"
#include "vu-ta/shell/menus/ContextMenuEntries.h"
#include "vu-ta/win/Geometry.h"
#include "vu-ta/win/Menu.h"

#include <span>

class CommandTable;
class DatabaseManager;
class DocumentHost;
struct ProjectSession;

/// The main window owns the menus, so their items get the states and icons that they have in the menu bar.
class ContextMenus {
public:
    ContextMenus(const ProjectSession& session, DatabaseManager& manager, DocumentHost& host,
                 const CommandTable& commands)
        : m_session(session), m_manager(manager), m_host(host), m_commands(commands)
    {}

    /// For the views of the plan's tasks.
    void trackItemContextMenu(win::Point screen);
    /// For the resource list and its chart.
    void trackChartContextMenu(win::Point screen);
    /// The recently used resources, at the mouse cursor.
    void trackRepeatAssignMenu();

    /// Puts the dialog of the current task where the last menu opened.
    void editDependencies() const;

private:
    void track(ContextMenuEntries (*entriesFor)(const CommandFacts&), win::Point screen);
    bool isAvailable(Command command) const;
    void appendResourceChoices(win::MenuRef menu, std::span<const CIResource> resources) const;
    int choose(win::MenuRef menu, win::Point screen);
    bool assignChoice(int choice, std::span<const CIResource> resources) const;

    const ProjectSession& m_session;
    DatabaseManager& m_manager;
    DocumentHost& m_host;
    const CommandTable& m_commands;
    win::Point m_position;
};
