// The jobs of a client file that is bound to its server file. BindingJobs.cpp has the two that bind one.
#include "vu-ta/document/server/ServerJobs.h"

#include "vu-ta/document/server/JobSteps.h"
#include "vu-ta/document/server/LockRecord.h"
#include "vu-ta/document/server/Locks.h"
#include "vu-ta/document/server/ProjectCopies.h"
#include "vu-ta/document/server/ServerTransfer.h"
#include "vu-ta/document/server/UpdateHelper.h"
#include "vu-ta/win/Runtime.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

namespace {

using enum ServerResult;
using Ids = std::vector<DBUID>;

bool hasItems(UpdateHelper& job)
{
    return !job.ids.empty() || job.postError(NoItems, L"No items are selected!");
}

bool mayGoOn(UpdateHelper& job)
{
    return !job.cancelled || job.postError(Cancelled, L"Operation canceled!");
}

/// The null id when there is no such item or lock.
DBUID lockOwnerIn(CIDB& database, const DBUID& id)
{
    const CIItem item{database.getObject(id)};
    return item ? getLockOwner(item) : DBUID{};
}

bool isOwnOnServer(UpdateHelper& job, const DBUID& id)
{
    const CIItem item{job.serverResultDb->getObject(id)};
    return item && getLockState(item, job.clientId) == LockState::LockedByClient;
}

/// At or below a lock of the client, as a lock that the client file holds below one of the server's is.
bool isCoveredOnServer(UpdateHelper& job, const DBUID& id)
{
    const CIItem item{job.serverResultDb->getObject(id)};
    return item && isWithinOwnLock(item, job.clientId);
}

/// The object of the lock that the object lies in, for a message.
CIObject lockedHolderOf(CIObject object, const DBUID& client)
{
    for (; object; object = object->getParent()) {
        if (const CIItem item{object}; item && getLockState(item, client) == LockState::LockedByOther) return object;
    }
    return {};
}

/// The item above, at or below the object that another client has locked.
CIObject foreignLockAround(const CIObject& object, const DBUID& client)
{
    if (const CIObject above = lockedHolderOf(object, client)) return above;
    CIObject below;
    if (object)
        forEachItem(object, [&](const CIItem& item) {
            if (!below && getLockState(item, client) == LockState::LockedByOther) below = item;
        });
    return below;
}

std::wstring lockHolderName(const CIItem& item)
{
    const LockRecord record = parseLockRecord(item->getCheckoutInformation());
    return record.user.empty() ? L"another client" : record.user;
}

/// The object that a user knows: an assignment or a link is part of its task.
CIObject namedHolderOf(CIObject object)
{
    while (object && object->isInlineObject())
        object = object->getParent();
    return object;
}

void collectSubtree(const CIObject& top, std::unordered_set<DBUID>& ids)
{
    for (std::vector<CIObject> waiting{top}; !waiting.empty();) {
        const CIObject object = std::move(waiting.back());
        waiting.pop_back();
        if (!object || !ids.insert(object->getUID()).second) continue;
        for (unsigned list = 0; list < object->getChildListCount(); ++list)
            for (unsigned index = 0; index < object->getChildListSize(list); ++index)
                waiting.push_back(object->getChildListItem(list, index));
    }
}

/// A sent item would delete on the server what another client's locked item refers to there, where the sender could
/// not see it: that client's link or assignment would be lost. So the item is not sent, and stays in the client file
/// with its work.
void holdBackDeletionsOfReferredObjects(UpdateHelper& job)
{
    // An item that is held back stays on the server as it is there, without what was moved into it from another sent
    // item, so the others are asked again until none is held back.
    for (bool isAnyHeldBack = true; isAnyHeldBack;) {
        std::unordered_set<DBUID> kept;
        for (const DBUID& id : job.ids)
            collectSubtree(job.clientDb->getObject(id), kept);
        isAnyHeldBack =
            std::erase_if(job.ids, [&](const DBUID& id) {
                const CIObject sent = job.clientDb->getObject(id);
                std::unordered_set<DBUID> onServer;
                collectSubtree(sent ? job.serverResultDb->getObject(id) : CIObject{}, onServer);
                for (const DBUID& goneId : onServer) {
                    if (kept.contains(goneId)) continue;
                    const CIObject gone = job.serverResultDb->getObject(goneId);
                    for (unsigned index = 0, count = gone ? gone->getReferrerCount() : 0; index < count; ++index) {
                        const CIObject referrer = job.serverResultDb->getObject(gone->getReferrerUID(index));
                        const CIObject holder = lockedHolderOf(referrer, job.clientId);
                        if (!holder) continue;
                        job.postAlert(
                            L"%s was not sent: it deletes %s, which %s refers to under the lock of %s. It stays "
                            L"in the local file, locked, to be sent once that reference is gone.",
                            sent->getDisplayName(), gone->getDisplayName(), namedHolderOf(referrer)->getDisplayName(),
                            lockHolderName(CIItem{holder}));
                        return true;
                    }
                }
                return false;
            }) != 0;
    }
}

bool applyRecord(UpdateHelper& job, const Ids& ids, const ByteVector& record, CIDB& database)
{
    const ServerResult result = applyCheckoutInformation(ids, record, database);
    return result == Success || job.postError(result, L"Change of lock failed: the item does not exist on the server!");
}

bool applyToResults(UpdateHelper& job, const Ids& ids, const ByteVector& record)
{
    return applyRecord(job, ids, record, *job.serverResultDb) && applyRecord(job, ids, record, *job.clientResultDb);
}

void clearLocalLocks(UpdateHelper& job)
{
    for (const DBUID& id : job.ids)
        clearLock(*job.clientDb, id);
}

bool replaceClientFileOnly(UpdateHelper& job)
{
    return prepareClientFile(job, readServerFileStamp(job.serverPath).value_or(ServerFileStamp{})) &&
           replaceClientFile(job);
}

/// Files that are out of step disagree on the locks, which puts unsent work at risk. So everything that can fail is
/// done before the first is replaced, and only a move comes after it.
bool replaceBothFiles(UpdateHelper& job, ServerJob lastCheck = nullptr)
{
    const auto beforeSwap = [&](const ServerFileStamp& stamp) {
        return prepareClientFile(job, stamp) && (!lastCheck || lastCheck(job));
    };
    return saveServerResult(job) && copyFileToServer(job, beforeSwap) && replaceClientFile(job);
}

/// For a job that changes nothing on the server, unless it has taken locks again.
bool replaceClientFileAndRetakenLocks(UpdateHelper& job, ServerJob lastCheck = nullptr)
{
    if (job.retakenLocks.empty()) return replaceClientFileOnly(job);
    return prepareServerResultForRetakenLocks(job) && replaceBothFiles(job, lastCheck);
}

/// The client's other locks, but for `ids`.
Ids otherOwnLocks(UpdateHelper& job)
{
    Ids ids = listOwnLocks(*job.clientDb);
    std::erase_if(ids, [&](const DBUID& id) { return std::ranges::count(job.ids, id) != 0; });
    return ids;
}

/// A lock that has changed hands since the client file saw it is not the one that the user chose to remove.
Ids locksAsChosen(UpdateHelper& job)
{
    Ids ids = job.ids;
    std::erase_if(ids, [&](const DBUID& id) {
        const DBUID seen = lockOwnerIn(*job.clientDb, id);
        const DBUID present = lockOwnerIn(*job.serverResultDb, id);
        return !seen.isNull() && !present.isNull() && seen != present;
    });
    return ids;
}

} // namespace

bool updateFromServerJob(UpdateHelper& job)
{
    if (!openServerAndClient(job, Results::ClientOnly) || !checkLockMismatch(job, L"Update")) return false;
    cacheLockedObjects(*job.clientDb, *job.clientResultDb);
    return replaceClientFileAndRetakenLocks(job);
}

bool lockItemsJob(UpdateHelper& job)
{
    if (!hasItems(job) || !openServerAndClient(job, Results::ClientAndServer)) return false;
    if (!checkLockMismatch(job, L"Lock") || !mergeLocalLocks(job)) return false;
    for (const DBUID& id : job.ids) {
        const ServerResult result = checkLockable(*job.clientResultDb, id);
        if (result == Success || result == AlreadyLocked) continue;
        // Worded before the failure clears the job.
        std::wstring reason;
        if (const CIObject holder = foreignLockAround(job.clientResultDb->getObject(id), job.clientId)) {
            const LockRecord record = parseLockRecord(CIItem { holder } -> getCheckoutInformation());
            reason = formatText(L"%s is locked by %s%s. Ask them to send it with release of the lock, or take the "
                                L"lock over in Server > Server status... Your local file is as it was.",
                                holder->getDisplayName(), record.user.empty() ? L"another planner" : record.user,
                                record.computer.empty() ? L"" : L" on " + record.computer);
        }
        std::ignore = job.postError(result, L"Apply lock failed due to existing locks!");
        if (!reason.empty()) job.postProgress(L"%s", reason);
        return false;
    }
    if (!applyToResults(job, job.ids, buildLockOwnerInfo(job.clientId)) || !saveServerResult(job)) return false;
    const auto beforeSwap = [&](const ServerFileStamp& stamp) { return prepareClientFile(job, stamp); };
    if (!copyFileToServer(job, beforeSwap)) return job.postError(job.result, L"Copy to server failed!");
    return replaceClientFile(job);
}

bool removeLocksJob(UpdateHelper& job)
{
    if (!hasItems(job) || !openServerAndClient(job, Results::ClientAndServer)) return false;
    const Ids ids = locksAsChosen(job);
    if (!checkLockMismatch(job, L"Release lock") || !applyToResults(job, ids, {})) return false;
    if (ids != job.ids) job.postProgress(L"Locks that have changed hands since the last update are left alone.");

    clearLocalLocks(job);
    cacheLockedObjects(*job.clientDb, *job.clientResultDb);
    return replaceBothFiles(job);
}

bool revertLocalsJob(UpdateHelper& job)
{
    if (!hasItems(job) || !openServerAndClient(job, Results::ClientAndServer)) return false;
    if (job.releaseLocks) {
        Ids held = job.ids;
        std::erase_if(held, [&](const DBUID& id) { return !isOwnOnServer(job, id); });
        if (!applyToResults(job, held, {})) return false;
    }
    cacheObjects(*job.clientDb, *job.clientResultDb, otherOwnLocks(job));
    // An item may lie within one of those locks, and has to come from the server there too.
    for (const DBUID& id : job.ids)
        if (const CIObject original = job.clientResultDb->getObject(id)) job.clientDb->cacheObject(original.get());
    return job.releaseLocks ? replaceBothFiles(job) : replaceClientFileOnly(job);
}

bool sendLocalChangesJob(UpdateHelper& job)
{
    if (!mayGoOn(job) || !openServerAndClient(job, Results::ClientAndServer)) return false;
    if (!mayGoOn(job) || !checkLockMismatch(job, L"Send") || !mayGoOn(job)) return false;

    // What the user gave up is not sent: the new client file takes the server's version of it.
    std::erase_if(job.ids, [&](const DBUID& id) {
        if (std::ranges::count(job.clearedLocks, id) == 0) return false;
        const CIObject item = job.clientDb->getObject(id);
        job.postAlert(L"%s was not sent: its lock was cleared, and its local changes with it.",
                      item ? item->getDisplayName() : uidToHexString(id));
        return true;
    });
    holdBackDeletionsOfReferredObjects(job);
    if (job.ids.empty()) {
        cacheObjects(*job.clientDb, *job.clientResultDb, otherOwnLocks(job));
        return replaceClientFileAndRetakenLocks(job, mayGoOn);
    }
    for (const DBUID& id : job.ids) {
        const CIItem item{job.clientDb->getObject(id)};
        if (!item || !isCoveredOnServer(job, id)) {
            // Worded before the failure clears the job.
            const std::wstring name = item ? item->getDisplayName() : uidToHexString(id);
            std::ignore = job.postError(LocksDiffer, L"Send aborted due to mismatching locks!");
            job.postProgress(L"The server file does not hold a lock of this local file on %s, so it cannot take its "
                             L"changes. Nothing was sent, and the local file keeps its work. Update from the server to "
                             L"see who holds it now; lock it again, and send.",
                             name);
            return false;
        }
        // Both files get the item from the client, whose record of a lock that stays a mismatch may have cleared.
        const CIItem original{job.serverResultDb->getObject(id)};
        item->setCheckoutInformation(job.releaseLocks ? ByteVector{} : original->getCheckoutInformation());
    }
    if (job.releaseLocks) job.releasedIds = job.ids;
    for (const DBUID& id : job.ids) {
        job.sentVersions[id] = contentFingerprintOf(job.clientDb->getObject(id));
        if (const CIObject prior = job.serverResultDb->getObject(id))
            job.priorVersions[id] = contentFingerprintOf(prior);
    }
    Ids keptByClient = otherOwnLocks(job);
    keptByClient.insert(keptByClient.end(), job.ids.begin(), job.ids.end());
    cacheObjects(*job.clientDb, *job.serverResultDb, job.ids);
    cacheObjects(*job.clientDb, *job.clientResultDb, keptByClient);
    return replaceBothFiles(job, mayGoOn);
}

void ServerWorkPackage::run(unsigned)
{
    const win::OleScope apartment;
    try {
        std::ignore = m_job(m_record);
    } catch (const std::exception& failure) {
        std::ignore = m_record.postError(FileOperationFailed, L"Operation failed: %s", fromAnsi(failure.what()));
    }
    m_record.clear();
}
