/*
 * Plays a server project with two clients, ann and bob, by running the program's own server jobs
 * on files in temporary folders. The constructor builds the plan as ann's file, makes the server
 * file from it and connects both clients. After that `run`, `connect` and `lock` fill an
 * UpdateHelper and hand it to `runJob`, while `edit` and `describe` open a client's file directly.
 * Tasks are found by the identifiers noted at the start, and lock holders by the client names
 * noted on connecting.
 */
#include "tests/support/SharedPlan.h"

#include "basekit/FileSystem.h"
#include "planstore/files/ProjectFiles.h"
#include "tests/support/Plan.h"
#include "vu-ta/document/server/LockRecord.h"
#include "vu-ta/document/server/Locks.h"
#include "vu-ta/document/server/ProjectCopies.h"
#include "vu-ta/document/server/ServerBinding.h"

#include <stdexcept>

namespace test {

namespace {

void require(bool condition)
{
    if (!condition) throw std::runtime_error("The shared plan could not be set up");
}

} // namespace

JobOutcome runJob(ServerJob job, UpdateHelper& record, std::vector<int> answers)
{
    JobOutcome outcome;
    ThreadPool pool(1);
    pool.addPackage(std::make_unique<ServerWorkPackage>(job, record));
    // Waits in short turns, because the job may itself be waiting for an answer that only this
    // thread gives.
    while (!pool.waitForFinished(std::chrono::milliseconds(5))) {
        if (const std::optional<ServerQuestion> question = record.takeQuestion()) {
            // Taken before the question is added, so it is the number of this question: with
            // answers {6}, the first gets 6 and the second 0.
            const size_t index = outcome.questions.size();
            outcome.questions.push_back(question->text);
            record.answerQuestion(index < answers.size() ? answers[index] : 0);
        }
    }
    // The code is looked at before the alert flag, so an alert that carries a failure code is
    // listed under failures.
    for (const ServerMessage& message : record.takeMessages())
        (message.code != ServerResult::Success ? outcome.failures
         : message.isAlert                     ? outcome.alerts
                                               : outcome.progress) += message.text + L'\n';
    outcome.result = record.result;
    return outcome;
}

SharedPlan::SharedPlan()
{
    const Plan plan{ann};
    const CITask design = plan.task(L"Design", 1);
    for (const CITask& task : {design, plan.subtask(design, L"Sketch", 1), plan.task(L"Build", 1)})
        ids[task->getName()] = task->getUID();
    plan.resource(L"Carl", plan.calendar());
    plan.root->createConfiguration();
    // The order matters: the server file is made from ann's file, which has to be saved by then.
    require(saveDistributedDatabase(plan.db.get()) && createServerFile(ann, server) == ServerResult::Success);

    for (const std::wstring& client : {ann, bob}) {
        // Bob has no file until this job has run, so his client identifier can be read only
        // afterwards.
        require(connect(client).result == ServerResult::Success);
        m_clientNames[getClientId(Plan::open(client).root)] = FileSystem::getFileTitle(client);
    }
}

JobOutcome SharedPlan::run(ServerJob job, const std::wstring& client, const std::vector<std::wstring>& tasks,
                           bool releaseLocks, std::vector<int> answers) const
{
    UpdateHelper record;
    record.localPath = client;
    record.releaseLocks = releaseLocks;
    // A name that is not among the first three tasks throws std::out_of_range.
    for (const std::wstring& task : tasks)
        record.ids.push_back(ids.at(task));
    return runJob(job, record, std::move(answers));
}

JobOutcome SharedPlan::connect(const std::wstring& client, std::vector<int> answers) const
{
    UpdateHelper record;
    record.localPath = client;
    record.serverPath = server;
    return runJob(openServerProjectJob, record, std::move(answers));
}

void SharedPlan::lock(const std::wstring& client, const std::vector<std::wstring>& tasks) const
{
    require(run(lockItemsJob, client, tasks).result == ServerResult::Success);
}

void SharedPlan::edit(const std::wstring& path, const std::function<void(const Plan&)>& change)
{
    const Plan plan = Plan::open(path);
    change(plan);
    // The file is opened, changed and saved within one call, so a job that runs next finds the
    // change on disk.
    require(saveDistributedDatabase(plan.db.get()));
}

void SharedPlan::setWork(const std::wstring& path, const std::wstring& task, double days) const
{
    edit(path, [&](const Plan& plan) {
        CITask
        {
            plan.db->getObject(ids.at(task))
            } -> setWork(days);
    });
}

void SharedPlan::bobSendsSketchsLinkAndHoldsSketch() const
{
    lock(bob, {L"Design", L"Build"});
    edit(bob, [](const Plan& plan) {
        const CITask sketch = plan.project->findTask(L"Design")->findTask(L"Sketch");
        sketch->createAssignment()->setResource(plan.resources->findResource(L"Carl"));
        // Sketch is the successor here and stores the dependency, with Build as its predecessor.
        link(plan.project->findTask(L"Build"), sketch);
    });
    // The locks on Design and Build are released with the sending, which leaves Sketch as the only
    // one that Bob takes again.
    require(run(sendLocalChangesJob, bob, {L"Design", L"Build"}, true).result == ServerResult::Success);
    lock(bob, {L"Sketch"});
}

std::wstring SharedPlan::describe(const std::wstring& path) const
{
    std::wstring text;
    const Plan plan = Plan::open(path);
    forEachItem(plan.project, [&](const CIItem& item) {
        const CITask task{item};
        if (!task) return;
        // `%g` drops needless zeros: 1.0 days read "1" and 1.5 days "1.5".
        text += formatText(L"%s%s:%g", text.empty() ? L"" : L" ", task->getName(), task->getWork());
        if (const DBUID owner = getLockOwner(item); !owner.isNull()) text += L'@' + m_clientNames.at(owner);
    });
    return text;
}

} // namespace test
