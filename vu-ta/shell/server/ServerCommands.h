// The commands on shared projects. Each gathers what its job needs, closes the project, waits for the job and opens the
// project again; so no object of the project outlives one. Without the project that it needs, a command does nothing.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/ScopedValue.h"
#include "objstore/CIIObject.h"
#include "vu-ta/document/server/ServerJobs.h"
#include "vu-ta/resources/Command.h"
#include "vu-ta/win/CommonDialogs.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class DatabaseManager;
class DocumentHost;
class ProjectFiles;
struct LockQuery;
struct ProjectSession;

class ServerCommands {
public:
    /// While a macro runs, the lock dialog confirms itself and the progress dialog does not linger.
    ServerCommands(const ProjectSession& session, ProjectFiles& files, DatabaseManager& manager, DocumentHost& host,
                   std::function<bool()> isMacroRunning);

    /// Which locks the lock dialog has checked when it opens.
    enum class Preselect { All, CurrentItem };

    /// Messages and automation calls are served meanwhile, with the project closed.
    bool isJobRunning() const { return m_isJobRunning; }

    /// For the length of a call from another program, which may have no user to close the messages of a failure.
    [[nodiscard]] ScopedValue<bool> serveCallFromOutside() { return {m_isCallFromOutside, true}; }

    /// True when the job succeeded.
    bool updateFromServer();

    /// For LockProjectRoot, LockResourceRoot or LockFullProject. True when this client then holds both roots.
    bool lockServerItems(Command command);
    void lockCurrentItem();
    bool lockObjectOnServer(const CIObject& object);

    /// For SendChangesReleaseLocks or SendChangesKeepLocks. True also when there is nothing to send.
    bool sendLocalChanges(Command command, Preselect preselect = Preselect::All);
    /// For the four commands that revert.
    void revertLocalChanges(Command command);

    /// These three drop the unsent changes below the locks that they remove. The first shows the server status.
    void releaseForeignLocks();
    void releaseOwnLocks();
    bool unlockObjectOnServer(const CIObject& object);

    void openServerProject();
    /// Replaces the local file without asking. True when it has been made and is open.
    bool openServerProjectFiles(const std::wstring& serverPath, const std::wstring& localPath);
    void saveAsServerProject();
    void relocateServerFile();
    void storeLocalCopy();

private:
    using Ids = std::vector<DBUID>;

    bool runJob(ServerJob job, UpdateHelper& record);
    bool runOnProject(ServerJob job, Ids ids = {}, bool releaseLocks = false);
    bool runOnObject(ServerJob job, const CIObject& object);

    std::optional<Ids> chooseLocks(LockQuery query, int confirmButton);
    Ids preselection(Preselect preselect) const;

    std::optional<std::wstring> chooseFile(std::wstring title, std::wstring& folder, DWORD flags = 0,
                                           const std::wstring& namesake = {},
                                           win::FileDialogKind kind = win::FileDialogKind::Open) const;
    std::optional<std::wstring> chooseLocalFile(const std::wstring& serverPath) const;
    bool confirm(std::wstring_view text, std::wstring_view caption, UINT flags) const;
    bool mayWrite(const std::wstring& path) const;

    const ProjectSession& m_session;
    ProjectFiles& m_files;
    DatabaseManager& m_manager;
    DocumentHost& m_host;
    std::function<bool()> m_isMacroRunning;
    bool m_isJobRunning = false;
    bool m_isCallFromOutside = false;
};
