// The parts of the main window, wired together. Only the frame, its host and the menus see this whole; each part is
// given just the others that it needs. They are built before the window exists, in this order, and outlive it.
#pragma once

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/DatabaseManagerImpl.h"
#include "vu-ta/shell/FrameHost.h"
#include "vu-ta/shell/bars/StatusBar.h"
#include "vu-ta/shell/bars/Toolbar.h"
#include "vu-ta/shell/menus/Menus.h"
#include "vu-ta/shell/panes/OutputPanes.h"
#include "vu-ta/shell/panes/PaneManager.h"
#include "vu-ta/shell/panes/ViewLayouts.h"
#include "vu-ta/shell/project/IdleWork.h"
#include "vu-ta/shell/project/ProjectFiles.h"
#include "vu-ta/shell/project/ProjectSession.h"
#include "vu-ta/shell/project/RecentProjects.h"
#include "vu-ta/shell/project/ServerMonitor.h"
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

    // The work
    RecentProjects recent{config->recentSettings};
    ProjectFiles files{session, manager, recent, host, host};
    ServerMonitor serverMonitor{session, host};
    IdleWork idle{session, manager, host, [] {}};

    // The commands
    CommandTable commands{menuBar(*this)};
    Toolbar toolbar{config, commands, statusBar};
};
