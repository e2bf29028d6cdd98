#include "vu-ta/shell/AutomationFrame.h"

#include "basekit/FileSystem.h"
#include "vu-ta/automation/MacroDialog.h"
#include "vu-ta/automation/MacroFolders.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/charts/export/HtmlExporter.h"
#include "vu-ta/controls/dialog/DialogStack.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/win/FocusKeeper.h"

namespace {

/// Lets the user's hand leave the keys, since the commands that a macro sends look at Shift.
constexpr DWORD PauseBeforeMacroMs = 500;

} // namespace

void AutomationFrame::initMacroFolders()
{
    MacroFolders folders = getMacroFolders(getUserDataFolder(), m_shell.config->macroPath);
    // The user's folder lies among the program's own files, so it is made for the first macro to go in.
    FileSystem::createDirsForFile(folders.userPattern);
    m_shell.macros.init(std::move(folders));
}

void AutomationFrame::onMacros()
{
    finishInplaceEdit();
    const int result = CMacroDialog{m_shell.macros, m_shell.macroKeys.shortcuts, *this, m_lastMacroName}.doModal();
    if (result != CMacroDialog::Execute) return;
    Sleep(PauseBeforeMacroMs);
    m_shell.macros.executeMacro(m_lastMacroName);
}

// Message boxes and the system's dialogs are not on the dialog stack, but they disable the window.
bool AutomationFrame::isBusy() const
{
    return isProjectInUse() || !m_shell.frame.isEnabled();
}

bool AutomationFrame::isProjectInUse() const
{
    return getInnermostDialog() || m_shell.server.isJobRunning();
}

void AutomationFrame::setReturnCode(int code)
{
    m_shell.returnCode = code;
}

bool AutomationFrame::isCommandEnabled(Command command) const
{
    const CommandRow* const row = m_shell.commands.find(static_cast<unsigned>(command));
    return row && (!row->enabled || row->enabled(m_shell.facts()));
}

// The project's file

bool AutomationFrame::openProject(const std::wstring& path)
{
    // A script that opens a file it cannot open goes on with the project it had.
    return m_shell.files.openProjectReadFirst(path);
}

bool AutomationFrame::createProject(const std::wstring& path)
{
    return m_shell.files.createProject(path);
}

bool AutomationFrame::saveProject()
{
    return m_shell.files.saveProject();
}

bool AutomationFrame::saveProjectTo(const std::wstring& path)
{
    return m_shell.files.saveProjectTo(path);
}

bool AutomationFrame::queryCloseProject()
{
    return m_shell.files.queryCloseProject();
}

void AutomationFrame::closeProject()
{
    m_shell.files.closeProject();
}

bool AutomationFrame::writeHtmlReport(const CIHtmlExportCfg& settings)
{
    return exportHtml(settings, m_shell.session.untitled);
}

// The panes

void AutomationFrame::activateProjectView()
{
    m_shell.panes.activatePane(PaneId::Project);
}

void AutomationFrame::activateResourceView()
{
    m_shell.panes.activatePane(PaneId::Resources);
}

CDataList* AutomationFrame::getActiveList() const
{
    for (const PaneId view : {PaneId::Resources, PaneId::Project})
        if (m_shell.panes.isActive(view)) return &m_shell.panes.find<PlanView>(view)->list();
    return nullptr;
}

COutputListView* AutomationFrame::getCurrentOutputList() const
{
    return m_shell.output.messageListView();
}

void AutomationFrame::writeMacroOutput(std::wstring_view text, const DBUID& object)
{
    const win::FocusKeeper focus;
    m_shell.output.writeMacroOutput(text, object);
}

void AutomationFrame::clearMacroOutput()
{
    m_shell.output.list(PaneId::Macro).clear();
}

void AutomationFrame::showMacroStatus(std::wstring_view text)
{
    if (text.empty())
        m_shell.statusBar.hidePrompt();
    else
        m_shell.statusBar.showPrompt(text);
}

void AutomationFrame::writeCheckOutput(const MessageCollector& findings)
{
    m_shell.output.writeCheckOutput(findings, true);
    m_shell.output.present(PaneId::Check);
}

// The server. A script that calls from another program may have no user to close the messages of a failure.

bool AutomationFrame::openServerFile(const std::wstring& serverFile, const std::wstring& localFile)
{
    const auto outside = m_shell.server.serveCallFromOutside();
    return m_shell.server.openServerProjectFiles(serverFile, localFile);
}

bool AutomationFrame::lockServerTask(const CITask& task)
{
    const auto outside = m_shell.server.serveCallFromOutside();
    return m_shell.server.lockObjectOnServer(task);
}

void AutomationFrame::unlockServerTask(const CITask& task)
{
    const auto outside = m_shell.server.serveCallFromOutside();
    m_shell.server.unlockObjectOnServer(task);
}

bool AutomationFrame::lockFullProject()
{
    const auto outside = m_shell.server.serveCallFromOutside();
    return m_shell.server.lockServerItems(Command::LockFullProject);
}

bool AutomationFrame::sendLocalChanges(bool releaseLocks)
{
    const auto outside = m_shell.server.serveCallFromOutside();
    return m_shell.server.sendLocalChanges(releaseLocks ? Command::SendChangesReleaseLocks
                                                        : Command::SendChangesKeepLocks);
}

bool AutomationFrame::updateFromServer()
{
    const auto outside = m_shell.server.serveCallFromOutside();
    return m_shell.server.updateFromServer();
}

void AutomationFrame::releaseAllServerLocks()
{
    const auto outside = m_shell.server.serveCallFromOutside();
    m_shell.server.releaseOwnLocks();
}
