// The commands that bind a project to a server file, or free a copy of it.
#include "basekit/FileSystem.h"
#include "planstore/files/PartFiles.h"
#include "vu-ta/controls/dialog/QueryDialog.h"
#include "vu-ta/controls/dialog/StoreDefaultFileDialog.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/server/ProjectCopies.h"
#include "vu-ta/document/server/UpdateHelper.h"
#include "vu-ta/shell/project/ProjectFiles.h"
#include "vu-ta/shell/project/ProjectSession.h"
#include "vu-ta/shell/server/ServerCommands.h"
#include "vu-ta/win/Input.h"

namespace {

constexpr wchar_t ServerFileTitle[] = L"Select server file";

// The handle leads to the settings themselves, so a folder that chooseFile stores through it is
// there for the next dialog.
CIDirectories folders()
{
    return getAppConfig()->recentSettings->directories;
}

bool askToConnect(HWND owner)
{
    CQueryDialog dialog({.caption = L"Connect local database to server?",
                         .message =
                             L"Connect the database to the server file?\r\n\r\nSay \"yes\" if you want to reopen "
                             L"the local database connected to the server file.",
                         .icon = LoadIconW(nullptr, IDI_QUESTION),
                         .okText = L"Yes",
                         .cancelText = L"No",
                         .checkText = {}});
    // Any ending other than the Yes button counts as No.
    return dialog.doModal(owner) == IDOK;
}

} // namespace

// The server file is chosen with the project still open, the local file after it has closed.
// Cancelling the first dialog thus keeps the project, while cancelling the second leaves none
// open.
void ServerCommands::openServerProject()
{
    const std::optional<std::wstring> serverPath = chooseFile(ServerFileTitle, folders()->serverFileOpenDir);
    if (!serverPath || !m_files.queryCloseProject()) return;
    if (const std::optional<std::wstring> localPath = chooseLocalFile(*serverPath))
        openServerProjectFiles(*serverPath, *localPath);
}

// Repeats only when the user picked the server file itself and pressed Retry; each other obstacle
// ends the search with nullopt.
std::optional<std::wstring> ServerCommands::chooseLocalFile(const std::wstring& serverPath) const
{
    for (;;) {
        const auto path = chooseFile(L"Select local file", folders()->localServerFilesFileDir, 0, serverPath);
        if (!path) return std::nullopt;
        // The ServerFile is a temporary that ends with this condition, so the call serves as a
        // test of whether the file can be had.
        if (!ServerFile().openLockFile(*path)) {
            m_host.showMessage(L"File open failed!\nCheck for another instance locking the file!", L"Database locked!",
                               MB_ICONWARNING);
            return std::nullopt;
        }
        // The comparison precedes the question of overwriting, so nobody is asked to overwrite the
        // server file with itself.
        if (!isSameFile(*path, serverPath)) return mayWrite(*path) ? path : std::nullopt;
        if (m_host.showMessage(L"Source and target file path are identical!\nPlease select a different local file!",
                               L"Server and local file are identical", MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY)
            return std::nullopt;
    }
}

// Expects that the project has been closed, as both callers here see to. If the job fails, nothing
// is opened, unlike in runOnProject.
bool ServerCommands::openServerProjectFiles(const std::wstring& serverPath, const std::wstring& localPath)
{
    UpdateHelper record;
    record.serverPath = FileSystem::getFullPath(serverPath);
    record.localPath = FileSystem::getFullPath(localPath);
    return runJob(openServerProjectJob, record) && m_files.openProject(record.localPath, OpenMode::ServerReopen);
}

void ServerCommands::saveAsServerProject()
{
    if (!m_session.isOpen() || m_session.untitled) return;
    const std::wstring localPath = m_session.database->getDocumentFileName();
    // The server file is still to be made.
    const auto serverPath = chooseFile(ServerFileTitle, folders()->serverFileOpenDir, OFN_PATHMUSTEXIST, localPath,
                                       win::FileDialogKind::Save);
    if (!serverPath) return;
    // An existing file is refused outright, with no choice to overwrite it. This comes before the
    // closing, so the project stays open.
    if (FileSystem::existsFile(*serverPath)) {
        m_host.showMessage(L"Target database already exists -- operation aborted!", L"File exists!", MB_ICONWARNING);
        return;
    }
    if (!m_files.queryCloseProject()) return;

    const win::WaitCursor wait;
    // The server file is made from the local file on disk, hence after the closing. If that fails,
    // the local file is opened again.
    if (createServerFile(localPath, *serverPath) != ServerResult::Success) {
        m_host.showMessage(L"Copy of server file failed!", L"Copy failed!", MB_ICONWARNING);
        m_files.openProject(localPath);
        return;
    }
    if (!askToConnect(m_host.getMainWindow())) return;
    // The job that connects replaces the local file, so write protection ends the command before
    // the job starts.
    if (FileSystem::isWriteProtected(localPath)) {
        m_host.showMessage(L"File remove failed!\nPlease check for sufficient rights or a write protected file!",
                           L"Overwrite failed!", MB_ICONQUESTION);
        return;
    }
    openServerProjectFiles(*serverPath, localPath);
}

void ServerCommands::relocateServerFile()
{
    if (!m_session.serverBound) return;
    UpdateHelper record;
    record.localPath = m_session.database->getDocumentFileName();
    // The flag makes the dialog accept only a file that exists, whereas saveAsServerProject needs
    // a new one.
    const auto serverPath = chooseFile(ServerFileTitle, folders()->serverFileOpenDir, OFN_FILEMUSTEXIST);
    if (!serverPath || !m_files.queryCloseProject()) return;
    record.serverPath = *serverPath;
    // The job's result is not looked at, since the project is opened again in either case.
    runJob(relocateJob, record);
    m_files.openProject(record.localPath);
}

void ServerCommands::storeLocalCopy()
{
    if (!m_session.serverBound) return;
    const std::wstring source = m_session.database->getDocumentFileName();
    const std::optional<std::wstring> target = chooseFile(L"Store local file", folders()->fileOpenDir);
    // The order matters: cancelling the dialog closes nothing, and the question of overwriting
    // comes only after the project has closed. Saying No there leaves it closed.
    if (!target || !m_files.queryCloseProject() || !mayWrite(*target)) return;

    const win::WaitCursor wait;
    // On success the copy becomes the open project in place of its source; on failure neither is
    // opened.
    if (createUnboundCopy(source, *target)) {
        m_files.openProject(*target);
        return;
    }
    m_host.showMessage(formatText(L"Copy of result to \"%s\" failed.\r\nCheck the target file to be a valid file path "
                                  L"and for possible write access!",
                                  *target),
                       L"Copy of result file failed!", MB_ICONWARNING);
}

/// The dialog starts in `folder` and leaves the chosen one there. It offers the name of `namesake`, if one is given.
std::optional<std::wstring> ServerCommands::chooseFile(std::wstring title, std::wstring& folder, DWORD flags,
                                                       const std::wstring& namesake, win::FileDialogKind kind) const
{
    finishInplaceEdit();
    win::FileDialogOptions options = projectDialogOptions(std::move(title), flags | OFN_HIDEREADONLY);
    options.kind = kind;
    // Only the name is taken: for a namesake plans\a.x the dialog offers a.x, but still starts in
    // `folder`.
    if (!namesake.empty()) options.fileName = FileSystem::getFileName(namesake);
    CStoreDefaultFileDialog dialog(std::move(options), folder);
    if (dialog.DoModal(m_host.getMainWindow()) != IDOK) return {};
    return dialog.path();
}

/// Asks if the file exists.
bool ServerCommands::mayWrite(const std::wstring& path) const
{
    // A new path passes without a question, as the second half is then skipped. Whether the file
    // can be written is not tested here.
    return !FileSystem::existsFile(path) ||
           confirm(formatText(L"File %s already exists!\nOverwrite existing file?", path), L"Overwrite files?",
                   MB_ICONQUESTION);
}
