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
    return replaceClientFileOnly(job);
}

bool lockItemsJob(UpdateHelper& job)
{
    if (!hasItems(job) || !openServerAndClient(job, Results::ClientAndServer)) return false;
    if (!checkLockMismatch(job, L"Update") || !mergeLocalLocks(job)) return false;
    for (const DBUID& id : job.ids) {
        const ServerResult result = checkLockable(*job.clientResultDb, id);
        if (result != Success && result != AlreadyLocked)
            return job.postError(result, L"Apply lock failed due to existing locks!");
    }
    if (!applyToResults(job, job.ids, buildLockOwnerInfo(job.clientId)) || !saveServerResult(job)) return false;
    if (!copyFileToServer(job, [&](const ServerFileStamp& stamp) { return prepareClientFile(job, stamp); }))
        return job.postError(job.result, L"Copy to server failed!");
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

    for (const DBUID& id : job.ids) {
        const CIItem item{job.clientDb->getObject(id)};
        if (!item || !isOwnOnServer(job, id))
            return job.postError(LocksDiffer, L"Send aborted due to mismatching locks!");
        // Both files get the item from the client, whose record of a lock that stays a mismatch may have cleared.
        const CIItem original{job.serverResultDb->getObject(id)};
        item->setCheckoutInformation(job.releaseLocks ? ByteVector{} : original->getCheckoutInformation());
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
