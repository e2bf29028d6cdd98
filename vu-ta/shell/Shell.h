// The parts of the main window, wired together. Only the frame, its host and the menus see this whole; each part is
// given just the others that it needs. They are built before the window exists, in this order, and outlive it.
#pragma once

#include "vu-ta/automation/ScriptCalls.h"
#include "vu-ta/automation/ScriptingEngine.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/DatabaseManagerImpl.h"
#include "vu-ta/shell/AutomationFrame.h"
#include "vu-ta/shell/FrameHost.h"
#include "vu-ta/shell/bars/CommandBar.h"
#include "vu-ta/shell/bars/StatusBar.h"
#include "vu-ta/shell/bars/Toolbar.h"
#include "vu-ta/shell/commands/EditCommands.h"
#include "vu-ta/shell/commands/ProjectCommands.h"
#include "vu-ta/shell/commands/TaskCommands.h"
#include "vu-ta/shell/commands/ViewCommands.h"
#include "vu-ta/shell/find/FindCommand.h"
#include "vu-ta/shell/keys/DeveloperKeys.h"
#include "vu-ta/shell/keys/MacroKeys.h"
#include "vu-ta/shell/menus/ContextMenus.h"
#include "vu-ta/shell/menus/Menus.h"
#include "vu-ta/shell/panes/FocusMemory.h"
#include "vu-ta/shell/panes/OutputPanes.h"
#include "vu-ta/shell/panes/PaneManager.h"
#include "vu-ta/shell/panes/ViewLayouts.h"
#include "vu-ta/shell/project/IdleWork.h"
#include "vu-ta/shell/project/ProjectFiles.h"
#include "vu-ta/shell/project/ProjectSession.h"
#include "vu-ta/shell/project/RecentProjects.h"
#include "vu-ta/shell/project/ServerMonitor.h"
#include "vu-ta/shell/server/ServerCommands.h"
#include "vu-ta/shell/startup/SettingsFile.h"

#include <optional>

class CMainFrame;

struct Shell {
    explicit Shell(CMainFrame& frame) : frame(frame) {}

    CommandFacts facts() { return gatherCommandFacts(session, manager); }

    CMainFrame& frame;
    std::optional<int> returnCode; ///< the exit code, once an automation client has set one

    // The document
    ProjectSession session;
    DatabaseManagerImpl manager{getUiResources()};
    DocumentScope documentScope{manager};
    SettingsFile settings;
    const CIAppConfig config = settings.config();
    FrameHost host{*this};

    // The windows
    CCustomControlBar statusBar;
    PaneManager panes;
    ViewLayouts layouts{panes};
    OutputPanes output{panes};
    FocusMemory focus{panes};

    // The work
    RecentProjects recent{config->recentSettings};
    ProjectFiles files{session, manager, recent, host, host};
    ServerMonitor serverMonitor{session, host};
    IdleWork idle{session, manager, host, [this] { checkProjectSilently(manager); }};
    AutomationFrame automation{*this};
    ScriptingEngine macros{automation, manager};
    ScriptCalls scriptCalls{manager, automation};

    // The commands
    EditCommands edit{manager, host, panes};
    TaskCommands tasks{manager, host};
    ViewCommands view{manager, panes};
    ProjectCommands project{manager, host, output, idle};
    FindCommand find{manager, config->recentSettings->findSettings, panes, output};
    ServerCommands server{session, files, manager, host, [this] { return macros.isExecuting(); }};
    DeveloperKeys developerKeys{manager, *config, output};
    MacroKeys macroKeys{.executeMacro = [this](std::wstring_view name) { macros.executeMacro(name); }};
    CommandTable commands{menuBar(*this)};
    ContextMenus contextMenus{session, manager, host, commands};
    CommandBar commandBar;
    Toolbar toolbar{config, commands, statusBar, commandBar};
};
