// What macros and the application object need from the main window, beyond `DocumentHost`.
#pragma once

#include "basekit/DBUID.h"
#include "config/ProjectSetting.h"
#include "planstore/model/Handles.h"
#include "vu-ta/resources/Command.h"

#include <string>
#include <string_view>

class CDataList;
class COutputListView;
class MessageCollector;

/// An operation that returns false has not done its work, and has told the user why where there is a reason to tell.
class AutomationHost {
public:
    /// A modal dialog or a server job is using the project, and handles messages meanwhile.
    virtual bool isBusy() const = 0;
    /// `isBusy` but for a message box, which takes back no change that comes in while it is shown.
    virtual bool isProjectInUse() const = 0;
    virtual void setReturnCode(int code) = 0;
    /// As its menu item would be now.
    virtual bool isCommandEnabled(Command command) const = 0;

    // The project's file

    /// Reads the file first: one that cannot be opened leaves the open project as it was.
    [[nodiscard]] virtual bool openProject(const std::wstring& path) = 0;
    [[nodiscard]] virtual bool createProject(const std::wstring& path) = 0;
    [[nodiscard]] virtual bool saveProject() = 0;
    [[nodiscard]] virtual bool saveProjectTo(const std::wstring& path) = 0;
    [[nodiscard]] virtual bool queryCloseProject() = 0;
    virtual void closeProject() = 0;
    /// Needs an open project.
    [[nodiscard]] virtual bool writeHtmlReport(const CIHtmlExportCfg& settings) = 0;

    // The panes

    virtual void activateProjectView() = 0;
    virtual void activateResourceView() = 0;
    /// The list of the project view or the resource view, whichever contains the focus; otherwise null.
    virtual CDataList* getActiveList() const = 0;
    /// The output list that was filled last; null before there was one.
    virtual COutputListView* getCurrentOutputList() const = 0;
    /// Appends a line to the Macro pane and brings that to the front. The focus stays where it is.
    virtual void writeMacroOutput(std::wstring_view text, const DBUID& object = {}) = 0;
    virtual void clearMacroOutput() = 0;
    /// Says in the status bar what a running macro is; the empty text takes that away again.
    virtual void showMacroStatus(std::wstring_view text) = 0;
    /// Fills the Check pane with the findings and brings it to the front, as checking the project from the menu does.
    virtual void writeCheckOutput(const MessageCollector& findings) = 0;

    // The server. The first needs the project closed, the others need it open.

    [[nodiscard]] virtual bool openServerFile(const std::wstring& serverFile, const std::wstring& localFile) = 0;
    /// The task may be empty. True when the client then holds the lock.
    [[nodiscard]] virtual bool lockServerTask(const CITask& task) = 0;
    virtual void unlockServerTask(const CITask& task) = 0;
    [[nodiscard]] virtual bool lockFullProject() = 0;
    [[nodiscard]] virtual bool sendLocalChanges(bool releaseLocks) = 0;
    [[nodiscard]] virtual bool updateFromServer() = 0;
    virtual void releaseAllServerLocks() = 0;

protected:
    ~AutomationHost() = default;
};
