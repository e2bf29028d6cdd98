#include "vu-ta/shell/MainFrame.h"

#include "basekit/ScopedValue.h"
#include "vu-ta/charts/export/HtmlExporter.h"
#include "vu-ta/controls/CommandShortcuts.h"
#include "vu-ta/controls/SmallIcons.h"
#include "vu-ta/controls/dialog/DialogStack.h"
#include "vu-ta/controls/editors/TitleTip.h"
#include "vu-ta/resources/Icon.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/shell/panes/ViewRequests.h"
#include "vu-ta/shell/panes/WindowPlacement.h"
#include "vu-ta/shell/startup/FrameCommandLine.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/Runtime.h"

#include <algorithm>

namespace {

constexpr UINT PostCreateMessage = WM_APP + 1;

constexpr int StatusTimer = 1;
constexpr int ServerPollTimer = 2;

/// Its ticks also keep the idle work going.
constexpr std::chrono::milliseconds StatusInterval{300};

std::chrono::seconds serverPollInterval(const AppConfig& config)
{
    return std::chrono::seconds(std::clamp(config.serverCheckTimer, 1, USER_TIMER_MAXIMUM / 1000));
}

BOOL CALLBACK sendToChild(HWND child, LPARAM message)
{
    win::WindowRef(child).send(*reinterpret_cast<const win::Message*>(message));
    return TRUE;
}

} // namespace

CMainFrame::CMainFrame() : m_shell(std::make_unique<Shell>(*this)) {}

CMainFrame::~CMainFrame()
{
    destroy();
    if (m_created) m_shell->settings.save();
}

bool CMainFrame::create(std::wstring_view commandLine)
{
    m_commandLine = commandLine;
    if (!win::initControlClasses()) return fail(L"the common controls");
    const win::CreateParams params{.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                   .exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE,
                                   .text = L"vu-ta",
                                   .defaultBounds = true};
    if (!Window::create({.name = ClassName, .background = COLOR_BTNFACE}, params)) return fail(L"the main window");
    if (onCreate()) return true;
    destroy();
    return false;
}

bool CMainFrame::fail(std::wstring_view what)
{
    m_failure = what;
    return false;
}

win::Result CMainFrame::onMessage(const win::Message& message)
{
    switch (message.id) {
    case PostCreateMessage: onPostCreate(); return win::Handled;
    case WM_CLOSE: onClose(); return win::Handled;
    case WM_SYSCOMMAND:
        if (message.wParam != SC_CLOSE) break;
        onClose();
        return win::Handled;
    case WM_QUERYENDSESSION: return isEnabled() && m_shell->files.queryCloseProject(Closing::Program);
    case WM_ENDSESSION:
        if (message.wParam) onEndSession();
        return win::Handled;
    case WM_DESTROY: onDestroy(); return win::Declined;

    case WM_ACTIVATE:
        if (LOWORD(message.wParam) == WA_INACTIVE) m_shell->commandBar.leave();
        m_shell->focus.remember();
        break;
    case WM_SETFOCUS: m_shell->focus.restore(); return win::Handled;
    case WM_SIZE:
        if (message.wParam != SIZE_MINIMIZED) updateLayout();
        return win::Handled;
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE: EnumChildWindows(hwnd(), sendToChild, win::toLParam(&message)); return win::Handled;

    // An export lets messages through, and a command that was posted earlier must not take its project away.
    case WM_COMMAND: return HtmlExporter::isRunning() ? win::Handled : onCommand(message);
    // Whichever menu opens, of the menu bar or a context menu, it is not to open beneath a tip.
    case WM_ENTERMENULOOP: CTitleTip::hideAll(); break;
    case WM_INITMENUPOPUP:
        m_shell->commands.prepareMenu(reinterpret_cast<HMENU>(message.wParam), m_shell->facts());
        break;
    case WM_MENUSELECT:
        m_shell->commandBar.onMenuSelect(message);
        onMenuSelect(message);
        break;
    case WM_NOTIFY:
        // The user has dragged the buttons onto a row of their own, or back.
        if (message.record<NMHDR>().code == RBN_HEIGHTCHANGE && m_created) updateLayout();
        break;
    case WM_DROPFILES: m_shell->files.onDropFiles(reinterpret_cast<HDROP>(message.wParam)); return win::Handled;
    case WM_TIMER: onTimer(message.timerId()); return win::Handled;
    default: break;
    }
    if (const win::Result result = onViewRequest(message, m_shell->panes, m_shell->manager)) return result;
    return m_menuIcons.onMessage(message);
}

bool CMainFrame::preTranslateMessage(MSG& message)
{
    Shell& shell = *m_shell;
    if (shell.commandBar.preTranslateMessage(message)) return true;
    if (shell.developerKeys.preTranslateMessage(message) || shell.macroKeys.preTranslateMessage(message) ||
        shell.commands.translateAccelerator(hwnd(), message)) {
        // Unless it hears of the key, Wine takes the Alt for pressed alone and enters the menu bar on its release.
        if (message.message == WM_SYSKEYDOWN) DefWindowProcW(hwnd(), WM_KEYUP, message.wParam, 0);
        return true;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_F3) invalidateWithChildren();
    return shell.output.handleStepKey(message) || shell.panes.preTranslateMessage(message);
}

void CMainFrame::onIdle()
{
    m_shell->focus.remember();
    m_shell->idle.run(GetTickCount());
    m_shell->toolbar.updateStates(m_shell->facts());
}

bool CMainFrame::onCreate()
{
    Shell& shell = *m_shell;
    send(WM_SETICON, ICON_BIG, win::toLParam(LoadIconW(win::moduleInstance(), win::Id(Icon::Program).resourceName())));
    send(WM_SETICON, ICON_SMALL, win::toLParam(getAppSmallIcon()));
    if (!shell.toolbar.create(hwnd(), shell.commands.createMenuBar())) return fail(L"the toolbar");
    if (!shell.statusBar.create(hwnd(), shell.config->showStatusbar)) return fail(L"the status bar");
    if (!shell.panes.createPanes(hwnd(), *shell.config->viewSettings)) return fail(L"the panes");
    shell.output.attach();
    shell.macroKeys.shortcuts.loadCommandShortcuts(*shell.config);
    shell.toolbar.updateStates(shell.facts());
    shell.idle.updateWindowTitle();
    restoreWindowPlacement(hwnd(), *shell.config);
    shell.panes.focusFirstPane();

    m_messageFilter = win::addMessageFilter([this](MSG& message) { return preTranslateMessage(message); });
    m_idleHandler = win::addIdleHandler([this] { onIdle(); });
    setTimer(StatusTimer, StatusInterval);
    scheduleServerPoll(serverPollInterval(*shell.config));
    post(PostCreateMessage);
    m_created = true;
    return true;
}

void CMainFrame::onPostCreate()
{
    const FrameCommandLine commandLine = FrameCommandLine::parse(m_commandLine);
    if (commandLine.showCommand >= 0) ShowWindow(hwnd(), commandLine.showCommand);
    correctWindowPlacement(hwnd(), *m_shell->config);

    BaseKit::DebugMessenger& messenger = BaseKit::DebugMessenger::getInstance();
    messenger.setLevel(commandLine.traceLevel);
    if (!commandLine.traceFile.empty()) messenger.openDumpFile(commandLine.traceFile);

    m_shell->automation.initMacroFolders();
    DragAcceptFiles(hwnd(), TRUE);
    updateLayout();
    if (!commandLine.fileToOpen.empty()) m_shell->files.openProject(commandLine.fileToOpen);
    // A macro goes by its command name, "Macros." and its own, or by its own name alone.
    for (const std::wstring& macro : commandLine.macrosToRun)
        m_shell->macros.executeMacro(macroOfCommand(macro).value_or(macro));

    PaneManager& panes = m_shell->panes;
    const PaneId view = panes.isVisible(PaneId::Project) ? PaneId::Project : PaneId::Resources;
    if (panes.isVisible(view)) panes.activatePane(view);
}

// Exit, the close button and the window menu all end here.
void CMainFrame::onClose()
{
    if (const HWND dialog = getInnermostDialog()) return warnOfOpenDialog(dialog);
    // A message box or a file dialog disables the window, and whoever opened it counts on the project.
    if (!isEnabled() || !m_shell->files.queryCloseProject(Closing::Program)) return;
    storeViewState();
    destroy();
}

void CMainFrame::warnOfOpenDialog(HWND dialog)
{
    if (m_modalWarningShown) return;
    const ScopedValue shown(m_modalWarningShown, true);
    win::messageBox(dialog, L"A modal dialog is open!\nPlease close the dialog before closing the application!",
                    L"Waiting for modal dialog!", MB_ICONWARNING);
}

// The process may be ended as soon as this returns, so the destructor cannot be waited for.
void CMainFrame::onEndSession()
{
    storeViewState();
    destroy();
    if (m_created) m_shell->settings.save();
}

void CMainFrame::storeViewState()
{
    m_shell->config->showToolbar = m_shell->toolbar.isShown();
    // A hidden row of buttons may not have been placed yet.
    if (m_shell->toolbar.isShown()) m_shell->config->toolbarNewLine = m_shell->toolbar.liesBelowCommandBar();
    m_shell->config->showStatusbar = m_shell->statusBar.isShown();
    m_shell->layouts.storeWorkingViewState(hwnd());
}

void CMainFrame::onDestroy()
{
    m_messageFilter.reset();
    m_idleHandler.reset();
    // A frame that never finished its creation has put neither layouts nor shortcuts into force, and no message loop
    // waits for it to end.
    if (m_created) {
        m_shell->layouts.storeViewLayout();
        m_shell->layouts.autoSaveViewLayout();
        m_shell->macroKeys.shortcuts.saveCommandShortcuts(*m_shell->config);
    }
    m_shell->files.closeProject();
    if (m_created) PostQuitMessage(0);
}

void CMainFrame::updateLayout()
{
    const Toolbar& toolbar = m_shell->toolbar;
    const CCustomControlBar& statusBar = m_shell->statusBar;

    // Both bars find their own place along an edge.
    toolbar.send(WM_SIZE);
    statusBar.send(WM_SIZE);
    win::Rect rest = clientRect();
    rest.top += toolbar.bounds().height();
    if (statusBar.isShown()) rest.bottom -= statusBar.bounds().height();
    m_shell->panes.dockFrame().setBounds(rest);

    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CMainFrame::toggleToolbar()
{
    m_shell->toolbar.setShown(!m_shell->toolbar.isShown());
    updateLayout();
}

void CMainFrame::toggleStatusBar()
{
    m_shell->statusBar.setVisible(!m_shell->statusBar.isShown());
    updateLayout();
}

win::Result CMainFrame::onCommand(const win::Message& message)
{
    const int code = message.commandCode();
    const bool isCommand = code <= AcceleratorCode;
    return isCommand && m_shell->commands.execute(message.commandId(), code == AcceleratorCode) ? win::Handled
                                                                                                : win::Declined;
}

void CMainFrame::onMenuSelect(const win::Message& message)
{
    constexpr UINT MenuClosed = 0xFFFF;
    const UINT flags = HIWORD(message.wParam);
    if (flags == MenuClosed && message.lParam == 0) return m_shell->statusBar.hidePrompt();
    const CommandRow* row = flags & MF_POPUP ? nullptr : m_shell->commands.find(message.commandId());
    m_shell->statusBar.showPrompt(row ? row->prompt : std::wstring_view());
}

void CMainFrame::scheduleServerPoll(std::chrono::milliseconds delay)
{
    setTimer(ServerPollTimer, delay);
}

void CMainFrame::onTimer(int id)
{
    if (id == StatusTimer) m_shell->serverMonitor.showState();
    if (id == ServerPollTimer) {
        m_shell->serverMonitor.poll();
        scheduleServerPoll(serverPollInterval(*m_shell->config));
    }
}
