// A server file and two clients of it, for which a test runs jobs without a window.
#pragma once

#include "tests/support/TempFolder.h"
#include "vu-ta/document/server/ServerJobs.h"
#include "vu-ta/document/server/UpdateHelper.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test {

struct Plan;

struct JobOutcome {
    ServerResult result = ServerResult::Success;
    std::wstring failures; ///< the messages, one a line
    std::wstring progress; ///< the other lines of the job's output, one a line
    std::wstring alerts;   ///< what the job left undone without failing, one a line
    std::vector<std::wstring> questions;
};

/// On a worker thread, as the program does. Questions take the answers in turn, and then get none.
JobOutcome runJob(ServerJob job, UpdateHelper& record, std::vector<int> answers = {});

/// The tasks are Design, its child Sketch, and Build, each with one day of work.
class SharedPlan {
public:
    SharedPlan();

    /// The tasks are named as they were at first.
    JobOutcome run(ServerJob job, const std::wstring& client, const std::vector<std::wstring>& tasks = {},
                   bool releaseLocks = false, std::vector<int> answers = {}) const;
    JobOutcome connect(const std::wstring& client, std::vector<int> answers = {}) const;
    /// Throws when it fails.
    void lock(const std::wstring& client, const std::vector<std::wstring>& tasks) const;

    static void edit(const std::wstring& path, const std::function<void(const Plan&)>& change);
    void setWork(const std::wstring& path, const std::wstring& task, double days) const;
    /// Bob assigns Carl to Sketch and lets Build depend on it, sends that with release of his locks, and then holds
    /// Sketch alone. Throws when a job fails.
    void bobSendsSketchsLinkAndHoldsSketch() const;

    /// As in "Design:1 Sketch:3@ann Build:1": each task with its days of work and the holder of its lock.
    std::wstring describe(const std::wstring& path) const;

    const TempFolder share;
    const TempFolder home;
    const std::wstring server = share / L"plan & co.px";
    const std::wstring ann = home / L"ann.px";
    const std::wstring bob = home / L"bob.px";
    std::map<std::wstring, DBUID> ids;

private:
    std::map<DBUID, std::wstring> m_clientNames;
};

} // namespace test
