// The two jobs that bind a client file to a server file.
#include "basekit/FileSystem.h"
#include "basekit/ReplaceFile.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/document/server/JobSteps.h"
#include "vu-ta/document/server/Locks.h"
#include "vu-ta/document/server/ProjectCopies.h"
#include "vu-ta/document/server/ServerJobs.h"
#include "vu-ta/document/server/ServerTransfer.h"
#include "vu-ta/document/server/UpdateHelper.h"

#include <utility>

namespace {

using enum ServerResult;

// Leaves both files locked and a temporary copy of the server file open in serverResultDb. The
// steps that follow edit this copy, so a failure among them does not leave a half-edited server
// file.
bool openCopyOfServerFile(UpdateHelper& job)
{
    // Another planner's open of the same server file is waited for, as their sends are.
    job.postProgress(L"Locking server file");
    if (!lockServerFile(job)) return false;
    job.postProgress(L"Locking local file");
    if (!job.lockClient.openLockFile(job.localPath))
        return job.postError(FileLocked, L"Lock of local file %s failed!", job.localPath);
    if (!restoreServerFile(job)) return false;
    // restoreServerFile also succeeds when the server file is missing, so its existence needs a
    // check of its own.
    if (!FileSystem::existsFile(job.serverPath)) return postMissingServerFile(job);

    job.postProgress(L"Copy server file");
    if (!copyToTemp(job.serverPath, job.serverResultTemp, getOwnTempPath(job, L"server")))
        return job.postError(FileOperationFailed, L"Copy of server file %s failed!", job.serverPath);
    job.postProgress(L"Open temp file");
    job.serverResultDb = openProjectFile(job.serverResultTemp.path());
    if (!job.serverResultDb) return job.postError(OpenFailed, L"Open of local server file %s failed!", job.serverPath);
    // A client file is a project file too and would open just as well. openServerProjectJob clears
    // this flag in the files that it makes, which is how one of them is told apart and refused
    // here.
    return rootOf(*job.serverResultDb)->getServerProject() ||
           job.postError(NotAServerProject, L"File %s is not a server database!", job.serverPath);
}

// Without locks one question is enough. With locks the planners concerned would lose them, so the
// text gives their number and a second confirmation follows.
bool confirmSchemeUpdate(UpdateHelper& job, unsigned scheme)
{
    constexpr wchar_t Caption[] = L"Update server database?";
    const std::wstring expected = formatScheme(ProjectDataVersion);
    LockList locks;
    collectLocks(job.serverResultDb->getRoot(), locks, {});
    if (locks.empty()) {
        const std::wstring text =
            formatText(L"Update the server database to scheme version %s?\n"
                       L"Please confirm to update the server database with \"Yes\"!\n"
                       L"All clients must update the installation to get access to the updated database!",
                       expected);
        return job.askQuestion({text, Caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2});
    }
    // The second button, No, is the default, so pressing Enter by habit does not change the server
    // file for everyone.
    constexpr UINT GraveQuestion = MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2;
    const std::wstring text =
        formatText(L"The server database must be updated to be used with this version of vu-ta!\n"
                   L"Current database scheme is %s, the database has scheme %s!\n\n"
                   L"The database contains %d lock entries which will be removed with the update process!\n\n"
                   L"Say \"No\" if you want to check in the locked objects first!\n"
                   L"Say \"Yes\" to proceed with the update and removing the locks!\n",
                   expected, formatScheme(scheme), locks.size());
    // The second question is only asked after a Yes to the first.
    return job.askQuestion({text, Caption, GraveQuestion}) &&
           job.askQuestion({L"Please confirm a second time to remove locks\n\n" + text,
                            L"Update server database removing locks?", GraveQuestion});
}

// An equal scheme needs nothing. A newer one is refused without a question, as this program can
// only update upwards, and an older one is updated if the user agrees. A No is reported as a wrong
// scheme as well.
bool updateServerScheme(UpdateHelper& job)
{
    const unsigned scheme = job.serverResultDb->getVersion();
    if (scheme == ProjectDataVersion) return true;
    if (scheme > ProjectDataVersion || !confirmSchemeUpdate(job, scheme))
        return postWrongScheme(job, L"Server", scheme);

    clearDescendantLocks(job.serverResultDb->getRoot());
    updateDatabaseScheme(*job.serverResultDb);
    if (!saveServerResult(job)) return false;
    // The updated copy goes to the server now, before openServerProjectJob writes the client's
    // entries into the same database; later, the server file would receive the client's id and
    // lose its mark as a server file.
    return copyFileToServer(job) || job.postError(FileOperationFailed, L"Server file copy failed.");
}

// Only clears the way: an existing file stays until the last step of the job moves the new one
// over it. A missing file, or one without write protection, needs no question.
bool makeLocalFileReplaceable(UpdateHelper& job)
{
    if (!FileSystem::existsFile(job.localPath)) return true;
    job.postProgress(L"Removing local file");
    if (!FileSystem::isWriteProtected(job.localPath)) return true;

    const std::wstring text = formatText(L"Local file (\"%s\") is write protected:\n"
                                         L"Please confirm to overwrite the write protected local file!\n",
                                         job.localPath);
    // Cancelling and a failure to change the attributes end alike, with the error below.
    // FILE_ATTRIBUTE_NORMAL clears the other attributes along with the write protection.
    const bool isWritable =
        job.askQuestion({text, L"Replace write protected file?", MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2}) &&
        SetFileAttributesW(FileSystem::getNativePath(job.localPath).c_str(), FILE_ATTRIBUTE_NORMAL);
    return isWritable || job.postError(FileOperationFailed, L"Remove of local file failed!");
}

// On success both files are locked, clientDb is the client file itself, and serverResultDb is a
// temporary copy of the server file at its new place.
bool openBothForRelocation(UpdateHelper& job)
{
    job.postProgress(L"Locking server file...");
    if (!lockServerFile(job)) return false;
    if (!job.lockClient.openLockFile(job.localPath))
        return job.postError(ClientFileLocked, L"Lock of client file failed!");
    // First, as the client names the files of its jobs, and so what a crash of an earlier one left.
    job.postProgress(L"Open local file...");
    job.clientDb = openProjectFile(job.localPath);
    if (!job.clientDb) return job.postError(OpenFailed, L"Open of client file failed!");
    job.clientId = getClientId(rootOf(*job.clientDb));
    // Read here while the client file still names the old place; relocateJob overwrites it later.
    // Leftovers of earlier jobs are looked for by this path.
    const std::wstring formerPath = rootOf(*job.clientDb)->getServerFile();
    removeOwnTempFiles(job.clientId, formerPath);
    if (!restoreServerFile(job)) return false;
    // A swap that was cut short where the server file was before it was moved comes along.
    if (!followLeftoverSwap(formerPath, job.serverPath))
        return job.postError(FileOperationFailed, L"Completing the exchange that was cut short at %s failed!",
                             formerPath);

    job.postProgress(L"Copy server file...");
    if (!copyToTemp(job.serverPath, job.serverResultTemp, getOwnTempPath(job, L"server")))
        return job.postError(FileOperationFailed, L"Copy of server file failed!");
    job.postProgress(L"Open server file...");
    job.serverResultDb = openProjectFile(job.serverResultTemp.path());
    return job.serverResultDb || job.postError(OpenFailed, L"Open of server file failed!");
}

/// As the other jobs do: complete beside the client file, under the one name that the next job knows, before the move.
bool replaceRelocatedClientFile(UpdateHelper& job)
{
    TempFileRemover saved;
    saved.reset(getOwnTempPath(job, L"local"));
    const std::wstring pending = pendingPathOf(job.localPath);
    // The write protection is tested before the waiting copy is written, and the client file is
    // untouched until the move.
    if (saveAsOneFile(*job.clientDb, saved.path()) && !FileSystem::isWriteProtected(job.localPath) &&
        writeCopy(pending, saved.path())) {
        // The database is closed first, because the move replaces the very file that it has open.
        // From here on job.clientDb is empty.
        std::exchange(job.clientDb, {})->close(false, true);
        if (FileSystem::moveFile(pending, job.localPath)) return true;
    }
    // A waiting file left here would be found by finishCutShortReplacement in the next job, which
    // would have to judge whether it is the end of an exchange.
    FileSystem::deleteFile(pending);
    return job.postError(SaveFailed, L"Replace of local file %s failed!", job.localPath);
}

// A root missing on either side counts as a mismatch too.
bool checkSameId(UpdateHelper& job, const CIObject& local, const CIObject& shared, std::wstring_view className)
{
    return (local && shared && local->getUID() == shared->getUID()) ||
           job.postError(DifferentProject, L"Databases do not match (%s IDs do not match)!", className);
}

} // namespace

// Turns a copy of the server file into a new client file. The copy becomes local only in the last
// step, so a failure or a refusal before that leaves an existing local file with its content.
bool openServerProjectJob(UpdateHelper& job)
{
    if (!openCopyOfServerFile(job) || !updateServerScheme(job)) return false;

    job.postProgress(L"Making client entries");
    const CIRoot root = rootOf(*job.serverResultDb);
    // Each opening creates a new id, so two local files made from one server file count as
    // different clients, each with its own locks and send count.
    const DBUID client = DBUID::create();
    root->setServerFile(job.serverPath);
    root->setClientGuid(uidToHexString(client));
    root->setServerProject(false);
    removeClientNotes(root);
    // From the start, so that a copy made before the first exchange is known as one once either file has sent.
    setSendCount(root, client, 0);
    // If the information about the server file cannot be stored, the stamp is emptied, so that one
    // carried over in the copy does not pass for current.
    if (!storeServerFileInfo(root, job.serverPath)) setServerFileStamp(root, {});
    // Nothing in this job sets job.clientId, and without an id saveServerResult neither counts a
    // send nor writes a note; it only saves the temporary copy.
    if (!saveServerResult(job) || !makeLocalFileReplaceable(job)) return false;
    const std::wstring pending = pendingPathOf(job.localPath);
    // Written in full beside the local file and then moved over it, so that an interrupted write
    // cannot leave half a project under the local name.
    if (writeCopy(pending, job.serverResultTemp.path()) && FileSystem::moveFile(pending, job.localPath)) return true;
    FileSystem::deleteFile(pending);
    return job.postError(FileOperationFailed, L"Rename of local temp file failed!");
}

// Binds an existing client file to the server file at another place. The checks come before the
// client file changes, and the opened server copy is only read, for its ids, counts and notes, and
// is not saved back.
bool relocateJob(UpdateHelper& job)
{
    if (!openBothForRelocation(job)) return false;

    job.postProgress(L"Checking identifiers...");
    const CIRoot local = rootOf(*job.clientDb);
    const CIRoot shared = rootOf(*job.serverResultDb);
    // Every client file of the server shares its ids, and later jobs would write into the colleague's file.
    if (!shared->getServerProject())
        return job.postError(DifferentProject, L"Databases do not match (%s is not a server database)!",
                             job.serverPath);
    // Both roots have to match, so a server file of another project is refused before the client
    // file can name it.
    if (!checkSameId(job, local->getProjectRoot(), shared->getProjectRoot(), L"ProjectRoot") ||
        !checkSameId(job, local->getResourceRoot(), shared->getResourceRoot(), L"ResourceRoot"))
        return false;

    // What a send that was cut short left beside the client file is newer, and is relocated in its place. The note of
    // that send came along with the server file.
    readOwnSendNote(job, *job.serverResultDb);
    // This may close clientDb and open another file in its place, so the root fetched above must
    // not be used afterwards; the next step asks for it anew.
    if (!finishCutShortReplacement(job, *job.serverResultDb)) return false;
    job.postProgress(L"Relocating local file...");
    rootOf(*job.clientDb)->setServerFile(job.serverPath);
    job.postProgress(L"Saving local file...");
    return replaceRelocatedClientFile(job);
}
