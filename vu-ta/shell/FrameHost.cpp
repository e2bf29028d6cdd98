#include "vu-ta/shell/FrameHost.h"

#include "basekit/DebugMessenger.h"
#include "planauto/PlanAuto.h"
#include "vu-ta/controls/dialog/DialogStack.h"
#include "vu-ta/document/QuietMessages.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/shell/help/Help.h"
#include "vu-ta/shell/help/Warnings.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/Input.h"

namespace {

constexpr std::chrono::milliseconds FirstServerPollDelay{100};

} // namespace

FrameHost::FrameHost(Shell& shell) : m_shell(shell)
{
    m_shell.manager.setMainFrame(this);
    BaseKit::DebugMessenger::getInstance().registerCallback(&debugMessageReceiver);
}

FrameHost::~FrameHost()
{
    m_shell.manager.setMainFrame(nullptr);
}

void FrameHost::debugMessageReceiver(const wchar_t* objectId, const wchar_t* message)
{
    if (const auto* const host = dynamic_cast<FrameHost*>(getDatabaseManager()->getMainFrame()))
        host->m_shell.output.writeTraceOutput(hexStringToUid(objectId ? objectId : L""), message);
}

HWND FrameHost::getMainWindow() const
{
    return m_shell.frame.hwnd();
}

CIProjectSetting FrameHost::getProjectSetting() const
{
    return m_shell.session.setting;
}

void FrameHost::showHelp(std::wstring_view page)
{
    ::showHelp(page);
}

void FrameHost::writeOutput(std::wstring_view text)
{
    m_shell.output.writeOutput(text);
}

void FrameHost::setStatusPaneText(StatusPane pane, std::wstring_view text)
{
    m_shell.statusBar.setPaneText(pane, text);
}

int FrameHost::showMessage(std::wstring_view text, std::wstring_view caption, UINT flags)
{
    // A script has nobody to press OK, and hears of the failure with its call.
    if (QuietMessages::take(text, flags)) return IDOK;
    const HWND dialog = getInnermostDialog();
    return win::messageBox(dialog ? dialog : getMainWindow(), text, caption, flags);
}

bool FrameHost::showWarning(Warning kind)
{
    return ::showWarning(kind, *m_shell.config->showAgainOptions);
}

void FrameHost::sendCommand(Command command)
{
    m_shell.frame.sendCommand(command);
}

void FrameHost::postCommand(Command command)
{
    m_shell.frame.postCommand(command);
}

void FrameHost::trackItemContextMenu(win::Point screen)
{
    m_shell.contextMenus.trackItemContextMenu(screen);
}

void FrameHost::trackChartContextMenu(win::Point screen)
{
    m_shell.contextMenus.trackChartContextMenu(screen);
}

bool FrameHost::isShiftDown() const
{
    return win::isShiftDown();
}

bool FrameHost::isResourceViewActive() const
{
    return m_shell.panes.isActive(PaneId::Resources);
}

void FrameHost::activateResourceView()
{
    m_shell.panes.activatePane(PaneId::Resources);
}

void FrameHost::onProjectOpening()
{
    for (const PaneId pane : {PaneId::Output, PaneId::Check, PaneId::Find})
        m_shell.output.list(pane).clear();
    m_shell.serverMonitor.reset();
    // A date shown so far has the offset from another project's start, or none.
    m_shell.statusBar.setPaneText(StatusPane::ChartDate, {});
}

void FrameHost::onProjectOpened()
{
    if (m_shell.session.serverBound) m_shell.frame.scheduleServerPoll(FirstServerPollDelay);
    m_shell.idle.requestCheck();
    m_shell.idle.updateWindowTitle();
    m_shell.toolbar.updateStates(m_shell.facts());
}

void FrameHost::onProjectClosing()
{
    const auto zooms = makeCounted<AppViewSettings>();
    m_shell.panes.storeZoom(*zooms);
    m_shell.session.setting->projectView->zoom = zooms->projectView->zoom;
    m_shell.session.setting->resourceView->zoom = zooms->resourceView->zoom;
    clearComObjects();
}

void FrameHost::onProjectClosed()
{
    // Their lines tell of the closed project, or lead to its objects.
    for (const PaneId pane : {PaneId::Output, PaneId::Check, PaneId::Find})
        m_shell.output.list(pane).clear();
    m_shell.serverMonitor.reset();
    m_shell.statusBar.setPaneText(StatusPane::Message, CCustomControlBar::ReadyText);
    m_shell.statusBar.setPaneText(StatusPane::ChartDate, {});
    m_shell.idle.updateWindowTitle();
    m_shell.frame.invalidateWithChildren();
}

void FrameHost::onProjectMoved(const std::wstring& from, const std::wstring& to)
{
    // What a script holds of the project goes on with it.
    moveComObjects(from, to);
}

bool FrameHost::configureNewProject()
{
    return !m_shell.project.onProjectConfiguration();
}

void FrameHost::presentOutput()
{
    m_shell.output.present(PaneId::Output);
}
