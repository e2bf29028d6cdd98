// The program's top-level window. It lays out its bars and routes messages to the parts of the `Shell`.
#pragma once

#include "vu-ta/controls/IconContextMenu.h"
#include "vu-ta/win/MessageLoop.h"
#include "vu-ta/win/Window.h"

#include <chrono>
#include <memory>
#include <string>

struct Shell;

class CMainFrame final : public win::Window {
public:
    static constexpr const wchar_t* ClassName = L"vu-ta::MainFrame";

    /// Loads the configuration, which the destructor saves.
    CMainFrame();
    ~CMainFrame() override;

    /// Shows the window. The command line, given without the program's name, is obeyed once messages are handled.
    [[nodiscard]] bool create(std::wstring_view commandLine);
    /// After `create` failed: what could not be made, as in "the status bar".
    const std::wstring& failure() const { return m_failure; }

    Shell& shell() { return *m_shell; }

    /// Gives the toolbar and the status bar their places and the panes the rest.
    void updateLayout();

    void toggleToolbar();
    void toggleStatusBar();

    /// Looks at the server file after this time, and from then on as often as the configuration says.
    void scheduleServerPoll(std::chrono::milliseconds delay);

private:
    win::Result onMessage(const win::Message& message) override;
    bool preTranslateMessage(MSG& message);
    void onIdle();

    bool onCreate();
    bool fail(std::wstring_view what);
    void onPostCreate();
    void onClose();
    void warnOfOpenDialog(HWND dialog);
    void onEndSession();
    void storeViewState();
    void onDestroy();

    win::Result onCommand(const win::Message& message);
    void onMenuSelect(const win::Message& message);
    void onTimer(int id);

    const std::unique_ptr<Shell> m_shell;
    std::wstring m_commandLine;
    CIconContextMenu m_menuIcons;
    win::Subscription m_messageFilter;
    win::Subscription m_idleHandler;
    bool m_modalWarningShown = false;
    /// Until then nothing of the settings was put into force, and so nothing of them may be stored.
    bool m_created = false;
    std::wstring m_failure;
};
