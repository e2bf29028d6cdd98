// The roads by which a project is opened, created, saved and closed. Each tells the user itself what went wrong.
#pragma once

#include "config/AppConfig.h"
#include "objstore/CIDB.h"
#include "planstore/files/ProjectFiles.h"
#include "vu-ta/document/server/ServerFile.h"
#include "vu-ta/win/CommonDialogs.h"

#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

class DatabaseManagerImpl;
class DocumentHost;
class PerformanceTimer;
class RecentProjects;
struct ProjectSession;
struct SaveFailure;

/// The rest of the main window, as it follows the project.
class ProjectObserver {
public:
    /// The previous project is closed and a file is about to be read, which may yet fail.
    virtual void onProjectOpening() = 0;
    virtual void onProjectOpened() = 0;
    /// The last moment to store something in the project's settings, and to let go of its objects.
    virtual void onProjectClosing() = 0;
    virtual void onProjectClosed() = 0;
    /// A Save As has closed the project, and opens the file that it wrote, which holds the same objects.
    virtual void onProjectMoved(const std::wstring& from, const std::wstring& to) = 0;

    /// Lets the user set up the project that New has made; false discards it.
    virtual bool configureNewProject() = 0;

protected:
    ~ProjectObserver() = default;
};

enum class OpenMode {
    Plain,
    ServerReopen, ///< after a server job, when a lock is likely to pass
    Untitled,
};

/// Why the lock file of a project could not be taken.
enum class LockRefusal {
    HeldElsewhere,  ///< by another instance, as far as anyone can tell
    FolderReadOnly, ///< the folder takes no new file, and no lock file is there
};
/// `error` is the last error of the attempt to take the lock.
LockRefusal lockRefusalOf(DWORD error, bool lockFileExists);

/// What goes when the project is closed.
enum class Closing {
    Project,
    Program, ///< with its window, and the Output pane in it
};

/// For choosing a project file. `flags` are the OFN_ flags.
win::FileDialogOptions projectDialogOptions(std::wstring title, DWORD flags);

class ProjectFiles {
public:
    ProjectFiles(ProjectSession& session, DatabaseManagerImpl& manager, RecentProjects& recent, DocumentHost& host,
                 ProjectObserver& observer);

    /// Asks about the open project first. After any later failure no project is open.
    bool openProject(const std::wstring& path, OpenMode mode = OpenMode::Plain);

    /// As `openProject`, but reads the file while the open project stays open, so that a file that cannot be opened,
    /// for being locked, damaged or empty, leaves it as it was. The question about its changes comes after the reading.
    bool openProjectReadFirst(const std::wstring& path);

    /// Writes an empty project over `path` and opens it, after asking about the open one.
    bool createProject(const std::wstring& path, OpenMode mode = OpenMode::Plain);

    /// An untitled project goes to Save as; a read-only one is not saved. `unwrittenParts` gets the part files that the
    /// save of the project's own file did not write, which the Output pane names.
    bool saveProject(std::vector<UnwrittenPart>* unwrittenParts = nullptr);

    /// Overwrites `path` without asking, and goes on with the project under that name.
    bool saveProjectTo(const std::wstring& path);

    /// Offers to save changes, and closes. False when the user cancelled or the save failed.
    [[nodiscard]] bool queryCloseProject(Closing closing = Closing::Project);

    /// Drops unsaved changes without asking.
    void closeProject();

    void onFileNew();
    void onFileOpen();
    bool onFileSaveAs();
    void onFileRecent(unsigned index);
    void onDropFiles(HDROP drop);
    void onExploreFolder() const;

private:
    static std::wstring resolvePath(const std::wstring& path);

    /// `held` is a lock taken already, as by a save just before.
    bool open(const std::wstring& path, OpenMode mode, ServerFile held = {});
    /// Takes the lock of the file to open. False when another instance holds it, which the user is told;
    /// `inReadOnlyFolder` tells of a folder where nobody can have locked it.
    bool lockToOpen(ServerFile& lock, const std::wstring& path, OpenMode mode, bool& inReadOnlyFolder) const;
    /// Makes the loaded project the open one, unless its version is refused. `lock` is its lock, `timer` ran since the
    /// load began.
    bool adopt(const std::wstring& path, ProjectSession loaded, ServerFile lock, const PerformanceTimer& timer);
    /// The box that tells of a failure begins, after a Save As, with the plan saved and the project `savedAs` that
    /// stays open.
    sptr<CIDB> load(const std::wstring& path, bool readOnly, std::wstring_view savedAs = {}) const;
    /// As `load`, with the working copy written at once, for a reading that may not fail after the project in hand has
    /// been closed. The first calculation, on `referenceDay`, is stored with it.
    sptr<CIDB> loadStored(const std::wstring& path, unsigned referenceDay, std::wstring_view savedAs) const;
    bool acceptVersion(CIDB& database) const;
    void prepare(ProjectSession& loaded) const;
    bool store(const ProjectSession& loaded, const std::wstring& path);
    void attach();
    CIProjectSetting restoreProjectSetting();
    CIProjectSetting findProjectSetting(const ProjectSession& session) const;
    void reportLocked(const std::wstring& path, OpenMode mode) const;

    bool settleChanges();
    std::wstring askForSavePath() const;
    bool lockForWriting(ServerFile& holder, const std::wstring& path) const;
    bool writeEmptyProject(const std::wstring& path, ServerFile& lock) const;
    bool write(CIDB& database, const std::wstring& path, std::vector<UnwrittenPart>* unwritten = nullptr) const;
    void reportUnwrittenParts(const std::vector<UnwrittenPart>& unwritten) const;
    void reportSaveFailures(const std::vector<SaveFailure>& failures) const;

    ProjectSession& m_session;
    DatabaseManagerImpl& m_manager;
    RecentProjects& m_recent;
    DocumentHost& m_host;
    ProjectObserver& m_observer;
    ServerFile m_lockFile;
    /// What the save at the question before a close left unwritten. The opening that follows clears the Output pane,
    /// and names them again.
    std::vector<UnwrittenPart> m_unwrittenBeforeClose;
    /// While the program closes, when a line in the Output pane would never be read.
    bool m_reportPartsInBox = false;
};
