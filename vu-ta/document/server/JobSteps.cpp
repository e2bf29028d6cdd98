#include "vu-ta/document/server/JobSteps.h"

#include "basekit/ErrorText.h"
#include "basekit/FileSystem.h"
#include "basekit/ReplaceFile.h"
#include "planstore/files/PartFiles.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/document/server/LockRecord.h"
#include "vu-ta/document/server/Locks.h"
#include "vu-ta/document/server/ProjectCopies.h"
#include "vu-ta/document/server/ServerTransfer.h"
#include "vu-ta/document/server/UpdateHelper.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

namespace {

using enum ServerResult;

/// How long a job waits for the exchange of another planner on the same server file, which takes a few seconds at most.
constexpr DWORD ServerWaitMilliseconds = 10000;
constexpr DWORD ServerPollMilliseconds = 100;

/// Why a lock file could not be taken, and what the user can do about it.
std::wstring explainLockFailure(DWORD error, const std::wstring& path)
{
    constexpr wchar_t Unchanged[] = L"Nothing was changed.";
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return formatText(L"The file is open elsewhere: in a program that shows it, or in another exchange. Close it "
                          L"there, or let that exchange end, and try again. %s",
                          Unchanged);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return formatText(L"Access is refused: the lock file %s cannot be written in that folder. Ask for the right to "
                          L"write there, and try again. %s",
                          ServerFile::getLockPath(path), Unchanged);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_NETWORK_UNREACHABLE:
        return formatText(
            L"Its folder cannot be reached: check the network and the share. If the file was moved, choose "
            L"Server > Relocate server file... and pick it in its new place. %s",
            Unchanged);
    default: return formatText(L"%s %s", errorText(error), Unchanged);
    }
}

bool lockFile(UpdateHelper& job, ServerFile& lock, const std::wstring& path, bool mayWait = false)
{
    const DWORD start = GetTickCount();
    bool isWaiting = false;
    while (!lock.openLockFile(path)) {
        const bool isInUse = GetLastError() == ERROR_SHARING_VIOLATION;
        if (isInUse && mayWait && !job.cancelled && GetTickCount() - start < ServerWaitMilliseconds) {
            if (!std::exchange(isWaiting, true))
                job.postProgress(L"The server file is in use by another exchange: waiting for it to end.");
            Sleep(ServerPollMilliseconds);
            continue;
        }
        const DWORD error = GetLastError();
        std::ignore = job.postError(FileLocked, L"Lock of file %s failed!", path);
        job.postProgress(L"%s", explainLockFailure(error, path));
        return false;
    }
    return true;
}

/// `shownPath` is the file that the user knows, for a temporary copy of it.
bool open(UpdateHelper& job, sptr<CIDB>& database, const std::wstring& path, const std::wstring& shownPath)
{
    database = openProjectFile(path);
    return database || job.postError(OpenFailed, L"Open of file %s failed!", shownPath);
}

bool open(UpdateHelper& job, sptr<CIDB>& database, const std::wstring& path)
{
    return open(job, database, path, path);
}

bool openClient(UpdateHelper& job)
{
    job.postProgress(L"Locking client database");
    if (!lockFile(job, job.lockClient, job.localPath)) return false;
    job.postProgress(L"Open client database");
    if (!open(job, job.clientDb, job.localPath)) return false;

    // Without locks nothing of the client file is kept, so its scheme does not matter.
    const unsigned scheme = job.clientDb->getVersion();
    if (scheme != ProjectDataVersion && !listOwnLocks(*job.clientDb).empty())
        return postWrongScheme(job, L"Local", scheme);

    job.clientId = getClientId(rootOf(*job.clientDb));
    job.serverPath = rootOf(*job.clientDb)->getServerFile();
    return !job.serverPath.empty() ||
           job.postError(NotAServerProject, L"File %s is not connected to a server database!", job.localPath);
}

bool fetchServerFile(UpdateHelper& job, Results results)
{
    job.postProgress(L"Locking server database");
    if (!lockServerFile(job) || !restoreServerFile(job)) return false;
    if (!FileSystem::existsFile(job.serverPath)) return postMissingServerFile(job);

    job.postProgress(L"Copy server database");
    const bool isCopied =
        copyToTemp(job.serverPath, job.clientResultTemp, getOwnTempPath(job, L"client")) &&
        (results == Results::ClientOnly ||
         copyToTemp(job.clientResultTemp.path(), job.serverResultTemp, getOwnTempPath(job, L"server")));
    return isCopied ||
           job.postError(FileOperationFailed, L"Copy of server file \"%s\" to local file failed!", job.serverPath);
}

/// The user of the other client whose lock covered the object in the client file: the one who will have deleted it.
std::wstring deleterOf(UpdateHelper& job, const DBUID& id)
{
    for (CIObject object = job.clientDb ? job.clientDb->getObject(id) : CIObject{}; object;
         object = object->getParent()) {
        if (const CIItem item{object}; item && getLockState(item, job.clientId) == LockState::LockedByOther)
            return parseLockRecord(item->getCheckoutInformation()).user;
    }
    return {};
}

std::wstring describeTargets(UpdateHelper& job, const std::vector<DBUID>& targets)
{
    std::wstring names;
    for (const DBUID& id : targets) {
        const CIObject target = job.clientDb ? job.clientDb->getObject(id) : CIObject{};
        if (!names.empty()) names += L", ";
        names += target ? target->getDisplayName() : uidToHexString(id);
        if (const std::wstring user = deleterOf(job, id); !user.empty())
            names += formatText(L" (deleted by %s, who held its lock)", user);
    }
    return names;
}

/// Each object once, though both new files may have to let go of the same. What lets go within the client's own
/// locks is the user's saved work, which the user has to hear of.
void letGoOfWhatTheFileLacks(UpdateHelper& job, CIDB& result)
{
    const std::vector<LetGo> found = letGoOfWhatTheFileLacks(result);
    for (const LetGo& letGo : found) {
        if (!job.lettingGo.insert(letGo.name).second) continue;
        const CIObject& holder = letGo.holder;
        const CIObject local = holder && job.clientDb ? job.clientDb->getObject(holder->getUID()) : CIObject{};
        if (!local || !isWithinOwnLock(local, job.clientId)) {
            job.postProgress(L"%s referred to an object that the server file no longer holds, and has let go of it.",
                             letGo.name);
            continue;
        }
        job.postAlert(L"%s referred to %s, which the server file no longer holds: another planner deleted it. %s has "
                      L"let go of it and keeps the rest of its work; link it anew if it still needs a predecessor or "
                      L"a resource.",
                      letGo.name, describeTargets(job, letGo.targets), letGo.name);
    }
}

/// Both new files have the locks that the client file holds below a lock of the client on the server as part of that.
void dropAbsorbedLocks(UpdateHelper& job)
{
    if (job.clientDb)
        for (const DBUID& id : job.absorbedLocks)
            clearLock(*job.clientDb, id);
}

bool saveClientResult(UpdateHelper& job)
{
    dropAbsorbedLocks(job);
    removeClientNotes(rootOf(*job.clientResultDb));
    letGoOfWhatTheFileLacks(job, *job.clientResultDb);
    return saveAsOneFile(*job.clientResultDb, job.clientResultTemp.path()) ||
           job.postError(SaveFailed, L"Save of temporary client database failed");
}

bool postReplaceFailure(UpdateHelper& job)
{
    return job.postError(FileOperationFailed, L"Replace of local file %s failed!", job.localPath);
}

/// Whether `path` was last written after `other`.
bool isWrittenLater(const std::wstring& path, const std::wstring& other)
{
    const auto timeOf = [](const std::wstring& file) {
        const std::optional<ServerFileStamp> stamp = readServerFileStamp(file);
        return stamp ? (std::uint64_t{stamp->timeHigh} << 32) | stamp->timeLow : 0;
    };
    return timeOf(path) > timeOf(other);
}

/// Whether a file of the client lies there that has the count.
bool hasTakenTheCount(const std::wstring& path, const DBUID& client, unsigned count)
{
    const sptr<CIDB> database = FileSystem::existsFile(path) ? openProjectFile(path) : sptr<CIDB>{};
    if (!database) return false;
    const CIRoot root = rootOf(*database);
    const bool hasTaken = getClientId(root) == client && getSendCount(root, client) == count;
    database->close(false, true);
    return hasTaken;
}

bool isFileOfClient(const std::wstring& path, const DBUID& client)
{
    const sptr<CIDB> database = FileSystem::existsFile(path) ? openProjectFile(path) : sptr<CIDB>{};
    if (!database) return false;
    const bool isOwn = getClientId(rootOf(*database)) == client;
    database->close(false, true);
    return isOwn;
}

/// Whether the client file holds what the cut-short job of the note sent: it is the very file that the job started
/// from, or it has each sent item as it was sent, as the file has when it was moved, renamed or saved under another
/// name and worked on elsewhere. A copy or a backup made before the job lacks what was sent.
bool carriesWhatWasSent(UpdateHelper& job)
{
    const SendNote& note = *job.sendNote;
    if (note.carried != 0 && digestOfFile(job.localPath) == note.carried) return true;
    // The file that the job started from, worked on in its place since, is newer than any other file of the client.
    if (note.carried != 0 && !note.clientFile.empty() && !isSameFile(note.clientFile, job.localPath) &&
        isFileOfClient(note.clientFile, job.clientId) && digestOfFile(note.clientFile) != note.carried)
        return false;
    if (note.sent.empty()) {
        // Nothing of the client's own was sent. While the file that the job started from is still in its place, this
        // one is a copy of it.
        return note.carried == 0 || note.clientFile.empty() || digestOfFile(note.clientFile) != note.carried;
    }
    for (const auto& [id, fingerprint] : note.sent)
        if (contentFingerprintOf(job.clientDb->getObject(id)) != fingerprint) return false;
    return true;
}

/// Whether the client file has the server's old version of an item that the cut-short send changed: it is a copy or
/// a backup from before the send, put back in its place, and not newer work.
bool holdsWhatTheSendReplaced(UpdateHelper& job)
{
    if (!job.sendNote) return false;
    for (const auto& [id, prior] : job.sendNote->prior) {
        const auto sent = job.sendNote->sent.find(id);
        if (sent != job.sendNote->sent.end() && sent->second != prior &&
            contentFingerprintOf(job.clientDb->getObject(id)) == prior)
            return true;
    }
    return false;
}

/// Whether `waiting`, a client file that a job left beside the client file, is the one that the client's last change of
/// the server file made. Its count alone does not tell: a copy of the client file may have sent since, and then the
/// server file has that count too. What the note of that change says was sent tells, and when nothing of the client's
/// own was sent, the file that the change was made for. A note of an earlier version, or none, leaves the count to
/// decide.
bool isMadeByTheNotedJob(UpdateHelper& job, CIDB& waiting)
{
    if (!job.sendNote) return true;
    const SendNote& note = *job.sendNote;
    if (note.sent.empty()) return !note.clientFile.empty() && isSameFile(note.clientFile, job.localPath);
    return std::ranges::all_of(note.sent, [&](const auto& sent) {
        return contentFingerprintOf(waiting.getObject(sent.first)) == sent.second;
    });
}

/// The client's last change of the server file was cut short before its client file followed. A file that carries
/// what it sent may take its place, wherever it lies: the planner may have moved it or saved it under another name. The
/// file that the job left beside the old place is then no longer needed.
bool hasMissedOnlyACutShortEnd(UpdateHelper& job)
{
    if (!job.sendNote || job.sendNote->clientFile.empty()) return false;
    const std::wstring place = job.sendNote->clientFile;
    // The note stays in the server file after the job has ended well; the file that it replaced then has the count.
    if (!isSameFile(place, job.localPath) && hasTakenTheCount(place, job.clientId, job.sendNote->count)) return false;
    if (!carriesWhatWasSent(job)) return false;
    if (!isSameFile(place, job.localPath)) {
        const std::wstring pending = pendingPathOf(place);
        if (const sptr<CIDB> waiting = FileSystem::existsFile(pending) ? openProjectFile(pending) : sptr<CIDB>{}) {
            const bool isOwn = getClientId(rootOf(*waiting)) == job.clientId;
            waiting->close(false, true);
            if (isOwn) FileSystem::deleteFile(pending);
        }
    }
    job.sendNote->clientFile = job.localPath;
    return true;
}

/// Whether the server file has changes of other clients that this client file has not seen: the server file went on
/// without the sends that it lacks, instead of being an older copy of itself.
bool hasGoneOnWithoutThem(UpdateHelper& job)
{
    const std::map<DBUID, unsigned> known = getSendCounts(rootOf(*job.clientDb));
    for (const auto& [client, count] : getSendCounts(rootOf(*job.clientResultDb))) {
        if (client == job.clientId) continue;
        if (const auto seen = known.find(client); seen == known.end() || seen->second < count) return true;
    }
    return false;
}

/// The client has sent more than the server file holds: an older copy of the server file was put back, also one from
/// before the client's first exchange, or the client sent to another copy of the server file than this one. Taking the
/// server's values as they are would give up what the client sent, so the user decides.
bool checkServerFileBehind(UpdateHelper& job, unsigned missing)
{
    const bool hasGoneOn = hasGoneOnWithoutThem(job);
    const bool knowsNothing = !getSendCount(rootOf(*job.clientResultDb), job.clientId);
    job.postProgress(L"The server file lacks %u change(s) that this local file has sent to it.", missing);
    std::wstring cause;
    if (hasGoneOn) {
        cause = L"It has changes of others that this local file has not seen, so it went on without yours: this local "
                L"file sent them to another copy of the server file (a copy of the share, or a file that another "
                L"planner relocated to), or another exchange overwrote them.";
    } else {
        cause = knowsNothing ? L"It is an older copy of the server file that was put back, from before the first "
                               L"exchange of this local file."
                             : L"It is an older copy of the server file that was put back.";
    }
    const std::wstring text = formatText(
        L"The server file %s lacks %u change(s) that this local file has sent to it. %s\n\n"
        L"Yes goes on with the server file as it is: the items that this file locks keep their locks and their work, "
        L"and everything else is taken from the server file, also what this file sent and the server file now lacks.\n"
        L"No leaves both files as they are, so that %s",
        job.serverPath, missing, cause,
        hasGoneOn ? L"the copy that has these changes can be found first (Server > Relocate server file... binds to "
                    L"it) and the team can agree on one server file."
                  : L"the newest copy of the server file can be put back first.");
    if (job.askQuestion({text, L"Server file is behind", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2})) {
        job.isServerFileBehind = true;
        setSendCount(rootOf(*job.clientDb), job.clientId,
                     getSendCount(rootOf(*job.clientResultDb), job.clientId).value_or(0));
        return true;
    }
    std::ignore = job.postError(ServerFileBehind,
                                L"The server file %s lacks changes that this local file has sent to "
                                L"it: nothing was merged.",
                                job.serverPath);
    job.postProgress(L"%s Both files are as they were. %s", cause,
                     hasGoneOn ? L"Find the copy of the server file that has your changes, and agree with the others "
                                 L"on one server file; then repeat the exchange."
                               : L"Put the newest copy of the server file back, or ask the others where it is; then "
                                 L"repeat the exchange.");
    return false;
}

/// A copy of the client file, or a backup put back, would give the server its older version of what the client has
/// sent since, and the next update would then drop the newer one for good.
bool checkSendCount(UpdateHelper& job)
{
    const std::optional<unsigned> local = getSendCount(rootOf(*job.clientDb), job.clientId);
    const std::optional<unsigned> shared = getSendCount(rootOf(*job.clientResultDb), job.clientId);
    if (!local) return true;
    // A server file that knows nothing of a client which has sent is older than its first exchange.
    if (!shared) return *local == 0 || checkServerFileBehind(job, *local);
    if (*local == *shared) return true;
    if (*local > *shared) return checkServerFileBehind(job, *local - *shared);
    const bool isInPlace = job.sendNote && isSameFile(job.sendNote->clientFile, job.localPath);
    if (*local + 1 == *shared && hasMissedOnlyACutShortEnd(job)) {
        // In its place, it may as well be a backup of the file put back after the exchange had ended well.
        job.postProgress(isInPlace ? L"The local file is older than the last exchange of its client, and holds what "
                                     L"that exchange sent, as the file that the exchange started from does: it is "
                                     L"brought up to date."
                                   : L"The local file missed the end of an exchange that was cut short, and is brought "
                                     L"up to date.");
        setSendCount(rootOf(*job.clientDb), job.clientId, *shared);
        return true;
    }
    std::ignore = job.postError(OutdatedClientFile,
                                L"The local file %s is older than what its client has sent: it is a copy or a backup.",
                                job.localPath);
    job.postProgress(L"Nothing was merged, and the file is as it was. Work on in the newest local file of this client, "
                     L"or store a local copy of this one and take its work over by hand.");
    if (job.sendNote && !job.sendNote->clientFile.empty() && !isSameFile(job.sendNote->clientFile, job.localPath) &&
        FileSystem::existsFile(job.sendNote->clientFile)) {
        const std::wstring& newest = job.sendNote->clientFile;
        if (hasTakenTheCount(newest, job.clientId, job.sendNote->count))
            job.postProgress(L"The newest is %s.", newest);
        else
            job.postProgress(L"The newest is %s: its last exchange was cut short, and its next one completes it.",
                             newest);
    }
    return false;
}

/// Every change to the server file on behalf of a client counts, in the server file and in the new client file.
void countSend(UpdateHelper& job)
{
    const CIRoot shared = rootOf(*job.serverResultDb);
    const unsigned count = getSendCount(shared, job.clientId).value_or(0) + 1;
    setSendCount(shared, job.clientId, count);
    if (job.clientResultDb) setSendCount(rootOf(*job.clientResultDb), job.clientId, count);
}

/// The client file's lock of the item holds on the server again, while no other client holds a lock that hinders it.
bool retakeLock(UpdateHelper& job, const CIItem& shared)
{
    if (getLockState(shared, job.clientId) != LockState::Unlocked ||
        checkLockable(*job.clientResultDb, shared->getUID()) != Success)
        return false;
    const CIItem local{job.clientDb->getObject(shared->getUID())};
    const std::vector<DBUID> ids{shared->getUID()};
    for (CIDB* result : {job.clientResultDb.get(), job.serverResultDb.get()})
        if (result && applyCheckoutInformation(ids, local->getCheckoutInformation(), *result) != Success) return false;
    job.retakenLocks.push_back(shared->getUID());
    return true;
}

/// A lock that the client's own cut-short job released, while nobody has changed what it covers on the server since and
/// no other client holds a lock that hinders it, is the client's again, and so is the work saved under it.
bool retakeReleasedLock(UpdateHelper& job, const CIItem& shared)
{
    if (!job.sendNote) return false;
    const auto released = job.sendNote->released.find(shared->getUID());
    if (released == job.sendNote->released.end() || fingerprintOf(shared) != released->second ||
        !retakeLock(job, shared))
        return false;
    job.postProgress(L"%s was released by an exchange that was cut short, and is locked again.",
                     shared->getDisplayName());
    return true;
}

/// The user chose to go on with a server file that lacks sends of the client: a lock that it lacks as well, and that
/// nobody else has taken there since, is the client's again with its work, as the question said.
bool retakeLockThatTheServerFileLost(UpdateHelper& job, const CIItem& shared)
{
    if (!job.isServerFileBehind || !retakeLock(job, shared)) return false;
    job.postProgress(L"%s was locked by this local file in the server file that is missing, and is locked again.",
                     shared->getDisplayName());
    return true;
}

/// The client file has followed. Of an earlier note only the locks that it gives to take again still count, until the
/// client changes the server file.
void settleSendNote(UpdateHelper& job)
{
    if (job.clientId.isNull()) return;
    const std::wstring beside = getSendNotePath(job.serverPath, job.clientId);
    const std::optional<SendNote> earlier = readSendNote(job.serverPath, job.clientId);
    if (!earlier) return;
    if (job.keepsPendingClientFile || earlier->released.empty()) {
        FileSystem::deleteFile(beside);
        return;
    }
    SendNote kept = *earlier;
    kept.clientFile.clear();
    std::ignore = writeSendNote(job.serverPath, job.clientId, kept);
}

LockList locksOf(CIDB& database, const DBUID& owner)
{
    LockList locks;
    collectLocks(database.getRoot(), locks, owner);
    return locks;
}

} // namespace

// The note of an earlier job holds only while the server file has the count that it gives. It is in the server file;
// an earlier version of the program left it beside.
void readOwnSendNote(UpdateHelper& job, CIDB& serverCopy)
{
    if (job.clientId.isNull()) return;
    const CIRoot shared = rootOf(serverCopy);
    job.sendNote = parseSendNote(getClientNote(shared, job.clientId));
    if (!job.sendNote) job.sendNote = readSendNote(job.serverPath, job.clientId);
    if (job.sendNote && getSendCount(shared, job.clientId) == job.sendNote->count) return;
    job.sendNote.reset();
    FileSystem::deleteFile(getSendNotePath(job.serverPath, job.clientId));
}

bool finishCutShortReplacement(UpdateHelper& job, CIDB& serverCopy)
{
    const std::wstring pending = pendingPathOf(job.localPath);
    if (!FileSystem::existsFile(pending)) return true;
    const std::optional<unsigned> sent = getSendCount(rootOf(serverCopy), job.clientId);
    const std::optional<unsigned> local = getSendCount(rootOf(*job.clientDb), job.clientId);
    bool isDue = false;
    if (const sptr<CIDB> waiting = openProjectFile(pending)) {
        const CIRoot root = rootOf(*waiting);
        isDue = sent && local != sent && getClientId(root) == job.clientId &&
                getSendCount(root, job.clientId) == sent && isMadeByTheNotedJob(job, *waiting);
        waiting->close(false, true);
    } else if (sent && local.value_or(0) + 1 == *sent &&
               (!job.sendNote || isSameFile(job.sendNote->clientFile, job.localPath))) {
        // It was written whole before the server file was replaced, and may be what brings the local file up to date:
        // a file that cannot be read now stays for the next exchange. Where the last change of the server file was
        // made for another file of the client, a copy that has sent since, it is what a job cut short while writing
        // it left, and this file is behind that copy.
        std::ignore = postReplaceFailure(job);
        job.postProgress(L"%s cannot be read now. It holds the end of an exchange that was cut short, and stays for "
                         L"the next one; nothing was changed. Try again.",
                         pending);
        return false;
    }
    if (!isDue) return FileSystem::deleteFile(pending) || postReplaceFailure(job);

    // The planner may have saved work in the client file since, which is newer than the file that waits. It stays,
    // and takes the count that it has sent in its place. The very file that the job started from is not newer.
    // Nor is a file older than the one that the job started from, a backup from before an earlier exchange put back in
    // its place, however new its time.
    const bool isCarried = job.sendNote && job.sendNote->carried != 0 && job.sendNote->count == *sent &&
                           digestOfFile(job.localPath) == job.sendNote->carried;
    const bool isOlderThanTheJob = local && *local + 1 < *sent;
    if (isOlderThanTheJob) {
        job.postProgress(
            L"The local file is older than the one that an exchange cut short started from: it is a backup "
            L"put back in its place, and the end of that exchange replaces it.");
    } else if (!isCarried && !holdsWhatTheSendReplaced(job) && isWrittenLater(job.localPath, pending)) {
        job.postProgress(L"Keeping the local file, which has changed since an exchange that was cut short");
        setSendCount(rootOf(*job.clientDb), job.clientId, *sent);
        TempFileRemover adopted;
        adopted.reset(getOwnTempPath(job, L"local"));
        if (!saveAsOneFile(*job.clientDb, adopted.path())) return postReplaceFailure(job);
        // Replaced whole, so that a failure leaves both files as they were, and the next exchange keeps the local file
        // again. Only then the file that waits goes: what waits is always what the job made.
        std::exchange(job.clientDb, {})->close(false, true);
        if (!replaceFileWithCopy(job.localPath, adopted.path())) return postReplaceFailure(job);
        FileSystem::deleteFile(pending);
        return open(job, job.clientDb, job.localPath);
    }
    job.postProgress(L"Completing the local file of an exchange that was cut short");
    std::exchange(job.clientDb, {})->close(false, true);
    if (!FileSystem::moveFile(pending, job.localPath)) return postReplaceFailure(job);
    return open(job, job.clientDb, job.localPath);
}

bool openServerAndClient(UpdateHelper& job, Results results)
{
    if (!openClient(job) || !fetchServerFile(job, results)) return false;
    if (!open(job, job.clientResultDb, job.clientResultTemp.path(), job.serverPath)) {
        job.postProgress(L"The server file is damaged: it holds no project that this program can read. No local file "
                         L"was changed. Put back the last good copy of the server file, and try again.");
        return false;
    }
    if (const unsigned scheme = job.clientResultDb->getVersion(); scheme != ProjectDataVersion)
        return postWrongScheme(job, L"Local", scheme);
    readOwnSendNote(job, *job.clientResultDb);
    if (!finishCutShortReplacement(job, *job.clientResultDb) || !checkSendCount(job)) return false;

    copyServerBinding(*job.clientDb, *job.clientResultDb);
    return results == Results::ClientOnly || open(job, job.serverResultDb, job.serverResultTemp.path(), job.serverPath);
}

bool lockServerFile(UpdateHelper& job)
{
    return lockFile(job, job.lockServer, job.serverPath, true);
}

bool restoreServerFile(UpdateHelper& job)
{
    // A swap is finished only where the server file still is. Gone from there, it was moved or renamed, and the swap
    // follows it when a client relocates to it; what the job of a client left there stays for that.
    if (!FileSystem::existsFile(job.serverPath)) return true;
    const SafetyBatchResult outcome = runLeftoverSafetyBatch(job.serverPath);
    if (outcome <= SafetyBatchResult::Done) {
        removeOwnLeftovers(job);
        return true;
    }
    return job.postError(SafetyBatchFailed,
                         L"Last server access failed - restore failed (code %d, check server file %s)!", outcome,
                         job.serverPath);
}

bool postMissingServerFile(UpdateHelper& job)
{
    std::ignore = job.postError(OpenFailed, L"Server file %s cannot be found!", job.serverPath);
    job.postProgress(L"If it was moved or renamed, choose Server > Relocate server file... and pick it in its new "
                     L"place. The local file is as it was.");
    if (const std::optional<std::wstring> newCopy = findSwapLeftWhereTheServerFileWas(job.serverPath))
        job.postProgress(
            L"An exchange that was cut short left the rest of its work in that folder: the relocation takes "
            L"it along to the server file's new place. If nobody moved the server file, it was lost while "
            L"that exchange replaced it: relocate to %s, the new server file that the exchange left, and it "
            L"takes the old name again.",
            *newCopy);
    return false;
}

// A plain copy would inherit a write protection.
bool copyToTemp(const std::wstring& path, TempFileRemover& temp, const std::wstring& tempPath)
{
    temp.reset(tempPath);
    return writeCopy(temp.path(), path);
}

std::wstring pendingPathOf(const std::wstring& clientFile)
{
    return clientFile + L".~new";
}

bool writeCopy(const std::wstring& path, const std::wstring& source)
{
    const std::optional<std::string> content = FileSystem::readFile(source);
    return content && writeWholeFile(path, *content);
}

bool postWrongScheme(UpdateHelper& job, std::wstring_view kind, unsigned scheme)
{
    return job.postError(WrongScheme, L"%s file scheme (%s) does not match the expected for this installation (%s).",
                         kind, formatScheme(scheme), formatScheme(ProjectDataVersion));
}

bool checkLockMismatch(UpdateHelper& job, std::wstring_view action)
{
    const LockList local = locksOf(*job.clientDb, job.clientId);
    const LockList onServer = locksOf(*job.clientResultDb, job.clientId);
    if (local == onServer) return true;

    // A lock that the server file holds for the client and the client file lacks gives up nothing: the new files take
    // it with the server's version of what it covers. So does one that the client file holds below it.
    std::vector<DBUID> differing;
    for (const auto& [id, type] : local) {
        if (const auto found = onServer.find(id); found != onServer.end() && found->second == type) continue;
        const CIItem shared{job.clientResultDb->getObject(id)};
        if (shared && shared->getClassType() == type) {
            if (const CIObject parent = shared->getParent(); parent && isWithinOwnLock(parent, job.clientId)) {
                job.absorbedLocks.push_back(id);
                continue;
            }
            if (retakeReleasedLock(job, shared) || retakeLockThatTheServerFileLost(job, shared)) continue;
        }
        differing.push_back(id);
    }
    if (differing.empty()) return true;

    job.postProgress(L"Mismatch between server and client locks!");
    std::wstring names;
    for (const DBUID& id : differing) {
        const CIObject item = job.clientDb->getObject(id);
        names += (names.empty() ? L"" : L", ") + (item ? item->getDisplayName() : uidToHexString(id));
    }
    std::wstring text = formatText(L"Mismatch between server and client locks!\n"
                                   L"Confirm to proceed with clearing invalid local locks!\n"
                                   L"Local changes basing on these locks will be reverted!\n\n"
                                   L"This local file holds locks that the server file does not hold for it: %s.\n\n"
                                   L"Yes gives up these locks and the changes saved under them in this local file; "
                                   L"your other locks keep their work.\n"
                                   L"No stops, and leaves the local file as it is.",
                                   names);
    if (job.isServerFileBehind)
        text += L"\n\nThe server file is older than this local file: Yes also gives up work under these locks that "
                L"the server file lacks.";
    const bool isConfirmed =
        job.askQuestion({text, L"Clear mismatching locks?", MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2});
    if (!isConfirmed) {
        std::ignore = job.postError(LocksDiffer, L"%s aborted due to mismatching locks!", action);
        job.postProgress(L"The locks that differ: %s. The local file keeps them and the work saved under them; nothing "
                         L"was changed. %s",
                         names,
                         job.isServerFileBehind
                             ? L"The server file is older than this local file and lacks them: put the newest copy of "
                               L"the server file back, and repeat the exchange."
                             : L"Ask whoever removed them, or answer Yes next time to give them up.");
        return false;
    }
    // A lock that both files still agree on protects its local changes as before.
    for (const DBUID& id : differing)
        clearLock(*job.clientDb, id);
    job.clearedLocks = std::move(differing);
    return true;
}

bool isWithinOwnLock(CIObject object, const DBUID& client)
{
    for (; object; object = object->getParent()) {
        const CIItem item{object};
        if (!item) return false;
        if (const LockState state = getLockState(item, client); state != LockState::Unlocked)
            return state == LockState::LockedByClient;
    }
    return false;
}

bool mergeLocalLocks(UpdateHelper& job)
{
    cacheLockedObjects(*job.clientDb, *job.clientResultDb);
    if (!saveClientResult(job)) return false;
    job.postProgress(L"Merge of locals into server file done.");
    job.clientResultDb->clearObjectCache();
    job.clientResultDb->close(false, true);
    return open(job, job.clientResultDb, job.clientResultTemp.path());
}

bool prepareServerResultForRetakenLocks(UpdateHelper& job)
{
    if (job.retakenLocks.empty() || job.serverResultDb) return true;
    if (!copyToTemp(job.serverPath, job.serverResultTemp, getOwnTempPath(job, L"server")))
        return job.postError(FileOperationFailed, L"Copy of server file \"%s\" to local file failed!", job.serverPath);
    if (!open(job, job.serverResultDb, job.serverResultTemp.path(), job.serverPath)) return false;
    for (const DBUID& id : job.retakenLocks) {
        const CIItem taken{job.clientResultDb->getObject(id)};
        if (!taken || applyCheckoutInformation({id}, taken->getCheckoutInformation(), *job.serverResultDb) != Success)
            return job.postError(NoSuchItem, L"Change of lock failed: the item does not exist on the server!");
    }
    return true;
}

bool saveServerResult(UpdateHelper& job)
{
    dropAbsorbedLocks(job);
    letGoOfWhatTheFileLacks(job, *job.serverResultDb);
    if (!job.clientId.isNull()) {
        countSend(job);
        noteSend(job);
    }
    return saveAsOneFile(*job.serverResultDb, job.serverResultTemp.path()) ||
           job.postError(SaveFailed, L"Save of temporary server database failed");
}

bool prepareClientFile(UpdateHelper& job, const ServerFileStamp& stamp)
{
    setServerFileStamp(rootOf(*job.clientResultDb), stamp);
    if (!saveClientResult(job)) return false;
    if (FileSystem::isWriteProtected(job.localPath)) {
        std::ignore = postReplaceFailure(job);
        job.postProgress(L"The local file is read only. Nothing was changed: remove its write protection, and repeat.");
        return false;
    }
    job.pendingClientFile = pendingPathOf(job.localPath);
    return writeCopy(job.pendingClientFile, job.clientResultTemp.path()) || postReplaceFailure(job);
}

void noteSend(UpdateHelper& job)
{
    SendNote note{.count = getSendCount(rootOf(*job.serverResultDb), job.clientId).value_or(0),
                  .clientFile = job.localPath,
                  .sent = job.sentVersions,
                  .prior = job.priorVersions,
                  .carried = digestOfFile(job.localPath)};
    for (const DBUID& id : job.releasedIds)
        note.released[id] = fingerprintOf(job.clientDb->getObject(id));
    // Without its note a cut-short job leaves the client file refused, as a copy would be.
    setClientNote(rootOf(*job.serverResultDb), job.clientId, formatSendNote(note));
}

bool replaceClientFile(UpdateHelper& job)
{
    if (!FileSystem::moveFile(job.pendingClientFile, job.localPath)) return postReplaceFailure(job);
    job.pendingClientFile.clear();
    settleSendNote(job);
    job.postProgress(L"Replace of local file %s succeeded!", job.localPath);
    return true;
}
