// Opening a project: from its path to the moment it is shown.
#include "basekit/DebugMessenger.h"
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "basekit/PerformanceTimer.h"
#include "basekit/ReplaceFile.h"
#include "basekit/Text.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "schedcore/ProjectCalculation.h"
#include "vu-ta/document/DatabaseManagerImpl.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/operations/Creating.h"
#include "vu-ta/document/server/Locks.h"
#include "vu-ta/document/server/ServerBinding.h"
#include "vu-ta/shell/project/ProjectFiles.h"
#include "vu-ta/shell/project/ProjectSession.h"
#include "vu-ta/shell/project/RecentProjects.h"
#include "vu-ta/win/Input.h"

#include <ranges>
#include <utility>

namespace {

constexpr std::wstring_view OpenFailedCaption = L"File open failed!";
constexpr int MaxErrorsShown = 3;

using BaseKit::trace;

/// `savedAs` names the project that stays open after a Save As whose file, written whole, cannot be opened.
std::wstring describeLoadFailure(const std::wstring& path, const std::vector<ParseErrorInfo>& errors,
                                 std::wstring_view savedAs = {})
{
    std::wstring text = savedAs.empty()
                            ? formatText(L"Load of file \"%s\" failed!", path)
                            : formatText(L"The plan is saved whole in \"%s\", but that file cannot be opened, so the "
                                         L"project stays open as \"%s\".",
                                         path, savedAs);
    for (const ParseErrorInfo& error : errors | std::views::take(MaxErrorsShown))
        if (error.line == 0)
            text += L"\n" + error.text; // not the file's fault
        else
            text += formatText(L"\nLine %d, column %d: %s", error.line, error.column, error.text);
    return text;
}

/// Fills in the major and minor number of the file's version, then those of the program's.
std::wstring formatVersions(std::wstring_view format, unsigned version)
{
    return formatText(format, version >> 8, version & 0xFF, ProjectDataVersion >> 8, ProjectDataVersion & 0xFF);
}

} // namespace

// A lock file that is there may be held from a machine that can write where this one cannot, so only an empty folder
// on a read-only share or medium is taken for one that nobody can have locked.
LockRefusal lockRefusalOf(DWORD error, bool lockFileExists)
{
    const bool cannotCreate = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
    return cannotCreate && !lockFileExists ? LockRefusal::FolderReadOnly : LockRefusal::HeldElsewhere;
}

std::wstring ProjectFiles::resolvePath(const std::wstring& path)
{
    return FilePathString(FileSystem::getFullPath(path));
}

bool ProjectFiles::openProject(const std::wstring& path, OpenMode mode)
{
    trace(L"Opening file %s", path);
    FilePathString expanded(path);
    expanded.replaceEnvironmentStrings();
    return queryCloseProject() && open(resolvePath(expanded), mode);
}

// The project becomes the session's only when nothing can refuse it any more, since timers and automation clients get
// their turn during each message box.
bool ProjectFiles::open(const std::wstring& path, OpenMode mode, ServerFile held)
{
    const win::WaitCursor wait;
    m_observer.onProjectOpening();
    reportUnwrittenParts(std::exchange(m_unwrittenBeforeClose, {}));
    const PerformanceTimer timer(true);
    m_host.writeOutput(formatText(L"Loading %s", path));

    if (!FileSystem::existsFile(path)) {
        m_host.showMessage(formatText(L"Load of file\n\"%s\"\nfailed (no such file) !%24s", path, L""),
                           OpenFailedCaption, MB_ICONWARNING);
        return false;
    }
    // What a save that was cut short left beside the plan.
    removeLeftoverReplacements(FilePathString(path) << L"..");
    ServerFile lock = std::move(held);
    bool inReadOnlyFolder = false;
    if (!lockToOpen(lock, path, mode, inReadOnlyFolder)) return false;
    ProjectSession loaded{.untitled = mode == OpenMode::Untitled,
                          .readOnly = inReadOnlyFolder || FileSystem::isWriteProtected(path)};
    if (loaded.readOnly && !m_host.showWarning(Warning::OpenReadOnlyFile)) return false;
    loaded.database = load(path, loaded.readOnly);
    return loaded.database && adopt(path, std::move(loaded), std::move(lock), timer);
}

bool ProjectFiles::lockToOpen(ServerFile& lock, const std::wstring& path, OpenMode mode, bool& inReadOnlyFolder) const
{
    inReadOnlyFolder = false;
    if (lock.covers(path) || lock.openLockFile(path)) return true;
    const DWORD error = GetLastError();
    inReadOnlyFolder =
        lockRefusalOf(error, FileSystem::existsFile(ServerFile::getLockPath(path))) == LockRefusal::FolderReadOnly;
    if (!inReadOnlyFolder) reportLocked(path, mode);
    return inReadOnlyFolder;
}

bool ProjectFiles::openProjectReadFirst(const std::wstring& path)
{
    FilePathString expanded(path);
    expanded.replaceEnvironmentStrings();
    const std::wstring file = resolvePath(expanded);
    // The file of the open project is read again only once that is closed.
    if (!m_session.isOpen() || m_lockFile.covers(file) || !FileSystem::existsFile(file)) return openProject(path);
    trace(L"Opening file %s", file);

    const win::WaitCursor wait;
    const PerformanceTimer timer(true);
    removeLeftoverReplacements(FilePathString(file) << L"..");
    ServerFile lock;
    bool inReadOnlyFolder = false;
    if (!lockToOpen(lock, file, OpenMode::Plain, inReadOnlyFolder)) return false;
    ProjectSession loaded{.readOnly = inReadOnlyFolder || FileSystem::isWriteProtected(file)};
    if (loaded.readOnly && !m_host.showWarning(Warning::OpenReadOnlyFile)) return false;
    // With its working copy written, since no reading may fail once the open project has been closed.
    const CIProjectSetting setting = m_recent.findProjectSetting(file);
    loaded.database =
        loaded.readOnly ? load(file, true) : loadStored(file, DatabaseManagerImpl::referenceDayOf(setting), {});
    if (!loaded.database) return false;

    if (!queryCloseProject()) return false;
    m_observer.onProjectOpening();
    reportUnwrittenParts(std::exchange(m_unwrittenBeforeClose, {}));
    m_host.writeOutput(formatText(L"Loading %s", file));
    return adopt(file, std::move(loaded), std::move(lock), timer);
}

bool ProjectFiles::adopt(const std::wstring& path, ProjectSession loaded, ServerFile lock,
                         const PerformanceTimer& timer)
{
    if (!acceptVersion(*loaded.database)) return false;
    const std::wstring loadTime = formatText(L"Total load time: %f secs", timer.getLapTime());
    m_host.writeOutput(loadTime);
    prepare(loaded);

    // A project that came in meanwhile takes the Output pane's lines with it when it closes.
    const bool another = m_session.isOpen();
    if (!queryCloseProject()) return false;
    if (another) {
        m_host.writeOutput(formatText(L"Loading %s", path));
        m_host.writeOutput(loadTime);
    }
    if (!store(loaded, path)) return false;
    m_lockFile = std::move(lock);
    m_session = std::move(loaded);
    attach();
    return true;
}

void ProjectFiles::reportLocked(const std::wstring& path, OpenMode mode) const
{
    constexpr std::wstring_view Caption = L"Database locked!";
    trace(L"Exclusive lock of %s failed", path);
    if (mode == OpenMode::ServerReopen)
        m_host.showMessage(L"Project file is currently locked!\nTry again later!", Caption, MB_ICONINFORMATION);
    else
        m_host.showMessage(L"File open failed!\nCheck for another instance locking the file!", Caption, MB_ICONWARNING);
}

sptr<CIDB> ProjectFiles::load(const std::wstring& path, bool readOnly, std::wstring_view savedAs) const
{
    trace(L"Performing file open %s", path);
    std::vector<ParseErrorInfo> errors;
    sptr<CIDB> database = openZintraDbPending(path, readOnly, errors);
    if (!database) m_host.showMessage(describeLoadFailure(path, errors, savedAs), OpenFailedCaption, MB_ICONERROR);
    return database;
}

sptr<CIDB> ProjectFiles::loadStored(const std::wstring& path, unsigned referenceDay, std::wstring_view savedAs) const
{
    sptr<CIDB> database = load(path, false, savedAs);
    if (!database) return database;
    // The values that the opening calculates go in the same writing as the objects read, so that the opening leaves
    // nothing to write once the project in hand is closed; the opening's own calculation then finds them in place.
    ProjectCalculation{}.init(rootOf(*database), referenceDay);
    std::vector<ParseErrorInfo> errors;
    if (storeOpenedProject(*database, errors)) return database;
    m_host.showMessage(describeLoadFailure(path, errors, savedAs), OpenFailedCaption, MB_ICONERROR);
    return {};
}

bool ProjectFiles::acceptVersion(CIDB& database) const
{
    const unsigned version = database.getVersion();
    if (version > ProjectDataVersion) {
        m_host.showMessage(formatVersions(L"File has a higher version scheme %2X.%02X than the current supported "
                                          L"%02X.%02X)!\nPlease upgrade your installation to the required version!\n",
                                          version),
                           L"Unsupported file version!", MB_ICONERROR);
        return false;
    }
    // A block file records no version, so the warning would come back however often it is saved.
    if (version < ProjectDataVersion && !database.isBlockFileDocument()) {
        m_host.showMessage(formatVersions(L"File has a version scheme %02X.%02X -- current file version is %02X.%02X!\n"
                                          L"Storing the project file will make it unreadable for older "
                                          L"installations.\n",
                                          version),
                           L"File version not matching!", MB_ICONWARNING);
    }
    updateDatabaseScheme(database);
    return true;
}

/// Repairs the project and decides what in it may be changed.
void ProjectFiles::prepare(ProjectSession& loaded) const
{
    const CIRoot root = rootOf(*loaded.database);
    if (repairProjectStructure(root)) {
        m_host.showMessage(L"Changes have been applied to the database to make it usable!\n"
                           L"(Missing entries have been created or values adjusted.)",
                           L"Database content corrected!", MB_ICONWARNING);
    }
    if (root->getServerProject()) {
        m_host.showMessage(L"The project is a server file -- write access will be disabled", L"Open of server file!",
                           MB_ICONWARNING);
        root->setWritable(false, true);
        loaded.readOnly = true;
    }
    loaded.serverBound = !root->getServerFile().empty();
    if (loaded.serverBound) {
        loaded.clientId = getClientId(root);
        loaded.lockedItems = applyServerLocks(root, loaded.clientId);
    }
}

/// What was read, repaired and calculated goes to the working copy in one writing, the last step that can fail.
bool ProjectFiles::store(const ProjectSession& loaded, const std::wstring& path)
{
    CIDB& database = *loaded.database;
    m_manager.calculateFirst(rootOf(database), DatabaseManagerImpl::referenceDayOf(findProjectSetting(loaded)));
    std::vector<ParseErrorInfo> errors;
    if (storeOpenedProject(database, errors)) return true;
    m_manager.closeProject();
    m_host.showMessage(describeLoadFailure(path, errors), OpenFailedCaption, MB_ICONERROR);
    return false;
}

void ProjectFiles::attach()
{
    CIDB& database = *m_session.database;
    if (!m_session.untitled) m_recent.addFile(database.getDocumentFileName());
    m_session.setting = restoreProjectSetting();
    m_manager.restoreFromProjectSetting(m_session.setting);
    m_manager.getTaskFilter().loadFromSettings(database, m_session.setting->taskFilter);

    trace(L"Connecting eventDispatcher");
    m_manager.attachDatabase(m_session.database, true);
    trace(L"Connecting eventDispatcher finished.");
    m_manager.showItemById(hexStringToUid(m_session.setting->selectedObject), true);
    m_manager.postShowItem(false);

    // What is still pending (a block file's repairs and calculated values) is neither a change of the user's nor a step
    // to undo.
    m_manager.commitChanges();
    database.enableUndo(true);
    m_observer.onProjectOpened();
}

CIProjectSetting ProjectFiles::restoreProjectSetting()
{
    // An untitled project is not remembered, so it pushes no other out of the list.
    if (m_session.untitled) return makeCounted<ProjectSetting>();
    const CIProjectSetting known = findProjectSetting(m_session);
    return known ? known : m_recent.recordProjectSetting(m_session.database->getDocumentFileName(), {});
}

CIProjectSetting ProjectFiles::findProjectSetting(const ProjectSession& session) const
{
    return session.untitled ? CIProjectSetting{} : m_recent.findProjectSetting(session.database->getDocumentFileName());
}
