#include "basekit/FileFault.h"
#include "basekit/FileSystem.h"
#include "planstore/files/ProjectFiles.h"
#include "tests/support/Plan.h"
#include "tests/support/SharedPlan.h"
#include "vu-ta/document/server/LockRecord.h"
#include "vu-ta/document/server/Locks.h"
#include "vu-ta/document/server/ProjectCopies.h"
#include "vu-ta/document/server/ServerBinding.h"
#include "vu-ta/document/server/ServerFile.h"
#include "vu-ta/document/server/ServerTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <regex>
#include <set>
#include <thread>

namespace {

using enum ServerResult;
using namespace std::chrono_literals;
using test::Plan;
using test::readFile;
using test::writeFile;

constexpr bool Release = true;
constexpr bool Keep = false;
constexpr wchar_t Untouched[] = L"Design:1 Sketch:1 Build:1";

class ServerJobsTest : public testing::Test, public test::SharedPlan {
protected:
    bool isInStep(const std::wstring& client) const
    {
        return readServerFileStamp(server) == getServerFileStamp(Plan::open(client).root);
    }

    /// Ann has unsent changes in Sketch and Build.
    void startWork() const
    {
        lock(ann, {L"Sketch", L"Build"});
        setWork(ann, L"Sketch", 2);
        setWork(ann, L"Build", 3);
    }

    void bobTakesOver(const std::wstring& task) const
    {
        ASSERT_EQ(run(removeLocksJob, bob, {task}).result, Success);
        lock(bob, {task});
    }

    /// Killed when it is about to move the new client file into place, after the server file was replaced.
    test::JobOutcome runCutShort(ServerJob job, const std::wstring& client, const std::vector<std::wstring>& tasks,
                                 bool releaseLocks) const
    {
        const FileFault crash([&, struck = false](FileOperation operation, const std::wstring& path) mutable {
            return struck = struck || (operation == FileOperation::Move && path == client);
        });
        return run(job, client, tasks, releaseLocks);
    }

    /// No file names an object that it does not hold.
    static void expectWholeFiles(const std::vector<std::wstring>& paths)
    {
        for (const std::wstring& path : paths)
            EXPECT_TRUE(Plan::open(path).root->checkReferences(true)) << "in " << toUtf8(path);
    }

    /// The files that the jobs of the client keep in the temporary folder.
    static std::vector<std::wstring> tempFilesOf(const std::wstring& client)
    {
        const std::wstring id = uidToHexString(getClientId(Plan::open(client).root));
        std::vector<std::wstring> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
            if (const std::wstring name = entry.path().filename().wstring(); name.find(id) != name.npos)
                names.push_back(name);
        return names;
    }

    test::JobOutcome relocate(const std::wstring& target, const std::wstring& client = {}) const
    {
        UpdateHelper record;
        record.localPath = client.empty() ? ann : client;
        record.serverPath = target;
        return test::runJob(relocateJob, record);
    }
};

TEST_F(ServerJobsTest, ChangesTravelAndUnsentWorkStays)
{
    lock(ann, {L"Sketch"});
    EXPECT_EQ(run(lockItemsJob, bob, {L"Design"}).result, LockedByOther);
    lock(bob, {L"Build"});
    setWork(bob, L"Build", 5);
    setWork(ann, L"Sketch", 2);
    setWork(ann, L"Design", 9);

    EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Sketch"}, Release).result, Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:2 Build:1@bob");
    EXPECT_EQ(describe(ann), describe(server));
    EXPECT_TRUE(isInStep(ann));
    EXPECT_FALSE(isInStep(bob));

    EXPECT_EQ(run(updateFromServerJob, bob).result, Success);
    EXPECT_EQ(describe(bob), L"Design:1 Sketch:2 Build:5@bob");
    EXPECT_TRUE(isInStep(bob));
    EXPECT_EQ(share.entries(), std::vector<std::wstring>{L"plan & co.px"});
    EXPECT_EQ(home.entries(), (std::vector<std::wstring>{L"ann.px", L"bob.px"}));
}

TEST_F(ServerJobsTest, EachJobTouchesOnlyItsItems)
{
    const struct {
        ServerJob job;
        const wchar_t* task;
        bool release;
        const wchar_t* onServer;
        const wchar_t* onClient;
    } cases[] = {
        {sendLocalChangesJob, L"Sketch", Keep, L"Design:1 Sketch:2@ann Build:1@ann",
         L"Design:1 Sketch:2@ann Build:3@ann"},
        {sendLocalChangesJob, L"Sketch", Release, L"Design:1 Sketch:2 Build:1@ann", L"Design:1 Sketch:2 Build:3@ann"},
        {revertLocalsJob, L"Sketch", Keep, L"Design:1 Sketch:1@ann Build:1@ann", L"Design:1 Sketch:1@ann Build:3@ann"},
        {revertLocalsJob, L"Sketch", Release, L"Design:1 Sketch:1 Build:1@ann", L"Design:1 Sketch:1 Build:3@ann"},
        {removeLocksJob, L"Sketch", Keep, L"Design:1 Sketch:1 Build:1@ann", L"Design:1 Sketch:1 Build:3@ann"},
        {lockItemsJob, L"Design", Keep, L"Design:1@ann Sketch:1 Build:1@ann", L"Design:1@ann Sketch:2 Build:3@ann"},
    };
    startWork();
    const std::string serverBytes = readFile(server);
    const std::string clientBytes = readFile(ann);
    for (const auto& [job, task, release, onServer, onClient] : cases) {
        writeFile(server, serverBytes);
        writeFile(ann, clientBytes);
        EXPECT_EQ(run(job, ann, {task}, release).result, Success);
        EXPECT_EQ(describe(server), onServer);
        EXPECT_EQ(describe(ann), onClient);
        EXPECT_TRUE(isInStep(ann));
    }
}

TEST_F(ServerJobsTest, RevertsALockWithinAnother)
{
    lock(ann, {L"Design"});
    lock(ann, {L"Sketch"});
    setWork(ann, L"Design", 2);
    setWork(ann, L"Sketch", 3);
    EXPECT_EQ(run(revertLocalsJob, ann, {L"Sketch"}, Release).result, Success);
    EXPECT_EQ(describe(ann), L"Design:2@ann Sketch:1 Build:1");
}

TEST_F(ServerJobsTest, ATaskMovedBetweenTwoLocksSurvivesSendingThemOneByOne)
{
    lock(ann, {L"Design", L"Build"});
    edit(ann, [&](const Plan& plan) {
        const CITask sketch{plan.db->getObject(ids[L"Sketch"])};
        sketch->setWork(4);
        sketch->getParent()->detachChild(sketch.get());
        ASSERT_TRUE(plan.db->getObject(ids[L"Build"])->addChild(sketch.get()));
    });
    EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Build"}, Release).result, Success);
    EXPECT_EQ(describe(server), L"Design:1@ann Build:1 Sketch:4");
    EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Design"}, Release).result, Success);
    EXPECT_EQ(describe(server), L"Design:1 Build:1 Sketch:4");
}

// Another client may have deleted what a locked task refers to, or may be about to delete what another client's locked
// task refers to on the server. Whichever is sent first, the server file and both clients end without a link to
// nothing: a deletion that meets the link on the server is held back with its work and says why, and a link that meets
// the deletion is let go, with the output of the merge naming what let go.
TEST_F(ServerJobsTest, ADeletionOfWhatAnotherLockRefersToIsHeldBackAndALinkToWhatIsDeletedIsLetGo)
{
    const auto taskIn = [&](const Plan& plan, const wchar_t* name) { return CITask{plan.db->getObject(ids[name])}; };
    const auto linksOfBuild = [&](const std::wstring& path) {
        const Plan plan = Plan::open(path);
        EXPECT_TRUE(plan.root->checkReferences(true)) << "in " << path;
        return taskIn(plan, L"Build")->getDependencyCount();
    };
    const std::string serverBytes = readFile(server);
    const std::string annBytes = readFile(ann);
    const std::string bobBytes = readFile(bob);
    for (const bool linkSentFirst : {true, false}) {
        SCOPED_TRACE(linkSentFirst ? "the link sent first" : "the deletion sent first");
        writeFile(server, serverBytes);
        writeFile(ann, annBytes);
        writeFile(bob, bobBytes);
        lock(ann, {L"Design"});
        lock(bob, {L"Build"});
        edit(bob, [&](const Plan& plan) { test::link(taskIn(plan, L"Sketch"), taskIn(plan, L"Build")); });
        edit(ann, [&](const Plan& plan) {
            taskIn(plan, L"Design")->setWork(4);
            ASSERT_TRUE(taskIn(plan, L"Design")->removeTask(taskIn(plan, L"Sketch")));
        });

        const std::wstring& first = linkSentFirst ? bob : ann;
        const std::wstring& second = linkSentFirst ? ann : bob;
        const auto lockOf = [&](const std::wstring& client) { return client == ann ? L"Design" : L"Build"; };
        ASSERT_EQ(run(sendLocalChangesJob, first, {lockOf(first)}, Keep).result, Success);
        const test::JobOutcome merge = run(sendLocalChangesJob, second, {lockOf(second)}, Keep);
        ASSERT_EQ(merge.result, Success) << merge.failures;
        if (linkSentFirst) {
            EXPECT_NE(merge.alerts.find(L"[Task.Design] was not sent: it deletes [Task.Design][Task.Sketch], which "
                                        L"[Task.Build] refers to under the lock of"),
                      std::wstring::npos)
                << merge.alerts;
            EXPECT_EQ(describe(server), L"Design:1@ann Sketch:1 Build:1@bob");
            EXPECT_EQ(linksOfBuild(server), 1U);
            EXPECT_EQ(describe(ann), L"Design:4@ann Build:1@bob"); // the work stays in her file
            EXPECT_EQ(linksOfBuild(bob), 1U);
            linksOfBuild(ann);
            continue;
        }
        EXPECT_NE(merge.alerts.find(L"[Task.Build] referred to [Task.Design][Task.Sketch] (deleted by "),
                  std::wstring::npos)
            << merge.alerts;
        ASSERT_EQ(run(updateFromServerJob, first).result, Success);
        for (const std::wstring& path : {server, ann, bob})
            EXPECT_EQ(linksOfBuild(path), 0U) << "in " << path;
        EXPECT_EQ(describe(server), L"Design:4@ann Build:1@bob");
    }
}

// A held-back item stays on the server as it is there, so what was moved out of another sent item into it would be
// deleted by that item. That is held back too.
// Bob has saved a link to a task that Ann deletes and sends before he sends: his next exchange, an update that changes
// nothing on the server, lets go of the link and says so as a warning that names the task and who deleted it, while a
// link in what he has not locked goes quietly, as the server's version of it does.
TEST_F(ServerJobsTest, ALinkOfOwnWorkThatAnotherPlannersDeletionLetsGoIsAWarning)
{
    const auto taskIn = [&](const Plan& plan, const wchar_t* name) { return CITask{plan.db->getObject(ids[name])}; };
    lock(bob, {L"Build"});
    edit(bob, [&](const Plan& plan) { test::link(taskIn(plan, L"Sketch"), taskIn(plan, L"Build")); });
    lock(ann, {L"Design"});
    // Bob knows of Ann's lock, and so who will have deleted the task.
    ASSERT_EQ(run(updateFromServerJob, bob).result, Success);
    edit(ann, [&](const Plan& plan) { ASSERT_TRUE(taskIn(plan, L"Design")->removeTask(taskIn(plan, L"Sketch"))); });
    ASSERT_EQ(run(sendLocalChangesJob, ann, {L"Design"}, Release).result, Success);

    const test::JobOutcome update = run(updateFromServerJob, bob);
    EXPECT_EQ(update.result, Success) << update.failures;
    const std::wstring user =
        parseLockRecord(CIItem { Plan::open(bob).db->getObject(ids[L"Build"]) } -> getCheckoutInformation()).user;
    EXPECT_NE(update.alerts.find(L"[Task.Build] referred to [Task.Design][Task.Sketch] (deleted by " + user +
                                 L", who held its lock), which the server file no longer holds"),
              std::wstring::npos)
        << update.alerts;
    EXPECT_EQ(
        CITask { Plan::open(bob).db->getObject(ids[L"Build"]) } -> getDependencyCount(), 0U);
    EXPECT_EQ(describe(bob), L"Design:1 Build:1@bob");
    expectWholeFiles({server, ann, bob});
}

TEST_F(ServerJobsTest, WhatMovedIntoAHeldBackItemIsNotDeletedByTheItemItLeft)
{
    ids[L"Project"] = Plan::open(server).project->getUID();
    lock(bob, {L"Project"});
    edit(bob, [&](const Plan& plan) {
        ids[L"Detail"] = plan.subtask(plan.db->getObject(ids[L"Build"]), L"Detail", 1)->getUID();
        ids[L"Review"] = plan.task(L"Review", 1)->getUID();
    });
    ASSERT_EQ(run(sendLocalChangesJob, bob, {L"Project"}, Release).result, Success);
    ASSERT_EQ(run(updateFromServerJob, ann).result, Success);
    lock(ann, {L"Design", L"Build"});
    lock(bob, {L"Review"});
    edit(bob, [&](const Plan& plan) {
        const CITask review{plan.db->getObject(ids[L"Review"])};
        for (const wchar_t* name : {L"Sketch", L"Detail"})
            test::link(CITask{plan.db->getObject(ids[name])}, review);
    });
    ASSERT_EQ(run(sendLocalChangesJob, bob, {L"Review"}, Keep).result, Success);
    edit(ann, [&](const Plan& plan) {
        const CITask design{plan.db->getObject(ids[L"Design"])};
        ASSERT_TRUE(design->removeTask(CITask{plan.db->getObject(ids[L"Sketch"])}));
        const CITask detail{plan.db->getObject(ids[L"Detail"])};
        detail->getParent()->detachChild(detail.get());
        ASSERT_TRUE(design->addChild(detail.get()));
    });

    const test::JobOutcome outcome = run(sendLocalChangesJob, ann, {L"Design", L"Build"}, Release);
    EXPECT_EQ(outcome.result, Success) << outcome.failures;
    for (const wchar_t* text : {L"[Task.Design] was not sent: it deletes [Task.Design][Task.Sketch]",
                                L"[Task.Build] was not sent: it deletes [Task.Build][Task.Detail]"})
        EXPECT_NE(outcome.alerts.find(text), std::wstring::npos) << outcome.alerts;
    EXPECT_EQ(describe(server), L"Design:1@ann Sketch:1 Build:1@ann Detail:1 Review:1@bob");
    EXPECT_EQ(
        CITask { Plan::open(server).db->getObject(ids[L"Review"]) } -> getDependencyCount(), 2U);
    EXPECT_EQ(describe(ann), L"Design:1@ann Detail:1 Build:1@ann Review:1@bob");
    expectWholeFiles({server, ann, bob});
}

// The same for a resource that another client's sent assignment names.
TEST_F(ServerJobsTest, ADeletedResourceThatAnotherLockAssignsStaysOnTheServer)
{
    const DBUID carl = Plan::open(server).resources->findResource(L"Carl")->getUID();
    const DBUID resources = Plan::open(server).resources->getUID();
    lock(bob, {L"Build"});
    edit(bob, [&](const Plan& plan) {
        test::assign(CITask{plan.db->getObject(ids[L"Build"])}, CIResource{plan.db->getObject(carl)});
    });
    ASSERT_EQ(run(sendLocalChangesJob, bob, {L"Build"}, Keep).result, Success);

    ids[L"Resources"] = resources;
    lock(ann, {L"Resources"});
    edit(ann,
         [&](const Plan& plan) { ASSERT_TRUE(plan.resources->removeResource(CIResource{plan.db->getObject(carl)})); });
    const test::JobOutcome outcome = run(sendLocalChangesJob, ann, {L"Resources"}, Release);
    EXPECT_EQ(outcome.result, Success) << outcome.failures;
    EXPECT_NE(outcome.alerts.find(L"which [Task.Build] refers to under the lock of"), std::wstring::npos)
        << outcome.alerts;
    for (const std::wstring& path : {server, ann, bob}) {
        const Plan plan = Plan::open(path);
        EXPECT_TRUE(plan.root->checkReferences(true)) << "in " << path;
        if (path != ann) {
            EXPECT_TRUE(plan.db->getObject(carl)) << "in " << path;
        }
    }
    EXPECT_TRUE(Plan::open(server).db->getObject(resources) &&
                getLockOwner(CIItem{Plan::open(server).db->getObject(resources)}) == getClientId(Plan::open(ann).root));
    EXPECT_TRUE(CITask { Plan::open(server).db->getObject(ids[L"Build"]) } -> hasAssignment());
}

TEST_F(ServerJobsTest, ALockThatChangedHandsIsNeitherOverwrittenNorRemoved)
{
    startWork();
    bobTakesOver(L"Sketch");
    const std::string serverBytes = readFile(server);
    const std::string clientBytes = readFile(ann);
    constexpr wchar_t OnServer[] = L"Design:1 Sketch:1@bob Build:1@ann";

    for (const int answer : {IDNO, 0}) {
        const test::JobOutcome outcome = run(sendLocalChangesJob, ann, {L"Build", L"Sketch"}, Release, {answer});
        EXPECT_EQ(outcome.result, LocksDiffer);
        EXPECT_EQ(outcome.failures, L"Send aborted due to mismatching locks!\n");
        EXPECT_EQ(describe(server), OnServer);
        EXPECT_EQ(readFile(ann), clientBytes);
    }
    EXPECT_EQ(run(updateFromServerJob, ann, {}, Keep, {0}).result, LocksDiffer);

    EXPECT_EQ(run(revertLocalsJob, ann, {L"Sketch"}, Release).result, Success);
    EXPECT_EQ(describe(server), OnServer);
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:1@bob Build:3@ann");

    // Each time from the same start. Ann's file alone would be older than the changes she has made since.
    writeFile(server, serverBytes);
    writeFile(ann, clientBytes);
    EXPECT_EQ(run(removeLocksJob, ann, {L"Sketch"}, Keep, {IDYES}).result, Success);
    EXPECT_EQ(describe(server), OnServer);
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:1@bob Build:3@ann");

    writeFile(server, serverBytes);
    writeFile(ann, clientBytes);
    EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Build"}, Keep, {IDYES}).result, Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:1@bob Build:3@ann");

    // Yes gives up the lock that changed hands and sends the other.
    writeFile(server, serverBytes);
    writeFile(ann, clientBytes);
    const test::JobOutcome outcome = run(sendLocalChangesJob, ann, {L"Build", L"Sketch"}, Release, {IDYES});
    EXPECT_EQ(outcome.result, Success) << outcome.failures;
    EXPECT_EQ(outcome.alerts, L"[Task.Design][Task.Sketch] was not sent: its lock was cleared, and its local changes "
                              L"with it.\n");
    EXPECT_EQ(describe(server), L"Design:1 Sketch:1@bob Build:3");
    EXPECT_EQ(describe(ann), describe(server));
}

TEST_F(ServerJobsTest, NoFailureOrCrashOfASendLosesAnything)
{
    constexpr wchar_t Old[] = L"Design:1 Sketch:1@ann Build:1@ann";
    constexpr wchar_t New[] = L"Design:1 Sketch:2 Build:1@ann";
    startWork();
    const std::string serverBytes = readFile(server);
    const std::string clientBytes = readFile(ann);

    for (const bool isCrash : {false, true}) {
        for (unsigned n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << (isCrash ? "stopped at " : "failed at ") << n);
            ASSERT_TRUE(FileSystem::clearDirectory(share.path()));
            writeFile(server, serverBytes);
            writeFile(ann, clientBytes);
            test::JobOutcome outcome;
            {
                // After a crash nothing happens any more, not even cleaning up.
                const FileFault fault([=, count = 0U](FileOperation, const std::wstring&) mutable {
                    return isCrash ? ++count >= n : ++count == n;
                });
                outcome = run(sendLocalChangesJob, ann, {L"Sketch"}, Release);
                if (!fault.struck()) break;
            }
            if (outcome.result == Success) {
                ASSERT_EQ(describe(server), New);
                ASSERT_EQ(describe(ann), L"Design:1 Sketch:2 Build:3@ann");
                continue;
            }
            ASSERT_NE(outcome.failures, L"");
            ASSERT_EQ(readFile(ann), clientBytes);
            ASSERT_TRUE(readFile(server) == serverBytes || describe(server) == New);

            ASSERT_EQ(run(updateFromServerJob, bob).result, Success);
            const bool hasArrived = describe(server) != Old;
            const ServerJob next = hasArrived ? revertLocalsJob : sendLocalChangesJob;
            ASSERT_EQ(run(next, ann, {L"Sketch"}, Release).result, Success);
            ASSERT_EQ(describe(server), New);
            ASSERT_EQ(describe(ann), L"Design:1 Sketch:2 Build:3@ann");
            // The next job of the client removes whatever the crash left.
            ASSERT_EQ(home.entries(), (std::vector<std::wstring>{L"ann.px", L"bob.px"}));
            ASSERT_EQ(share.entries(), std::vector<std::wstring>{L"plan & co.px"});
            ASSERT_EQ(tempFilesOf(ann), std::vector<std::wstring>{});
            expectWholeFiles({server, ann, bob});
        }
    }
}

// A send killed at any file step, and then what people do with the files after a crash: put a backup back, work on in a
// copy of the client file, move the share and relocate, or put back the server file from before. Whatever reached the
// server file is not lost, and a refusal or a question says what happened and what to do.
TEST_F(ServerJobsTest, WhatPeopleDoAfterACrashOfASendLosesNothingThatWasSent)
{
    const test::TempFolder elsewhere;
    lock(ann, {L"Sketch", L"Build"});
    setWork(ann, L"Sketch", 2);
    const std::string backupBytes = readFile(ann);
    setWork(ann, L"Build", 3);
    const std::string serverBytes = readFile(server);
    const std::string annBytes = readFile(ann);
    const std::string bobBytes = readFile(bob);
    const std::wstring copy = elsewhere / L"ann.px";
    const std::wstring moved = elsewhere / L"plan & co.px";

    /// The file that the planner works on afterwards, and the server file that the team uses.
    struct Files {
        std::wstring client;
        std::wstring server;
    };
    const struct {
        const char* what;
        std::function<Files(const std::string& newestServer)> act;
        const wchar_t* build; ///< Ann's work in Build in the end, and on the server
        const wchar_t* sentBuild;
    } followUps[] = {
        {"the backup put back",
         [&](const std::string&) {
             writeFile(ann, backupBytes);
             return Files{ann, server};
         },
         L"Build:1@ann", L"Build:1@ann"},
        {"the client file copied, and worked on in the copy",
         [&](const std::string&) {
             EXPECT_TRUE(FileSystem::copyFile(ann, copy, false));
             const test::JobOutcome outcome = run(updateFromServerJob, copy);
             EXPECT_EQ(outcome.result, Success) << outcome.failures << outcome.progress;
             setWork(copy, L"Build", 4);
             EXPECT_EQ(run(sendLocalChangesJob, copy, {L"Build"}, Keep).result, Success);
             // The file left in the old place is now behind, and says which file to work on.
             const std::string before = readFile(ann);
             const test::JobOutcome refused = run(updateFromServerJob, ann);
             EXPECT_EQ(refused.result, OutdatedClientFile) << refused.failures;
             EXPECT_NE(refused.progress.find(L"Work on in the newest local file"), std::wstring::npos)
                 << refused.progress;
             EXPECT_NE(refused.progress.find(L"The newest is " + copy), std::wstring::npos) << refused.progress;
             EXPECT_EQ(readFile(ann), before);
             return Files{copy, server};
         },
         L"Build:4@ann", L"Build:4@ann"},
        {"the share moved, and both relocate",
         [&](const std::string&) {
             EXPECT_TRUE(FileSystem::moveFile(server, moved));
             for (const std::wstring& client : {ann, bob}) {
                 const test::JobOutcome missing = run(updateFromServerJob, client);
                 EXPECT_EQ(missing.failures, L"Server file " + server + L" cannot be found!\n");
                 EXPECT_NE(missing.progress.find(L"choose Server > Relocate server file"), std::wstring::npos)
                     << missing.progress;
                 const test::JobOutcome relocated = relocate(moved, client);
                 EXPECT_EQ(relocated.result, Success) << relocated.failures << relocated.progress;
             }
             EXPECT_FALSE(test::exists(server));
             return Files{ann, moved};
         },
         L"Build:3@ann", L"Build:1@ann"},
        {"the server file from before put back",
         [&](const std::string& newestServer) {
             writeFile(server, serverBytes);
             const std::string before = readFile(ann);
             const test::JobOutcome outcome = run(updateFromServerJob, ann, {}, Keep, {IDNO});
             if (outcome.result != Success) {
                 // Nothing is given up unasked: the planner puts the newest server file back, as the text says.
                 EXPECT_EQ(outcome.result, ServerFileBehind) << outcome.failures;
                 EXPECT_EQ(outcome.questions.size(), 1U);
                 EXPECT_NE(outcome.progress.find(L"Put the newest copy of the server file back"), std::wstring::npos)
                     << outcome.progress;
                 EXPECT_EQ(readFile(ann), before);
                 EXPECT_EQ(readFile(server), serverBytes);
                 writeFile(server, newestServer);
             }
             return Files{ann, server};
         },
         L"Build:3@ann", L"Build:1@ann"},
    };

    // The files as a kill at each step leaves them, by name and size; a step that changes neither adds nothing to try.
    // Temporary names hold a fresh id each time.
    const auto leftFiles = [&] {
        const std::wregex freshId(L"[0-9A-F]{32}");
        std::vector<std::wstring> files;
        for (const test::TempFolder* folder : {&share, &home})
            for (const std::wstring& name : folder->entries())
                files.push_back(std::regex_replace(name, freshId, L"#") + L':' +
                                std::to_wstring(readFile(*folder / name).size()));
        return files;
    };
    for (const bool release : {Keep, Release}) {
        std::set<std::vector<std::wstring>> tried;
        for (unsigned n = 1;; ++n) {
            bool struck = false;
            for (const auto& [what, act, build, sentBuild] : followUps) {
                SCOPED_TRACE(testing::Message()
                             << (release ? "releasing" : "keeping") << ", stopped at " << n << ", " << what);
                ASSERT_TRUE(FileSystem::clearDirectory(share.path()));
                ASSERT_TRUE(FileSystem::clearDirectory(elsewhere.path()));
                ASSERT_TRUE(FileSystem::clearDirectory(home.path()));
                writeFile(server, serverBytes);
                writeFile(ann, annBytes);
                writeFile(bob, bobBytes);
                {
                    const FileFault crash(
                        [=, count = 0U](FileOperation, const std::wstring&) mutable { return ++count >= n; });
                    std::ignore = run(sendLocalChangesJob, ann, {L"Sketch"}, release);
                    struck = crash.struck();
                }
                if (!struck) break;
                if (&what == &followUps[0].what && !tried.insert(leftFiles()).second) break;
                const std::string newestServer = readFile(server);

                const Files files = act(newestServer);
                const test::JobOutcome next = run(updateFromServerJob, files.client);
                ASSERT_EQ(next.result, Success) << next.failures << next.progress;
                if (describe(files.client).find(L"Sketch:2@ann") != std::wstring::npos) {
                    EXPECT_EQ(run(sendLocalChangesJob, files.client, {L"Sketch"}, release).result, Success);
                }
                const std::wstring sketch = release ? L"Sketch:2 " : L"Sketch:2@ann ";
                EXPECT_EQ(describe(files.server), L"Design:1 " + sketch + sentBuild);
                EXPECT_EQ(describe(files.client), L"Design:1 " + sketch + build);
                EXPECT_EQ(run(updateFromServerJob, bob).result, Success);
                EXPECT_TRUE(describe(bob).starts_with(L"Design:1 " + sketch)) << toUtf8(describe(bob));
                expectWholeFiles({files.server, files.client, bob});
            }
            if (!struck) break;
        }
    }
}

// A backup from before an earlier exchange, put back in place of the client file after a send was cut short, is newer
// by its time than the file that the send left beside it, but older by what it has sent. It never sends its old work
// over what the cut-short send gave the server; the end of the send takes its place.
TEST_F(ServerJobsTest, ABackupFromBeforeAnEarlierExchangeNeverUndoesACutShortSend)
{
    lock(ann, {L"Sketch"});
    const std::string backupBytes = readFile(ann);
    setWork(ann, L"Sketch", 5);
    ASSERT_EQ(run(sendLocalChangesJob, ann, {L"Sketch"}, Keep).result, Success);
    lock(ann, {L"Build"});
    setWork(ann, L"Sketch", 2);
    setWork(ann, L"Build", 3);
    const std::string serverBytes = readFile(server);
    const std::string annBytes = readFile(ann);
    const struct {
        const char* when;
        FileOperation operation;
        std::wstring path;
    } kills[] = {
        {"before the swap", FileOperation::Move, server},
        {"after the server file was replaced", FileOperation::Move, ann},
    };
    for (const auto& [when, operation, path] : kills) {
        SCOPED_TRACE(when);
        writeFile(server, serverBytes);
        writeFile(ann, annBytes);
        {
            const FileFault crash([&, struck = false](FileOperation done, const std::wstring& on) mutable {
                return struck = struck || (done == operation && on == path);
            });
            ASSERT_NE(run(sendLocalChangesJob, ann, {L"Sketch"}, Keep).result, Success);
        }
        ASSERT_TRUE(test::exists(ann + L".~new"));
        writeFile(ann, backupBytes);
        std::filesystem::last_write_time(ann, std::filesystem::last_write_time(ann + L".~new") + 2s);

        const test::JobOutcome outcome = run(updateFromServerJob, ann);
        EXPECT_EQ(outcome.result, Success) << outcome.failures;
        EXPECT_NE(outcome.progress.find(L"it is a backup put back in its place"), std::wstring::npos)
            << outcome.progress;
        EXPECT_EQ(describe(ann), L"Design:1 Sketch:2@ann Build:3@ann");
        EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Sketch", L"Build"}, Release).result, Success);
        EXPECT_EQ(describe(server), L"Design:1 Sketch:2 Build:3");
        EXPECT_EQ(run(updateFromServerJob, bob).result, Success);
        EXPECT_EQ(describe(bob), L"Design:1 Sketch:2 Build:3");
        expectWholeFiles({server, ann, bob});
    }
}

TEST_F(ServerJobsTest, ClearingMismatchingLocksKeepsTheWorkUnderThoseThatAgree)
{
    startWork();
    const std::string serverBytes = readFile(server);
    const std::string clientBytes = readFile(ann);
    {
        // Killed after the server file was replaced, before the client file was.
        const FileFault crash([&, struck = false](FileOperation operation, const std::wstring& path) mutable {
            return struck = struck || (operation == FileOperation::Move && path == ann);
        });
        ASSERT_NE(run(sendLocalChangesJob, ann, {L"Sketch"}, Release).result, Success);
    }
    ASSERT_EQ(describe(server), L"Design:1 Sketch:2 Build:1@ann");
    ASSERT_EQ(readFile(ann), clientBytes);
    // The next job completes the client file, so that the locks agree again.
    const test::JobOutcome outcome = run(updateFromServerJob, ann);
    EXPECT_EQ(outcome.result, Success);
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:2 Build:3@ann");
    EXPECT_EQ(home.entries(), (std::vector<std::wstring>{L"ann.px", L"bob.px"}));

    // Bob removes one of Ann's locks.
    writeFile(server, serverBytes);
    writeFile(ann, clientBytes);
    ASSERT_EQ(run(removeLocksJob, bob, {L"Sketch"}).result, Success);
    EXPECT_EQ(run(updateFromServerJob, ann, {}, Keep, {IDYES}).result, Success);
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:1 Build:3@ann");
    EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Build"}, Release).result, Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:1 Build:3");
}

// After a send that was cut short between the two files, the planner may open the client file and work on before the
// next exchange. That work is the newest there is, and the new client file that the send left beside it is not.
TEST_F(ServerJobsTest, WorkSavedAfterACutShortSendOutlivesTheFileThatTheSendLeft)
{
    startWork();
    {
        const FileFault crash([&, struck = false](FileOperation operation, const std::wstring& path) mutable {
            return struck = struck || (operation == FileOperation::Move && path == ann);
        });
        ASSERT_NE(run(sendLocalChangesJob, ann, {L"Sketch"}, Keep).result, Success);
    }
    ASSERT_EQ(describe(server), L"Design:1 Sketch:2@ann Build:1@ann");
    setWork(ann, L"Build", 7);
    const test::JobOutcome outcome = run(updateFromServerJob, ann);
    EXPECT_EQ(outcome.result, Success) << outcome.failures;
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:2@ann Build:7@ann");
    EXPECT_EQ(home.entries(), (std::vector<std::wstring>{L"ann.px", L"bob.px"}));
    EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Build"}, Release).result, Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:2@ann Build:7");
}

// The newer work, also of what the send sent, is kept whichever file step of the next exchange fails.
TEST_F(ServerJobsTest, WorkSavedAfterACutShortSendOutlivesAFailureAtEachStepOfTheNextExchange)
{
    startWork();
    ASSERT_NE(runCutShort(sendLocalChangesJob, ann, {L"Sketch"}, Keep).result, Success);
    setWork(ann, L"Sketch", 5);
    const std::string annBytes = readFile(ann);
    const std::string waitingBytes = readFile(ann + L".~new");
    for (unsigned n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "failed at " << n);
        writeFile(ann + L".~new", waitingBytes);
        writeFile(ann, annBytes);
        // Saved a while after the send, as it was.
        std::filesystem::last_write_time(ann, std::filesystem::last_write_time(ann + L".~new") + 2s);
        {
            const FileFault failure(
                [=, count = 0U](FileOperation, const std::wstring&) mutable { return ++count == n; });
            std::ignore = run(updateFromServerJob, ann);
            if (!failure.struck()) break;
        }
        const test::JobOutcome outcome = run(updateFromServerJob, ann);
        ASSERT_EQ(outcome.result, Success) << outcome.failures;
        EXPECT_EQ(describe(ann), L"Design:1 Sketch:5@ann Build:3@ann");
    }
}

TEST_F(ServerJobsTest, YesToTheMismatchQuestionSendsWhatTheLocksThatAgreeCoverAndSavesTheClearing)
{
    const std::string serverBytes = readFile(server);
    const std::string annBytes = readFile(ann);
    const std::string bobBytes = readFile(bob);
    for (const bool release : {Keep, Release}) {
        SCOPED_TRACE(release ? "releasing" : "keeping");
        writeFile(server, serverBytes);
        writeFile(ann, annBytes);
        writeFile(bob, bobBytes);
        lock(ann, {L"Design", L"Build"});
        setWork(ann, L"Sketch", 2);
        setWork(ann, L"Build", 3);
        ASSERT_EQ(run(removeLocksJob, bob, {L"Build"}).result, Success);

        const test::JobOutcome outcome = run(sendLocalChangesJob, ann, {L"Design", L"Build"}, release, {IDYES});
        EXPECT_EQ(outcome.result, Success) << outcome.failures;
        EXPECT_EQ(outcome.questions.size(), 1U);
        EXPECT_NE(outcome.alerts.find(L"[Task.Build] was not sent"), std::wstring::npos) << outcome.alerts;
        EXPECT_EQ(describe(server), release ? L"Design:1 Sketch:2 Build:1" : L"Design:1@ann Sketch:2 Build:1");
        EXPECT_EQ(describe(ann), describe(server));
        const test::JobOutcome next = run(updateFromServerJob, ann);
        EXPECT_EQ(next.result, Success);
        EXPECT_EQ(next.questions, std::vector<std::wstring>{});
        expectWholeFiles({server, ann, bob});
    }
}

TEST_F(ServerJobsTest, OfTwoFilesOfOneNewClientTheOneBehindIsRefusedWhicheverSendsFirst)
{
    const std::wstring carl = home / L"carl.px";
    const std::wstring copy = home / L"carl copy.px";
    const std::string serverBytes = readFile(server);
    for (const bool copySendsFirst : {false, true}) {
        SCOPED_TRACE(copySendsFirst ? "the copy sends first" : "the file sends first");
        writeFile(server, serverBytes);
        FileSystem::deleteFile(copy);
        ASSERT_EQ(connect(carl).result, Success);
        ASSERT_TRUE(FileSystem::copyFile(carl, copy, true));
        const std::wstring& first = copySendsFirst ? copy : carl;
        const std::wstring& second = copySendsFirst ? carl : copy;
        lock(first, {L"Build"});
        // One count behind, as a file that missed the end of that lock would be; but the lock ended well.
        EXPECT_EQ(run(updateFromServerJob, second).result, OutdatedClientFile);
        setWork(first, L"Build", 4);
        ASSERT_EQ(run(sendLocalChangesJob, first, {L"Build"}, Release).result, Success);

        const std::string before = readFile(second);
        const std::string serverBefore = readFile(server);
        for (const ServerJob job : {lockItemsJob, sendLocalChangesJob, updateFromServerJob}) {
            const test::JobOutcome refused = run(job, second, {L"Design"});
            EXPECT_EQ(refused.result, OutdatedClientFile);
            EXPECT_NE(refused.progress.find(L"the file is as it was. Work on in the newest local file"),
                      std::wstring::npos)
                << refused.progress;
            EXPECT_EQ(readFile(second), before);
            EXPECT_EQ(readFile(server), serverBefore);
        }
        EXPECT_EQ(describe(server), L"Design:1 Sketch:1 Build:4");
        EXPECT_EQ(run(updateFromServerJob, first).result, Success);
        expectWholeFiles({server, first, second});
    }
}

// The client file stays where it was when a send is cut short between the two files, but the planner may move it or
// save it under another name before the next exchange.
TEST_F(ServerJobsTest, AClientFileThatMissedTheEndOfACutShortSendIsBroughtUpToDateWhereverItLies)
{
    const test::TempFolder elsewhere;
    startWork();
    const std::string serverBytes = readFile(server);
    const std::string clientBytes = readFile(ann);
    const struct {
        const char* how;
        std::wstring target;
        bool oldStays;
    } cases[] = {
        {"moved to another folder", elsewhere / L"ann.px", false},
        {"renamed", home / L"ann renamed.px", false},
        {"saved under another name", home / L"ann 2.px", true},
        {"the waiting file gone", ann, true},
    };
    for (const auto& [how, target, oldStays] : cases) {
        SCOPED_TRACE(how);
        writeFile(server, serverBytes);
        writeFile(ann, clientBytes);
        ASSERT_NE(runCutShort(sendLocalChangesJob, ann, {L"Sketch"}, Keep).result, Success);
        ASSERT_EQ(describe(server), L"Design:1 Sketch:2@ann Build:1@ann");
        if (target == ann) {
            FileSystem::deleteFile(ann + L".~new");
        } else {
            ASSERT_TRUE(oldStays ? FileSystem::copyFile(ann, target, true) : FileSystem::moveFile(ann, target));
        }
        setWork(target, L"Build", 7);

        const test::JobOutcome outcome = run(sendLocalChangesJob, target, {L"Build"}, Keep);
        EXPECT_EQ(outcome.result, Success) << outcome.failures;
        EXPECT_EQ(describe(server), L"Design:1 Sketch:2@ann Build:7@ann");
        EXPECT_EQ(describe(target), describe(server));
        EXPECT_FALSE(test::exists(ann + L".~new"));
        EXPECT_EQ(share.entries(), std::vector<std::wstring>{L"plan & co.px"});
        if (oldStays && target != ann) {
            EXPECT_EQ(run(updateFromServerJob, ann).result, OutdatedClientFile);
        }
        expectWholeFiles({server, target, bob});
        if (target != ann) {
            ASSERT_TRUE(FileSystem::deleteFile(target));
        }
    }
}

TEST_F(ServerJobsTest, ALockReleasedByACutShortSendIsTakenAgainWhileNobodyHasChangedWhatItCovers)
{
    lock(ann, {L"Sketch"});
    lock(bob, {L"Build"});
    setWork(ann, L"Sketch", 2);
    const std::string serverBytes = readFile(server);
    const std::string annBytes = readFile(ann);
    const std::string bobBytes = readFile(bob);
    const struct {
        const char* meanwhile;
        std::function<void()> act;
        bool isTakenAgain;
    } cases[] = {
        {"nobody", [] {}, true},
        {"Bob sends other work",
         [&] {
             setWork(bob, L"Build", 5);
             ASSERT_EQ(run(sendLocalChangesJob, bob, {L"Build"}, Keep).result, Success);
         },
         true},
        {"Ann updates, and Bob then wants the lock",
         [&] {
             ASSERT_EQ(run(updateFromServerJob, ann).result, Success);
             EXPECT_EQ(run(lockItemsJob, bob, {L"Sketch"}).result, LockedByOther);
             setWork(ann, L"Sketch", 3);
         },
         true},
        {"Bob takes the lock", [&] { lock(bob, {L"Sketch"}); }, false},
        {"Bob changes the task and lets it go",
         [&] {
             lock(bob, {L"Sketch"});
             setWork(bob, L"Sketch", 9);
             ASSERT_EQ(run(sendLocalChangesJob, bob, {L"Sketch"}, Release).result, Success);
         },
         false},
    };
    for (const auto& [meanwhile, act, isTakenAgain] : cases) {
        SCOPED_TRACE(meanwhile);
        writeFile(server, serverBytes);
        writeFile(ann, annBytes);
        writeFile(bob, bobBytes);
        ASSERT_NE(runCutShort(sendLocalChangesJob, ann, {L"Sketch"}, Release).result, Success);
        ASSERT_TRUE(describe(server).starts_with(L"Design:1 Sketch:2 Build:1"));
        // The reopened file still shows the lock, and the planner saves work under it.
        setWork(ann, L"Sketch", 3);
        act();

        const test::JobOutcome outcome = run(sendLocalChangesJob, ann, {L"Sketch"}, Keep);
        if (isTakenAgain) {
            EXPECT_EQ(outcome.result, Success) << outcome.failures;
            EXPECT_EQ(outcome.questions, std::vector<std::wstring>{});
            EXPECT_TRUE(describe(server).starts_with(L"Design:1 Sketch:3@ann Build:")) << describe(server);
        } else {
            // The default answer keeps the work in the file, and says why it was not sent.
            EXPECT_EQ(outcome.result, LocksDiffer);
            EXPECT_EQ(outcome.questions.size(), 1U);
            EXPECT_TRUE(describe(ann).starts_with(L"Design:1 Sketch:3@ann")) << describe(ann);
        }
        expectWholeFiles({server, ann, bob});
    }
}

// A copy made before a send that is cut short is one count behind as the file that missed the end of the send is, but
// it lacks what was sent. While that file is where the send left it, the copy is refused and the file completes.
TEST_F(ServerJobsTest, ACopyMadeBeforeACutShortSendIsRefusedWhileTheFileOfTheSendIsThere)
{
    lock(ann, {L"Sketch"});
    setWork(ann, L"Sketch", 2);
    const std::wstring copy = home / L"ann copy.px";
    ASSERT_TRUE(FileSystem::copyFile(ann, copy, false));
    setWork(ann, L"Sketch", 3);
    ASSERT_NE(runCutShort(sendLocalChangesJob, ann, {L"Sketch"}, Keep).result, Success);
    ASSERT_EQ(describe(server), L"Design:1 Sketch:3@ann Build:1");

    const std::string copyBytes = readFile(copy);
    for (const ServerJob job : {sendLocalChangesJob, updateFromServerJob}) {
        EXPECT_EQ(run(job, copy, {L"Sketch"}).result, OutdatedClientFile);
        EXPECT_EQ(readFile(copy), copyBytes);
        EXPECT_EQ(describe(server), L"Design:1 Sketch:3@ann Build:1");
    }
    EXPECT_EQ(run(updateFromServerJob, ann).result, Success);
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:3@ann Build:1");
    expectWholeFiles({server, ann, copy});
}

// A backup made before a send that was cut short lacks what was sent, however new the file is and wherever it lies. It
// is refused whole, and the file that the send started from completes the send.
TEST_F(ServerJobsTest, ABackupMadeBeforeACutShortSendIsRefusedAndTheSentWorkStays)
{
    lock(ann, {L"Design"});
    ASSERT_EQ(run(sendLocalChangesJob, ann, {L"Design"}, Keep).result, Success);
    const std::wstring backup = home / L"backup.px";
    ASSERT_TRUE(FileSystem::copyFile(ann, backup, false));
    setWork(ann, L"Sketch", 5);
    ASSERT_NE(runCutShort(sendLocalChangesJob, ann, {L"Design"}, Keep).result, Success);
    constexpr wchar_t Sent[] = L"Design:1@ann Sketch:5 Build:1";
    ASSERT_EQ(describe(server), Sent);
    // Opened and saved again, so that it is the newest file of the client.
    edit(backup, [](const Plan&) {});

    const std::string backupBytes = readFile(backup);
    for (const ServerJob job : {sendLocalChangesJob, updateFromServerJob, lockItemsJob}) {
        const test::JobOutcome refused = run(job, backup, {L"Design"}, Keep);
        EXPECT_EQ(refused.result, OutdatedClientFile);
        EXPECT_NE(refused.progress.find(L"The newest is " + ann), std::wstring::npos) << refused.progress;
        EXPECT_EQ(readFile(backup), backupBytes);
        EXPECT_EQ(describe(server), Sent);
        EXPECT_TRUE(test::exists(ann + L".~new"));
    }
    // Put back in place of the file of the send, the backup is not taken for newer work.
    ASSERT_TRUE(FileSystem::copyFile(backup, ann, false));
    const test::JobOutcome completed = run(updateFromServerJob, ann);
    EXPECT_EQ(completed.result, Success) << completed.failures;
    EXPECT_EQ(describe(ann), Sent);
    EXPECT_EQ(run(updateFromServerJob, bob).result, Success);
    EXPECT_EQ(describe(bob), Sent);
    setWork(ann, L"Sketch", 6);
    EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Design"}, Release).result, Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:6 Build:1");
    expectWholeFiles({server, ann, bob, backup});
}

// The record of a cut-short send is part of the server file, so that it goes wherever the server file goes: the next
// exchange after a move and a relocation recovers the send as it does in place, and asks nothing.
// The file that a cut-short job started from, worked on in its place since, is newer than a backup that holds what the
// job sent, or that was made before a job that sent nothing of its own. The backup is refused, and the file completes.
TEST_F(ServerJobsTest, ABackupIsRefusedWhileTheFileOfACutShortJobHasBeenWorkedOnInItsPlace)
{
    const std::wstring backup = home / L"backup.px";
    const std::string serverBytes = readFile(server);
    const std::string annBytes = readFile(ann);
    const struct {
        const char* job;
        std::function<void()> cutShort;
        const wchar_t* workedOn; ///< in the file's place after the job
        const wchar_t* worked;
    } cases[] = {
        {"a lock",
         [&] {
             lock(ann, {L"Sketch"});
             ASSERT_TRUE(FileSystem::copyFile(ann, backup, false));
             setWork(ann, L"Sketch", 2);
             ASSERT_NE(runCutShort(lockItemsJob, ann, {L"Build"}, Keep).result, Success);
         },
         L"Sketch", L"Design:1 Sketch:5@ann Build:1@ann"},
        {"a send of one lock",
         [&] {
             lock(ann, {L"Sketch", L"Build"});
             setWork(ann, L"Sketch", 2);
             ASSERT_TRUE(FileSystem::copyFile(ann, backup, false));
             setWork(ann, L"Build", 3);
             ASSERT_NE(runCutShort(sendLocalChangesJob, ann, {L"Sketch"}, Keep).result, Success);
         },
         L"Build", L"Design:1 Sketch:2@ann Build:5@ann"},
    };
    for (const auto& [job, cutShort, workedOn, worked] : cases) {
        SCOPED_TRACE(job);
        writeFile(server, serverBytes);
        writeFile(ann, annBytes);
        cutShort();
        setWork(ann, workedOn, 5);
        std::filesystem::last_write_time(ann, std::filesystem::last_write_time(ann + L".~new") + 2s);

        const std::string backupBytes = readFile(backup);
        const std::string serverBefore = readFile(server);
        const test::JobOutcome refused = run(updateFromServerJob, backup);
        EXPECT_EQ(refused.result, OutdatedClientFile) << refused.progress;
        EXPECT_NE(refused.progress.find(L"The newest is " + ann), std::wstring::npos) << refused.progress;
        EXPECT_EQ(readFile(backup), backupBytes);
        EXPECT_EQ(readFile(server), serverBefore);

        const test::JobOutcome completed = run(updateFromServerJob, ann);
        EXPECT_EQ(completed.result, Success) << completed.failures;
        EXPECT_EQ(describe(ann), worked);
        expectWholeFiles({server, ann});
        ASSERT_TRUE(FileSystem::deleteFile(backup));
    }
}

TEST_F(ServerJobsTest, ACutShortSendIsRecoveredAfterTheServerFileWasMovedAndRelocated)
{
    const test::TempFolder elsewhere;
    lock(ann, {L"Design"});
    lock(bob, {L"Build"});
    setWork(ann, L"Design", 3);
    const std::string serverBytes = readFile(server);
    const std::string annBytes = readFile(ann);
    const std::string bobBytes = readFile(bob);
    const std::wstring moved = elsewhere / L"plan & co.px";
    const struct {
        const char* next;
        ServerJob job;
        const wchar_t* onServer;
    } cases[] = {
        {"a send", sendLocalChangesJob, L"Design:3@ann Sketch:5 Build:1@bob"},
        {"a lock", lockItemsJob, L"Design:3@ann Sketch:1 Build:1@bob"},
        {"an update", updateFromServerJob, L"Design:3@ann Sketch:1 Build:1@bob"},
    };
    for (const auto& [next, job, onServer] : cases) {
        SCOPED_TRACE(next);
        writeFile(server, serverBytes);
        writeFile(ann, annBytes);
        writeFile(bob, bobBytes);
        FileSystem::deleteFile(moved);
        ASSERT_NE(runCutShort(sendLocalChangesJob, ann, {L"Design"}, Release).result, Success);
        ASSERT_EQ(describe(server), L"Design:3 Sketch:1 Build:1@bob");
        ASSERT_TRUE(FileSystem::moveFile(server, moved));
        setWork(ann, L"Sketch", 5);
        const test::JobOutcome relocated = relocate(moved);
        ASSERT_EQ(relocated.result, Success) << relocated.failures;

        const test::JobOutcome outcome = run(job, ann, {L"Design"}, Keep);
        EXPECT_EQ(outcome.result, Success) << outcome.failures;
        EXPECT_EQ(outcome.questions, std::vector<std::wstring>{});
        EXPECT_EQ(describe(moved), onServer);
        EXPECT_EQ(describe(ann), L"Design:3@ann Sketch:5 Build:1@bob");
        ASSERT_EQ(relocate(moved, bob).result, Success);
        EXPECT_EQ(run(lockItemsJob, bob, {L"Design"}).result, LockedByOther);
        EXPECT_EQ(elsewhere.entries(), std::vector<std::wstring>{L"plan & co.px"});
        expectWholeFiles({moved, ann});
    }
}

// After an exchange that ended well, a backup from before it is no file of a cut-short exchange, and the messages say
// so: one put back in place of the file is brought up to date, one elsewhere is refused and names the newest.
TEST_F(ServerJobsTest, WhatIsSaidOfABackupOfAnExchangeThatEndedWell)
{
    lock(ann, {L"Sketch"});
    setWork(ann, L"Sketch", 2);
    const std::wstring backup = home / L"backup.px";
    ASSERT_TRUE(FileSystem::copyFile(ann, backup, false));
    ASSERT_EQ(run(sendLocalChangesJob, ann, {L"Sketch"}, Keep).result, Success);

    const test::JobOutcome refused = run(updateFromServerJob, backup);
    EXPECT_EQ(refused.result, OutdatedClientFile);
    EXPECT_NE(refused.progress.find(L"The newest is " + ann + L".\n"), std::wstring::npos) << refused.progress;
    EXPECT_EQ(refused.progress.find(L"cut short"), std::wstring::npos) << refused.progress;

    ASSERT_TRUE(FileSystem::copyFile(backup, ann, false));
    const test::JobOutcome completed = run(updateFromServerJob, ann);
    EXPECT_EQ(completed.result, Success) << completed.failures;
    EXPECT_NE(completed.progress.find(L"The local file is older than the last exchange of its client"),
              std::wstring::npos)
        << completed.progress;
    EXPECT_EQ(completed.progress.find(L"cut short"), std::wstring::npos) << completed.progress;
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:2@ann Build:1");
}

// Ann's send is killed once the new client file waits beside hers, before the server file is touched. A copy of her
// file, made then, sends; what the killed send left is not hers any more, and never takes the copy's work back.
TEST_F(ServerJobsTest, WhatACutShortSendLeftNeverUndoesACopyThatHasSentSince)
{
    const test::TempFolder elsewhere;
    startWork();
    {
        bool isWaiting = false;
        const FileFault crash([&, struck = false](FileOperation operation, const std::wstring& path) mutable {
            if (operation == FileOperation::Create && path == ann + L".~new") {
                isWaiting = true;
                return false;
            }
            return struck = struck || (isWaiting && operation == FileOperation::Create);
        });
        ASSERT_NE(run(sendLocalChangesJob, ann, {L"Sketch"}, Keep).result, Success);
    }
    ASSERT_EQ(describe(server), L"Design:1 Sketch:1@ann Build:1@ann");
    ASSERT_TRUE(test::exists(ann + L".~new"));
    const std::wstring copy = elsewhere / L"ann.px";
    ASSERT_TRUE(FileSystem::copyFile(ann, copy, false));
    setWork(copy, L"Build", 4);
    ASSERT_EQ(run(sendLocalChangesJob, copy, {L"Build"}, Keep).result, Success);
    constexpr wchar_t Sent[] = L"Design:1 Sketch:1@ann Build:4@ann";
    ASSERT_EQ(describe(server), Sent);

    setWork(ann, L"Sketch", 5);
    const std::string annBytes = readFile(ann);
    const test::JobOutcome refused = run(sendLocalChangesJob, ann, {L"Sketch", L"Build"}, Keep);
    EXPECT_EQ(refused.result, OutdatedClientFile) << refused.progress;
    EXPECT_EQ(readFile(ann), annBytes);
    EXPECT_EQ(describe(server), Sent);

    // What a planner does then: works on in the newest file, and puts the refused one's work there by hand.
    setWork(copy, L"Sketch", 5);
    EXPECT_EQ(run(sendLocalChangesJob, copy, {L"Sketch", L"Build"}, Release).result, Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:5 Build:4");
    EXPECT_EQ(run(updateFromServerJob, bob).result, Success);
    EXPECT_EQ(describe(bob), L"Design:1 Sketch:5 Build:4");
    expectWholeFiles({server, copy, bob});
}

// An older copy of the server file is put back, from before Bob's first exchange: it knows nothing of Bob, but lacks
// what he sent. He is asked whether to go on with it, told why, and his lock keeps its work.
TEST_F(ServerJobsTest, AServerFileFromBeforeAPlannersFirstExchangeIsKnownToBeBehind)
{
    const std::string older = readFile(server);
    lock(bob, {L"Build"});
    setWork(bob, L"Build", 3);
    ASSERT_EQ(run(sendLocalChangesJob, bob, {L"Build"}, Release).result, Success);
    lock(bob, {L"Sketch"});
    setWork(bob, L"Sketch", 2);
    ASSERT_EQ(run(sendLocalChangesJob, bob, {L"Sketch"}, Keep).result, Success);
    const std::string newer = readFile(server);
    const std::string bobBytes = readFile(bob);

    writeFile(server, older);
    for (const ServerJob job : {updateFromServerJob, sendLocalChangesJob, lockItemsJob}) {
        const test::JobOutcome outcome = run(job, bob, {L"Sketch"}, Keep, {IDNO});
        ASSERT_EQ(outcome.questions.size(), 1U);
        EXPECT_NE(outcome.questions[0].find(L"lacks 4 change(s) that this local file has sent to it"),
                  std::wstring::npos)
            << toUtf8(outcome.questions[0]);
        EXPECT_NE(outcome.questions[0].find(L"from before the first exchange of this local file"), std::wstring::npos)
            << toUtf8(outcome.questions[0]);
        EXPECT_EQ(outcome.result, ServerFileBehind);
        EXPECT_EQ(readFile(bob), bobBytes);
        EXPECT_EQ(readFile(server), older);
    }
    // Yes goes on without what was sent and released, as the question says; the lock keeps its work.
    const test::JobOutcome outcome = run(updateFromServerJob, bob, {}, Keep, {IDYES});
    EXPECT_EQ(outcome.result, Success) << outcome.failures;
    EXPECT_EQ(outcome.questions.size(), 1U);
    EXPECT_EQ(describe(bob), L"Design:1 Sketch:2@bob Build:1");
    EXPECT_EQ(describe(server), L"Design:1 Sketch:1@bob Build:1");
    EXPECT_EQ(run(updateFromServerJob, bob).questions, std::vector<std::wstring>{});
    EXPECT_EQ(run(lockItemsJob, ann, {L"Sketch"}).result, LockedByOther);

    // The newest server file is put back instead: nothing of Bob's is lost.
    writeFile(server, newer);
    writeFile(bob, bobBytes);
    EXPECT_EQ(run(updateFromServerJob, bob).questions, std::vector<std::wstring>{});
    EXPECT_EQ(describe(bob), L"Design:1 Sketch:2@bob Build:3");
    expectWholeFiles({server, bob});
}

// Ann's send is killed when the new server file and its batch are written, before the swap; the server file is then
// moved. Nothing makes a server file again where it was: the exchanges there say where to look, and the relocation of
// either planner takes the cut-short send to where the server file went.
TEST_F(ServerJobsTest, ACutShortSwapFollowsTheServerFileToWhereItWasMoved)
{
    const test::TempFolder elsewhere;
    startWork();
    const std::string serverBytes = readFile(server);
    const std::string annBytes = readFile(ann);
    const std::string bobBytes = readFile(bob);
    const std::wstring moved = elsewhere / L"plan & co.px";
    const struct {
        const char* when;
        FileOperation operation;
        std::wstring path;
    } kills[] = {
        {"before the swap", FileOperation::Move, server},
        {"after the swap, before the batch went", FileOperation::Delete, getSafetyBatchPath(server)},
    };
    for (const auto& [when, operation, path] : kills)
        for (const std::wstring& first : {ann, bob}) {
            SCOPED_TRACE(when + (" and " + toUtf8(FileSystem::getFileTitle(first)) + " relocates first"));
            ASSERT_TRUE(FileSystem::clearDirectory(share.path()));
            ASSERT_TRUE(FileSystem::clearDirectory(elsewhere.path()));
            writeFile(server, serverBytes);
            writeFile(ann, annBytes);
            writeFile(bob, bobBytes);
            FileSystem::deleteFile(ann + L".~new");
            {
                const FileFault crash([&, struck = false](FileOperation done, const std::wstring& on) mutable {
                    return struck = struck || (done == operation && on == path);
                });
                ASSERT_NE(run(sendLocalChangesJob, ann, {L"Sketch"}, Release).result, Success);
            }
            ASSERT_TRUE(test::exists(getSafetyBatchPath(server)));
            ASSERT_TRUE(FileSystem::moveFile(server, moved));

            for (const std::wstring& client : {ann, bob}) {
                const test::JobOutcome outcome = run(updateFromServerJob, client);
                EXPECT_EQ(outcome.result, OpenFailed);
                EXPECT_EQ(outcome.failures, L"Server file " + server + L" cannot be found!\n");
                EXPECT_NE(outcome.progress.find(L"choose Server > Relocate server file"), std::wstring::npos)
                    << outcome.progress;
                EXPECT_FALSE(test::exists(server));
            }
            const std::wstring& second = first == ann ? bob : ann;
            ASSERT_EQ(relocate(moved, first).result, Success);
            EXPECT_EQ(describe(moved), L"Design:1 Sketch:2 Build:1@ann");
            EXPECT_EQ(share.entries(), std::vector<std::wstring>{});
            ASSERT_EQ(relocate(moved, second).result, Success);
            EXPECT_EQ(run(updateFromServerJob, ann).result, Success);
            EXPECT_EQ(run(updateFromServerJob, bob).result, Success);
            EXPECT_EQ(describe(ann), L"Design:1 Sketch:2 Build:3@ann");
            EXPECT_EQ(describe(bob), L"Design:1 Sketch:2 Build:1@ann");
            EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Build"}, Release).result, Success);
            EXPECT_EQ(describe(moved), L"Design:1 Sketch:2 Build:3");
            EXPECT_EQ(elsewhere.entries(), std::vector<std::wstring>{L"plan & co.px"});
            EXPECT_EQ(home.entries(), (std::vector<std::wstring>{L"ann.px", L"bob.px"}));
            expectWholeFiles({moved, ann, bob});
        }
}

// Another exchange overwrote the server file with what it had read before a send of Ann's, or an older copy of the
// server file was put back: Ann, whose send the server file lacks, is asked before her file takes the server's values.
TEST_F(ServerJobsTest, AClientWhoseSendTheServerFileLacksIsAskedBeforeItTakesTheServersValues)
{
    lock(ann, {L"Sketch"});
    const std::string older = readFile(server);
    setWork(ann, L"Sketch", 2);
    ASSERT_EQ(run(sendLocalChangesJob, ann, {L"Sketch"}, Release).result, Success);
    const std::string annBytes = readFile(ann);
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        writeFile(server, older);
        writeFile(ann, annBytes);
        for (const ServerJob job : {updateFromServerJob, sendLocalChangesJob, lockItemsJob}) {
            const test::JobOutcome outcome = run(job, ann, {L"Sketch"}, Keep, {answer});
            ASSERT_EQ(outcome.questions.size(), 1U);
            EXPECT_NE(outcome.questions[0].find(L"lacks 1 change(s) that this local file has sent"), std::wstring::npos)
                << toUtf8(outcome.questions[0]);
            if (answer == IDYES) {
                EXPECT_EQ(outcome.result, Success) << outcome.failures;
                EXPECT_EQ(run(updateFromServerJob, ann).questions, std::vector<std::wstring>{});
                break;
            }
            EXPECT_EQ(outcome.result, ServerFileBehind);
            EXPECT_EQ(readFile(ann), annBytes);
            EXPECT_EQ(readFile(server), older);
        }
    }
}

// A lock job cut short after the server file was replaced, and work saved in the client file after it.
TEST_F(ServerJobsTest, ALockThatOnlyTheServerHoldsForTheClientIsAdoptedWithoutAQuestion)
{
    lock(ann, {L"Sketch"});
    setWork(ann, L"Sketch", 2);
    const std::string serverBytes = readFile(server);
    const std::string annBytes = readFile(ann);
    const struct {
        const wchar_t* locked;
        const wchar_t* sent;
    } cases[] = {
        {L"Build", L"Design:1 Sketch:3@ann Build:1@ann"}, // beside the lock of the file
        {L"Design", L"Design:1@ann Sketch:3 Build:1"},    // above it
    };
    for (const auto& [locked, sent] : cases) {
        SCOPED_TRACE(toUtf8(locked));
        writeFile(server, serverBytes);
        writeFile(ann, annBytes);
        ASSERT_NE(runCutShort(lockItemsJob, ann, {locked}, Keep).result, Success);
        setWork(ann, L"Sketch", 3);

        const test::JobOutcome outcome = run(sendLocalChangesJob, ann, {L"Sketch"}, Keep);
        EXPECT_EQ(outcome.result, Success) << outcome.failures;
        EXPECT_EQ(outcome.questions, std::vector<std::wstring>{});
        EXPECT_EQ(describe(server), sent);
        EXPECT_EQ(describe(ann), sent);
        EXPECT_EQ(run(updateFromServerJob, ann).questions, std::vector<std::wstring>{});
        expectWholeFiles({server, ann, bob});
    }
}

TEST_F(ServerJobsTest, AClientFileThatIsBehindTheSendsOfItsClientIsRefused)
{
    lock(ann, {L"Build"});
    setWork(ann, L"Build", 2);
    const std::wstring copy = home / L"ann copy.px";
    ASSERT_TRUE(FileSystem::copyFile(ann, copy, false));
    setWork(ann, L"Build", 3);
    ASSERT_EQ(run(sendLocalChangesJob, ann, {L"Build"}, Keep).result, Success);

    const std::string serverBytes = readFile(server);
    const std::string copyBytes = readFile(copy);
    for (const ServerJob job : {sendLocalChangesJob, updateFromServerJob, lockItemsJob, removeLocksJob}) {
        const test::JobOutcome outcome = run(job, copy, {L"Build"});
        EXPECT_EQ(outcome.result, OutdatedClientFile);
        EXPECT_TRUE(outcome.failures.starts_with(L"The local file " + copy + L" is older than")) << outcome.failures;
        EXPECT_EQ(readFile(server), serverBytes);
        EXPECT_EQ(readFile(copy), copyBytes);
    }
    EXPECT_EQ(run(updateFromServerJob, ann).result, Success);
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:1 Build:3@ann");

    // A file from before the counts sends as it always did.
    edit(copy, [](const Plan& plan) { plan.root->setClientSends({}); });
    EXPECT_EQ(run(sendLocalChangesJob, copy, {L"Build"}, Keep).result, Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:1 Build:2@ann");
}

TEST_F(ServerJobsTest, AClientRemovesOnlyWhatItsOwnKilledJobLeftOnTheShare)
{
    startWork();
    {
        // Killed when the safety batch was about to take its place.
        const FileFault crash([&, struck = false](FileOperation operation, const std::wstring& path) mutable {
            return struck = struck || (operation == FileOperation::Move && path == getSafetyBatchPath(server));
        });
        ASSERT_NE(run(sendLocalChangesJob, ann, {L"Sketch"}, Release).result, Success);
    }
    // The copy and the batch's temporary file; the job's note is in the server file.
    ASSERT_EQ(share.entries().size(), 3U);
    const std::wstring bobId = uidToHexString(getClientId(Plan::open(bob).root));
    const std::vector<std::wstring> others = {L"~" + bobId + L".tmp", L"~other.tmp", bobId + L".px"};
    for (const std::wstring& name : others)
        writeFile(share / name, "");

    ASSERT_EQ(run(updateFromServerJob, ann).result, Success);
    std::vector<std::wstring> expected = others;
    expected.push_back(L"plan & co.px");
    std::ranges::sort(expected);
    EXPECT_EQ(share.entries(), expected);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:1@ann Build:1@ann");
}

TEST_F(ServerJobsTest, CancelCountsOnlyBeforeTheServerFileIsReplaced)
{
    startWork();
    // While the new copy is written on the share, and when it moves over the server file.
    const std::pair<FileOperation, std::wstring> moments[] = {{FileOperation::Create, share.path()},
                                                              {FileOperation::Move, server}};
    for (const auto& [watched, moment] : moments) {
        UpdateHelper record;
        record.localPath = ann;
        record.ids = {ids[L"Sketch"]};
        const FileFault watch([&](FileOperation operation, const std::wstring& path) {
            if (operation == watched && path.starts_with(moment)) record.cancelled = true;
            return false;
        });
        const bool isTooLate = moment == server;
        EXPECT_EQ(test::runJob(sendLocalChangesJob, record).result, isTooLate ? Success : Cancelled);
        EXPECT_EQ(describe(server).starts_with(L"Design:1 Sketch:2"), isTooLate);
        EXPECT_TRUE(isInStep(ann));
        EXPECT_EQ(share.entries().size(), 1U);
    }
}

TEST_F(ServerJobsTest, AClientFileThatCannotBeReplacedLeavesTheServerFileAlone)
{
    SetFileAttributesW(ann.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(run(lockItemsJob, ann, {L"Build"}).result, FileOperationFailed);
    EXPECT_EQ(describe(server), Untouched);

    const std::string before = readFile(ann);
    EXPECT_EQ(connect(ann, {IDCANCEL}).failures, L"Remove of local file failed!\n");
    EXPECT_EQ(readFile(ann), before);
    EXPECT_EQ(connect(ann, {IDOK}).result, Success);
    EXPECT_NE(readFile(ann), before);
}

TEST_F(ServerJobsTest, TheBatchQuotesNamesAndFinishesALostSwap)
{
    std::string batch;
    std::wstring copy;
    {
        const FileFault fault([&](FileOperation operation, const std::wstring& path) {
            if (operation != FileOperation::Move || path != server) return false;
            batch = readFile(share / L"plan & co_FE56445637789.bat");
            copy = share.entries().front();
            return DeleteFileW(server.c_str()) != FALSE;
        });
        EXPECT_EQ(run(lockItemsJob, ann, {L"Build"}).failures,
                  L"Rename of server file failed\nCopy to server failed!\n");
    }
    EXPECT_EQ(fromUtf8(batch), replaceAll(L"del \"plan & co.px\"\r\nif exist \"plan & co.px\" exit 2\r\n"
                                          L"rename # \"plan & co.px\"\r\nif not exist \"plan & co.px\" exit 3\r\n"
                                          L"if exist # exit 4\r\ndel \"plan & co_FE56445637789.bat\"\r\nexit 1\r\n",
                                          L"#", copy));
    // Where the server file is gone, nothing tells a lost swap from a move: the relocation finds the server file.
    const test::JobOutcome missing = connect(bob);
    EXPECT_EQ(missing.failures, L"Server file " + server + L" cannot be found!\n");
    EXPECT_NE(missing.progress.find(L"relocate to " + share / copy), std::wstring::npos) << missing.progress;
    EXPECT_FALSE(test::exists(server));
    EXPECT_EQ(relocate(share / copy).result, Success);
    EXPECT_EQ(Plan::open(ann).root->getServerFile(), server);
    EXPECT_EQ(connect(bob).result, Success);
    EXPECT_EQ(describe(server), L"Design:1 Sketch:1 Build:1@ann");
    EXPECT_EQ(run(updateFromServerJob, ann).result, Success);
    EXPECT_EQ(describe(ann), L"Design:1 Sketch:1 Build:1@ann");

    // The swap is done and the batch is back: its first line would now destroy the only server file.
    writeFile(getSafetyBatchPath(server), batch);
    EXPECT_EQ(runLeftoverSafetyBatch(server), SafetyBatchResult::Done);
    EXPECT_EQ(share.entries(), std::vector<std::wstring>{L"plan & co.px"});
}

TEST_F(ServerJobsTest, APlantedBatchIsNeverRun)
{
    const std::string before = readFile(server);
    writeFile(share / L"other.px", "other");
    writeFile(getSafetyBatchPath(server),
              toUtf8(L"echo x > \"" + share / L"ran" + L"\"\r\nrename other.px a.px\r\nexit 1"));
    const test::JobOutcome outcome = run(updateFromServerJob, ann);
    EXPECT_EQ(outcome.result, SafetyBatchFailed);
    EXPECT_TRUE(outcome.failures.starts_with(L"Last server access failed - restore failed (code 3,"));
    EXPECT_FALSE(test::exists(share / L"ran"));
    EXPECT_EQ(readFile(server), before);
}

TEST_F(ServerJobsTest, OnlyAnOlderSchemeIsUpdatedAndOnlyAfterTheQuestions)
{
    startWork();
    edit(server, [](const Plan& plan) { plan.db->setVersion(0x105); });
    test::JobOutcome outcome = connect(bob, {IDYES, IDYES});
    EXPECT_EQ(outcome.result, WrongScheme);
    EXPECT_TRUE(outcome.questions.empty());

    edit(server, [](const Plan& plan) { plan.db->setVersion(0x102); });
    const std::string before = readFile(server);
    EXPECT_EQ(run(updateFromServerJob, ann).result, WrongScheme);
    EXPECT_EQ(connect(bob, {IDYES, IDNO}).failures,
              L"Server file scheme (01.02) does not match the expected for this installation (01.04).\n");
    EXPECT_EQ(readFile(server), before);

    outcome = connect(bob, {IDYES, IDYES});
    EXPECT_EQ(outcome.result, Success);
    EXPECT_NE(outcome.questions.at(1).find(L"contains 2 lock entries"), std::wstring::npos);
    EXPECT_EQ(Plan::open(server).db->getVersion(), ProjectDataVersion);
    EXPECT_EQ(describe(server), Untouched);
    EXPECT_TRUE(isInStep(bob));
}

// Without locks nothing of a client file of another scheme is kept, so only a file with locks is refused.
TEST_F(ServerJobsTest, AClientFileOfAnotherSchemeIsRefusedOnlyWithLocks)
{
    edit(ann, [](const Plan& plan) { plan.db->setVersion(0x102); });
    test::JobOutcome outcome = run(updateFromServerJob, ann);
    EXPECT_EQ(outcome.result, Success) << toUtf8(outcome.failures);

    lock(ann, {L"Sketch"});
    edit(ann, [](const Plan& plan) { plan.db->setVersion(0x102); });
    const std::string before = readFile(ann);
    outcome = run(updateFromServerJob, ann);
    EXPECT_EQ(outcome.failures,
              L"Local file scheme (01.02) does not match the expected for this installation (01.04).\n");
    EXPECT_EQ(readFile(ann), before);
}

TEST_F(ServerJobsTest, RelocatesOnlyToTheSameProject)
{
    startWork();
    const std::wstring moved = share / L"moved.px";
    std::filesystem::rename(server, moved);
    EXPECT_EQ(run(updateFromServerJob, ann).result, OpenFailed);

    const std::wstring other = share / L"other.px";
    ASSERT_TRUE(createZintraDb(other));
    EXPECT_EQ(relocate(other).result, DifferentProject);
    edit(other, [](const Plan&) {});
    EXPECT_EQ(relocate(other).result, DifferentProject);

    // Bob's client file holds the same ids as the server file, but it is his.
    const std::string annBefore = readFile(ann);
    const std::string bobBefore = readFile(bob);
    const test::JobOutcome ontoClient = relocate(bob);
    EXPECT_EQ(ontoClient.result, DifferentProject);
    EXPECT_NE(ontoClient.failures.find(L"bob.px is not a server database"), std::wstring::npos);
    EXPECT_EQ(readFile(ann), annBefore);
    EXPECT_EQ(readFile(bob), bobBefore);

    EXPECT_EQ(relocate(moved).result, Success);
    EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Build"}, Release).result, Success);
    EXPECT_EQ(describe(moved), L"Design:1 Sketch:1@ann Build:3");
}

// A relocation writes the client file as the other jobs do: a crash leaves nothing beside it that the next job does not
// remove. The file that a cut-short send left beside it is relocated in its place.
TEST_F(ServerJobsTest, ARelocationCutShortLeavesNothingBehindAndKeepsWhatACutShortSendLeft)
{
    startWork();
    ASSERT_NE(runCutShort(sendLocalChangesJob, ann, {L"Sketch"}, Keep).result, Success);
    const std::wstring moved = share / L"moved.px";
    ASSERT_TRUE(FileSystem::moveFile(server, moved));
    const std::string annBytes = readFile(ann);
    const std::string waitingBytes = readFile(ann + L".~new");
    for (unsigned n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "stopped at " << n);
        writeFile(ann, annBytes);
        writeFile(ann + L".~new", waitingBytes);
        {
            const FileFault crash([=, count = 0U](FileOperation, const std::wstring&) mutable { return ++count >= n; });
            std::ignore = relocate(moved);
            if (!crash.struck()) break;
        }
        const test::JobOutcome outcome = relocate(moved);
        ASSERT_EQ(outcome.result, Success) << outcome.failures;
        ASSERT_EQ(run(updateFromServerJob, ann).result, Success);
        EXPECT_EQ(describe(ann), L"Design:1 Sketch:2@ann Build:3@ann");
        EXPECT_EQ(Plan::open(ann).root->getServerFile(), moved);
        EXPECT_EQ(home.entries(), (std::vector<std::wstring>{L"ann.px", L"bob.px"}));
        EXPECT_EQ(tempFilesOf(ann), std::vector<std::wstring>{});
    }
}

TEST_F(ServerJobsTest, EveryRefusalIsReported)
{
    ids[L"Gone"] = DBUID::create();
    EXPECT_EQ(run(lockItemsJob, ann).result, NoItems);
    EXPECT_EQ(run(removeLocksJob, ann, {L"Gone"}).result, NoSuchItem);
    EXPECT_EQ(run(updateFromServerJob, server).result, NotAServerProject);
    EXPECT_EQ(run([](UpdateHelper&) -> bool { throw std::bad_alloc(); }, ann).result, FileOperationFailed);
    const std::string existing = readFile(server);
    EXPECT_EQ(createServerFile(ann, server), FileOperationFailed);
    EXPECT_EQ(readFile(server), existing);
    const test::JobOutcome unlocked = run(sendLocalChangesJob, ann, {L"Build"});
    EXPECT_EQ(unlocked.failures, L"Send aborted due to mismatching locks!\n");
    EXPECT_NE(unlocked.progress.find(L"does not hold a lock of this local file on [Task.Build]"), std::wstring::npos)
        << unlocked.progress;

    // A damaged server file is named, not the copy that failed to open.
    const std::string serverBytes = readFile(server);
    writeFile(server, "<damaged");
    EXPECT_EQ(run(updateFromServerJob, ann).failures, L"Open of file " + server + L" failed!\n");
    EXPECT_EQ(connect(bob).failures, L"Open of local server file " + server + L" failed!\n");
    writeFile(server, serverBytes);

    // A job waits for the server file while another one holds it, until Cancel is pressed.
    ServerFile busy;
    ASSERT_TRUE(busy.openLockFile(server));
    UpdateHelper record;
    record.localPath = ann;
    record.cancelled = true;
    const test::JobOutcome waited = test::runJob(updateFromServerJob, record);
    EXPECT_EQ(waited.result, FileLocked);
    EXPECT_NE(waited.progress.find(L"The file is open elsewhere"), std::wstring::npos) << waited.progress;
}

// Two planners open the server project at the same moment: the second waits for the first, as a send does.
TEST_F(ServerJobsTest, AnOpenOfTheServerProjectWaitsForAnotherOne)
{
    const std::wstring carl = home / L"carl.px";
    std::optional<ServerFile> busy(std::in_place);
    ASSERT_TRUE(busy->openLockFile(server));
    UpdateHelper record;
    record.localPath = carl;
    record.serverPath = server;
    std::future<test::JobOutcome> opening =
        std::async(std::launch::async, [&] { return test::runJob(openServerProjectJob, record); });
    for (bool isWaiting = false; !isWaiting && opening.wait_for(0s) != std::future_status::ready;) {
        for (const ServerMessage& message : record.takeMessages())
            isWaiting = isWaiting || message.text.starts_with(L"The server file is in use by another exchange");
        std::this_thread::yield();
    }
    busy.reset();
    const test::JobOutcome outcome = opening.get();
    EXPECT_EQ(outcome.result, Success) << outcome.failures;
    EXPECT_EQ(describe(carl), Untouched);
}

// Two planners send at the same moment: the second job waits at the server file's lock until the first has replaced
// the server file, and then sends onto it, so that both sends are there.
TEST_F(ServerJobsTest, TwoSendsAtOnceBothArriveOneAfterTheOther)
{
    lock(ann, {L"Sketch"});
    lock(bob, {L"Build"});
    setWork(ann, L"Sketch", 2);
    setWork(bob, L"Build", 3);
    for (const bool release : {Keep, Release}) {
        SCOPED_TRACE(release ? "releasing" : "keeping");
        std::optional<ServerFile> busy(std::in_place);
        ASSERT_TRUE(busy->openLockFile(server));
        const auto send = [&](const std::wstring& client, const wchar_t* task) {
            return std::async(std::launch::async,
                              [=, this] { return run(sendLocalChangesJob, client, {task}, release); });
        };
        std::future<test::JobOutcome> jobs[] = {send(ann, L"Sketch"), send(bob, L"Build")};
        // Both have their client files and stand at the server file.
        const auto isLocked = [&](const std::wstring& client) { return test::exists(ServerFile::getLockPath(client)); };
        while (!isLocked(ann) || !isLocked(bob))
            std::this_thread::yield();
        busy.reset();
        for (std::future<test::JobOutcome>& job : jobs) {
            const test::JobOutcome outcome = job.get();
            EXPECT_EQ(outcome.result, Success) << outcome.failures;
        }
        EXPECT_EQ(describe(server), release ? L"Design:1 Sketch:2 Build:3" : L"Design:1 Sketch:2@ann Build:3@bob");
        EXPECT_EQ(run(updateFromServerJob, ann).result, Success);
        EXPECT_EQ(run(updateFromServerJob, bob).result, Success);
        EXPECT_EQ(describe(ann), describe(server));
        EXPECT_EQ(describe(bob), describe(server));
    }
}

TEST_F(ServerJobsTest, ABlockFileOnTheServerTakesChangesToo)
{
    const std::wstring blockFile = home / L"block.px";
    {
        const Plan plan{blockFile};
        ids[L"Only"] = plan.task(L"Only", 1)->getUID();
        plan.root->setServerProject(true);
        plan.commit();
        const std::wstring store = plan.db->getStorageFileName();
        ASSERT_TRUE(plan.db->close(true, false) && FileSystem::copyFile(store, server, false));
        FileSystem::deleteFile(store);
    }
    ASSERT_TRUE(checkForBinaryFile(server));
    ASSERT_EQ(connect(ann, {IDYES}).result, Success); // a block file does not store its scheme
    lock(ann, {L"Only"});
    setWork(ann, L"Only", 2);
    EXPECT_EQ(run(sendLocalChangesJob, ann, {L"Only"}, Release).result, Success);
    EXPECT_EQ(describe(server), L"Only:2");
}

TEST_F(ServerJobsTest, AnUnboundCopyHasTheWorkButNoTies)
{
    startWork();
    const std::string serverBytes = readFile(server);
    const std::wstring copy = home / L"copy.px";
    EXPECT_FALSE(createUnboundCopy(ann, server));
    EXPECT_FALSE(createUnboundCopy(ann, ann));
    EXPECT_EQ(readFile(server), serverBytes);
    {
        ServerFile inUse;
        ASSERT_TRUE(inUse.openLockFile(copy));
        EXPECT_FALSE(createUnboundCopy(ann, copy));
    }
    ASSERT_TRUE(createUnboundCopy(ann, copy));
    EXPECT_EQ(describe(copy), L"Design:1 Sketch:2 Build:3");
    const Plan plan = Plan::open(copy);
    EXPECT_EQ(plan.root->getServerFile() + plan.root->getClientGuid(), L"");
    EXPECT_EQ(getServerFileStamp(plan.root), ServerFileStamp{});
}

} // namespace
