// The exchanges between a client file and its server file. They work on files alone, so the project must be closed, and
// on copies: each file is replaced at the end, in one move, or left as it was.
#pragma once

#include "basekit/ThreadPool.h"

class UpdateHelper;

/// After false the record holds the reason. All take the record's `localPath`.
using ServerJob = bool (*)(UpdateHelper&);

/// Makes a new client file of `serverPath`, after bringing that to the present scheme if the user agrees.
[[nodiscard]] bool openServerProjectJob(UpdateHelper& job);
/// Binds the client file to `serverPath`, which has to hold the same project.
[[nodiscard]] bool relocateJob(UpdateHelper& job);

/// Takes from the server all that this client has not locked. So do the jobs below, besides their work on `ids`.
[[nodiscard]] bool updateFromServerJob(UpdateHelper& job);
[[nodiscard]] bool lockItemsJob(UpdateHelper& job);
/// Removes the locks, whoever holds them, and drops the unsent changes below them.
[[nodiscard]] bool removeLocksJob(UpdateHelper& job);
/// Takes the server's version of the items; also releases their locks if `releaseLocks` is set.
[[nodiscard]] bool revertLocalsJob(UpdateHelper& job);
/// Gives the server this client's version of the items; also releases their locks if `releaseLocks` is set.
/// The only job that obeys `cancelled`, up to the moment at which the server file is replaced.
[[nodiscard]] bool sendLocalChangesJob(UpdateHelper& job);

/// Carries a job to a worker thread, and clears the record after it. The record must outlive the package.
class ServerWorkPackage final : public WorkPackage {
public:
    ServerWorkPackage(ServerJob job, UpdateHelper& record) : m_job(job), m_record(record) {}

    void run(unsigned workerIndex) override;

private:
    ServerJob m_job;
    UpdateHelper& m_record;
};
