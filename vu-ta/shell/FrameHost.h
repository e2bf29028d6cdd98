// Where the layers below reach the shell. Each operation only passes the call on to the member that it concerns.
#pragma once

#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/shell/project/ProjectFiles.h"

struct Shell;

class FrameHost final : public DocumentHost, public ProjectObserver {
public:
    /// It is the manager's main frame for as long as it lives.
    explicit FrameHost(Shell& shell);
    FrameHost(const FrameHost&) = delete;
    FrameHost& operator=(const FrameHost&) = delete;
    ~FrameHost();

    HWND getMainWindow() const override;
    CIProjectSetting getProjectSetting() const override;
    void showHelp(std::wstring_view page) override;
    void writeOutput(std::wstring_view text) override;
    void presentOutput() override;
    void setStatusPaneText(StatusPane pane, std::wstring_view text) override;
    int showMessage(std::wstring_view text, std::wstring_view caption, UINT flags) override;
    bool showWarning(Warning kind) override;
    void sendCommand(Command command) override;
    void postCommand(Command command) override;
    void trackItemContextMenu(win::Point screen) override;
    void trackChartContextMenu(win::Point screen) override;
    bool isShiftDown() const override;
    bool isResourceViewActive() const override;
    void activateResourceView() override;

private:
    static void debugMessageReceiver(const wchar_t* objectId, const wchar_t* message);

    void onProjectOpening() override;
    void onProjectOpened() override;
    void onProjectClosing() override;
    void onProjectClosed() override;
    void onProjectMoved(const std::wstring& from, const std::wstring& to) override;
    bool configureNewProject() override;

    Shell& m_shell;
};
