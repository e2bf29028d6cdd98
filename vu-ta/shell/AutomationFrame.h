// Where macros and automation clients reach the shell, and where the shell starts macros.
#pragma once

#include "vu-ta/automation/AutomationHost.h"

#include <string>

struct Shell;

class AutomationFrame final : public AutomationHost {
public:
    explicit AutomationFrame(Shell& shell) : m_shell(shell) {}

    /// Loads the macros of the folders that the configuration now names.
    void initMacroFolders();
    /// The "Macros..." command.
    void onMacros();

private:
    bool isBusy() const override;
    bool isProjectInUse() const override;
    void setReturnCode(int code) override;
    bool isCommandEnabled(Command command) const override;

    bool openProject(const std::wstring& path) override;
    bool createProject(const std::wstring& path) override;
    bool saveProject() override;
    bool saveProjectTo(const std::wstring& path) override;
    bool queryCloseProject() override;
    void closeProject() override;
    bool writeHtmlReport(const CIHtmlExportCfg& settings) override;

    void activateProjectView() override;
    void activateResourceView() override;
    CDataList* getActiveList() const override;
    COutputListView* getCurrentOutputList() const override;
    void writeMacroOutput(std::wstring_view text, const DBUID& object) override;
    void clearMacroOutput() override;
    void showMacroStatus(std::wstring_view text) override;
    void writeCheckOutput(const MessageCollector& findings) override;

    bool openServerFile(const std::wstring& serverFile, const std::wstring& localFile) override;
    bool lockServerTask(const CITask& task) override;
    void unlockServerTask(const CITask& task) override;
    bool lockFullProject() override;
    bool sendLocalChanges(bool releaseLocks) override;
    bool updateFromServer() override;
    void releaseAllServerLocks() override;

    Shell& m_shell;
    std::wstring m_lastMacroName;
};
