// Creating, saving and closing a project. ProjectFilesOpening.cpp has the way in.
#include "vu-ta/shell/project/ProjectFiles.h"

#include "basekit/Calendar.h"
#include "basekit/DebugMessenger.h"
#include "basekit/ErrorText.h"
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "basekit/PerformanceTimer.h"
#include "basekit/ReplaceFile.h"
#include "basekit/ScopedValue.h"
#include "basekit/Text.h"
#include "objstore/CIDB.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/controls/GuiUtilities.h"
#include "vu-ta/controls/dialog/StoreDefaultFileDialog.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/DatabaseManagerImpl.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/QuietMessages.h"
#include "vu-ta/shell/project/ProjectSession.h"
#include "vu-ta/shell/project/RecentProjects.h"
#include "vu-ta/win/FocusKeeper.h"
#include "vu-ta/win/Input.h"

#include <utility>

namespace {

constexpr std::wstring_view UntitledSuffix = L".tmp";

std::wstring newUntitledPath()
{
    return FileSystem::getTempFileName(std::wstring(UntitledSuffix));
}

// An untitled project's file is not held open, but its lock file is, from before the file is written until after it
// is deleted. One without a holder was left by an instance that was ended.
void removeLeftoverUntitledProjects()
{
    const LastErrorKeeper keeper;
    const std::wstring folder = FileSystem::getTempFileName(L"", {});
    const std::wstring prefix = folder.empty() || folder.back() == L'\\' ? folder : folder + L'\\';
    for (const std::wstring& name : FileSystem::findFiles(prefix + L"*" + std::wstring(UntitledSuffix))) {
        if (!isTemporaryName(name, L"", UntitledSuffix)) continue;
        const std::wstring project = prefix + name;
        const std::wstring lock = ServerFile::getLockPath(project);
        if (!FileSystem::existsFile(lock) || deleteUnlessHeld(lock)) FileSystem::deleteFile(project);
    }
}

std::wstring firstDroppedFile(HDROP drop)
{
    std::wstring path(DragQueryFileW(drop, 0, nullptr, 0), L'\0');
    DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size() + 1));
    return path;
}

} // namespace

win::FileDialogOptions projectDialogOptions(std::wstring title, DWORD flags)
{
    return {.title = std::move(title),
            .filter = L"vu-ta project files (*.px)|*.px|All Files (*.*)|*.*",
            .defaultExtension = L"px",
            .fileName = L"*.px",
            .flags = flags};
}

ProjectFiles::ProjectFiles(ProjectSession& session, DatabaseManagerImpl& manager, RecentProjects& recent,
                           DocumentHost& host, ProjectObserver& observer)
    : m_session(session), m_manager(manager), m_recent(recent), m_host(host), m_observer(observer)
{
    // What an instance that was ended left behind; those of the instances that run are held open and stay.
    removeLeftoverWorkingCopies();
    removeLeftoverUntitledProjects();
}

void ProjectFiles::onFileNew()
{
    if (createProject(newUntitledPath(), OpenMode::Untitled) && !m_observer.configureNewProject()) closeProject();
}

bool ProjectFiles::createProject(const std::wstring& path, OpenMode mode)
{
    const std::wstring file = resolvePath(path);
    ServerFile lock;
    // Before the open project closes, so that a folder that cannot take the file costs it nothing.
    if (lockForWriting(lock, file) && queryCloseProject() && writeEmptyProject(file, lock) &&
        open(file, mode, std::move(lock)))
        return true;
    if (mode == OpenMode::Untitled) FileSystem::deleteFile(file);
    return false;
}

bool ProjectFiles::writeEmptyProject(const std::wstring& path, ServerFile& lock) const
{
    // The open project's own lock went with it.
    if (!lock.isHeld() && !lockForWriting(lock, path)) return false;

    // Built in memory, so that the file is written once and whole.
    const sptr<CIDB> database = createZintraDb();
    const CIRoot root = rootOf(*database);
    root->createProjectRoot()->setStartDay(Calendar::today());
    root->createResourceRoot();
    root->createConfiguration();
    return write(*database, path);
}

void ProjectFiles::onFileOpen()
{
    finishInplaceEdit();
    win::FileDialogOptions options = projectDialogOptions(L"Open project", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    options.placesBar = false;
    CStoreDefaultFileDialog dialog(options, getAppConfig()->recentSettings->directories->fileOpenDir);
    if (dialog.DoModal(m_host.getMainWindow()) == IDOK) openProject(dialog.path());
}

void ProjectFiles::onFileRecent(unsigned index)
{
    if (index < m_recent.files().size())
        openProject(m_recent.files()[index]);
    else
        MessageBeep(MB_ICONHAND);
}

void ProjectFiles::onDropFiles(HDROP drop)
{
    const UniqueHandle<HDROP, &::DragFinish> owner(drop);
    // A dialog or an export has disabled the window, and counts on the project.
    if (!IsWindowEnabled(m_host.getMainWindow())) return;
    SetActiveWindow(m_host.getMainWindow());
    if (const std::wstring path = firstDroppedFile(drop); !path.empty()) openProject(path);
}

void ProjectFiles::onExploreFolder() const
{
    if (m_session.isOpen()) showInExplorer(m_session.database->getDocumentFileName());
}

bool ProjectFiles::saveProject(std::vector<UnwrittenPart>* unwrittenParts)
{
    if (m_session.untitled) return onFileSaveAs();
    if (!m_session.isOpen()) return false;
    if (m_session.readOnly) {
        // Its keys do nothing then, as its command is grey; a script hears why.
        QuietMessages::note(formatText(L"\"%s\" was opened for reading only, and the plan cannot be saved under its "
                                       L"name: save it elsewhere with Save As.",
                                       m_session.database->getDocumentFileName()));
        return false;
    }

    const win::FocusKeeper focus;
    finishInplaceEdit();
    std::vector<UnwrittenPart> unwritten;
    const bool written = write(*m_session.database, {}, &unwritten);
    reportUnwrittenParts(unwritten);
    if (unwrittenParts) *unwrittenParts = unwritten;
    if (!written) return false;
    m_session.watchProjectFile = true;
    return true;
}

bool ProjectFiles::onFileSaveAs()
{
    if (!m_session.isOpen()) return false;
    finishInplaceEdit();
    const std::wstring path = askForSavePath();
    return !path.empty() && saveProjectTo(path);
}

/// Empty when the user thinks better of it.
std::wstring ProjectFiles::askForSavePath() const
{
    const CIDirectories folders = getAppConfig()->recentSettings->directories;
    std::wstring folder = FileSystem::existsDir(folders->fileSaveAsDir) ? folders->fileSaveAsDir : folders->fileOpenDir;
    if (!m_session.untitled) folder = FilePathString(m_session.database->getDocumentFileName()) << L"..";

    win::FileDialogOptions options = projectDialogOptions(L"Save current project as", OFN_HIDEREADONLY);
    options.kind = win::FileDialogKind::Save;
    CStoreDefaultFileDialog dialog(options, folder);
    if (dialog.DoModal(m_host.getMainWindow()) != IDOK) return {};
    if (!FileSystem::existsFile(dialog.path())) return dialog.path();

    folders->fileSaveAsDir = folder;
    const std::wstring question = formatText(L"File %s already exists!\nOverwrite existing file?", dialog.path());
    return m_host.showMessage(question, L"Overwrite files?", MB_YESNO | MB_ICONQUESTION) == IDYES ? dialog.path() : L"";
}

bool ProjectFiles::saveProjectTo(const std::wstring& path)
{
    if (!m_session.isOpen()) return false;
    finishInplaceEdit();
    const std::wstring file = resolvePath(path);
    ServerFile lock;
    if (!lockForWriting(lock, file)) return false;
    CIDB& database = *m_session.database;
    const bool wasModified = database.isModified();
    std::vector<UnwrittenPart> unwritten;
    if (!write(database, file, &unwritten)) {
        reportUnwrittenParts(unwritten);
        return false;
    }

    // Read back while the project in hand is still open, so that a file that cannot be worked on, as when there is no
    // room for its working copy, leaves it open.
    const win::WaitCursor wait;
    const PerformanceTimer timer(true);
    ProjectSession loaded;
    // The settings, and with them the reference day, go over to the new file.
    loaded.database = loadStored(file, DatabaseManagerImpl::referenceDayOf(m_session.setting), m_session.displayName());
    if (!loaded.database) {
        // Its own file has not had the changes.
        if (wasModified && !m_lockFile.covers(file)) database.markSaveFailed();
        reportUnwrittenParts(unwritten);
        return false;
    }

    // The lock is handed on to the reopened project, so that no other instance can take the file in between.
    if (!lock.isHeld()) lock = std::move(m_lockFile);
    const CIProjectSetting setting = m_session.setting;
    const std::wstring previous = database.getDocumentFileName();
    closeProject();
    m_observer.onProjectMoved(previous, file);
    m_recent.renameProjectSettings(file, setting);
    m_observer.onProjectOpening();
    reportUnwrittenParts(std::exchange(m_unwrittenBeforeClose, {}));
    m_host.writeOutput(formatText(L"Loading %s", file));
    const bool opened = adopt(file, std::move(loaded), std::move(lock), timer);
    // After the opening, which clears the Output pane.
    reportUnwrittenParts(unwritten);
    return opened;
}

/// Keeps a save off a project that another instance has open. `holder` stays empty when the open project's lock
/// covers the path already.
bool ProjectFiles::lockForWriting(ServerFile& holder, const std::wstring& path) const
{
    if (m_lockFile.covers(path) || holder.openLockFile(path)) return true;
    if (GetLastError() == ERROR_SHARING_VIOLATION)
        reportLocked(path, OpenMode::Plain);
    else
        reportSaveFailures({{path, lastErrorText()}});
    return false;
}

/// An empty path stands for the project's own file.
bool ProjectFiles::write(CIDB& database, const std::wstring& path, std::vector<UnwrittenPart>* unwritten) const
{
    const win::WaitCursor wait;
    // The files are written all the same; this says, in the Output pane, when the changes are kept for undo in memory
    // only.
    m_manager.commitChanges();
    std::vector<SaveFailure> failures;
    if (saveDistributedDatabase(&database, path, &failures, unwritten)) return true;
    reportSaveFailures(failures);
    return false;
}

// The save goes on without them, as does a script that saves, but the user set up the split and is to know.
void ProjectFiles::reportUnwrittenParts(const std::vector<UnwrittenPart>& unwritten) const
{
    if (unwritten.empty()) return;
    std::vector<std::wstring> lines;
    for (const auto& [fileName, savedIn] : unwritten)
        lines.push_back(formatText(L"Warning: the part file \"%s\" is not written; its objects are saved in %s",
                                   fileName, savedIn));
    if (m_reportPartsInBox) {
        std::wstring text;
        for (const std::wstring& line : lines)
            text += (text.empty() ? L"" : L"\n\n") + line;
        m_host.showMessage(text, L"Part file not written!", MB_ICONWARNING);
        return;
    }
    for (const std::wstring& line : lines)
        m_host.writeOutput(line);
    // Else a save with another pane in front would show no sign of it.
    m_host.presentOutput();
}

void ProjectFiles::reportSaveFailures(const std::vector<SaveFailure>& failures) const
{
    std::wstring text = L"Save of XML file failed!";
    BaseKit::DebugMessenger::getInstance().writeMessage(BaseKit::eMessageLevel::Error, text);
    for (const auto& [path, reason] : failures)
        text += formatText(L"\n\n%s\n%s", path, reason);
    m_host.showMessage(text, L"File save failed!", MB_ICONERROR);
}

bool ProjectFiles::queryCloseProject(Closing closing)
{
    m_unwrittenBeforeClose.clear();
    if (!m_session.isOpen()) return true;
    const win::FocusKeeper focus;
    finishInplaceEdit();
    m_manager.commitChanges();
    {
        const ScopedValue inBox{m_reportPartsInBox, closing == Closing::Program};
        if (m_session.database->isModified() && !settleChanges()) return false;
    }
    // The box has named them already, should the program go on after all.
    if (closing == Closing::Program) m_unwrittenBeforeClose.clear();
    closeProject();
    return true;
}

/// True when the changes are saved, or the user gives them up.
bool ProjectFiles::settleChanges()
{
    const std::wstring question = formatText(L"Save changes in\n%s?", m_session.displayName());
    const int answer = m_host.showMessage(question, L"Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer != IDYES) return answer == IDNO;
    return m_session.readOnly ? onFileSaveAs() : saveProject(&m_unwrittenBeforeClose);
}

void ProjectFiles::closeProject()
{
    if (!m_session.isOpen()) return;
    const win::WaitCursor wait;
    finishInplaceEdit();
    m_observer.onProjectClosing();
    m_manager.saveToProjectSetting(m_session.setting);
    m_manager.closeProject();

    const ProjectSession closed = std::exchange(m_session, {});
    const std::wstring path = closed.database->getDocumentFileName();
    closed.database->close(false, true);
    if (closed.untitled)
        FileSystem::deleteFile(path);
    else
        m_recent.recordProjectSetting(path, closed.setting);
    m_lockFile.closeAndDelete();
    m_observer.onProjectClosed();
    // The closing cleared the Output pane, but the save before it has left part files unwritten.
    reportUnwrittenParts(m_unwrittenBeforeClose);
}
