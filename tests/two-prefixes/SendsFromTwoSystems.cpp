// The two sides of two programs that send to one server file at the same moment, each in a Wine prefix of its own, as
// two machines on one share would be. They are no suite of their own: the test two-prefixes builds them into a program
// that sends-from-two-prefixes beside this file runs with the share it makes, and judges what they write there.
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "tests/support/Plan.h"
#include "tests/support/SharedPlan.h"
#include "vu-ta/document/server/ServerJobs.h"
#include "vu-ta/document/server/UpdateHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

/// The share's folder as Windows names it, from VUTA_SHARE.
std::wstring sharedFolder()
{
    const char* folder = std::getenv("VUTA_SHARE");
    return folder ? fromUtf8(folder) : std::wstring{};
}

std::wstring in(const std::wstring& name)
{
    return sharedFolder() + L'\\' + name;
}

/// Sketch lies in Design, Build at the top.
CITask findTask(const test::Plan& plan, const std::wstring& name)
{
    return name == L"Sketch" ? plan.project->findTask(L"Design")->findTask(name) : plan.project->findTask(name);
}

double workOf(const std::wstring& path, const std::wstring& name)
{
    return findTask(test::Plan::open(path), name)->getWork();
}

void awaitFile(const std::wstring& path)
{
    while (!test::exists(path))
        std::this_thread::yield();
}

/// The server file, and a client file for each side that holds its lock.
TEST(SendsFromTwoSystems, Setup)
{
    ASSERT_FALSE(sharedFolder().empty()) << "VUTA_SHARE names no share; sends-from-two-prefixes makes one.";
    const test::SharedPlan plan;
    plan.lock(plan.ann, {L"Sketch"});
    plan.lock(plan.bob, {L"Build"});
    const std::wstring server = in(L"plan.px");
    ASSERT_TRUE(FileSystem::copyFile(plan.server, server, true));
    for (const std::wstring& side : {plan.ann, plan.bob}) {
        const std::wstring client = in(FileSystem::getFileName(side));
        ASSERT_TRUE(FileSystem::copyFile(side, client, true));
        UpdateHelper record;
        record.localPath = client;
        record.serverPath = server;
        ASSERT_EQ(test::runJob(relocateJob, record).result, ServerResult::Success);
    }
}

/// VUTA_SIDE is "ann", who works on Sketch, or "bob", who works on Build. In each round the side waits for "go-<n>",
/// sends its task's new work as soon as it comes, and writes "<side>-<n>" with the result code of the send and, once
/// the other side is done too, the work of both tasks on the server.
TEST(SendsFromTwoSystems, Side)
{
    const char* side = std::getenv("VUTA_SIDE");
    ASSERT_FALSE(sharedFolder().empty()) << "VUTA_SHARE names no share; sends-from-two-prefixes makes one.";
    ASSERT_TRUE(side && (side == std::string_view("ann") || side == std::string_view("bob")))
        << "VUTA_SIDE is to be ann or bob.";
    const std::wstring me = fromUtf8(side);
    const std::wstring other = me == L"ann" ? L"bob" : L"ann";
    const std::wstring task = me == L"ann" ? L"Sketch" : L"Build";
    const std::wstring client = in(me + L".px");
    const int rounds = std::atoi(std::getenv("VUTA_ROUNDS") ? std::getenv("VUTA_ROUNDS") : "20");
    for (int round = 1; round <= rounds; ++round) {
        awaitFile(in(formatText(L"go-%d", round)));
        test::SharedPlan::edit(client, [&](const test::Plan& plan) { findTask(plan, task)->setWork(round + 1); });
        UpdateHelper record;
        record.localPath = client;
        record.ids = {findTask(test::Plan::open(client), task)->getUID()};
        const test::JobOutcome outcome = test::runJob(sendLocalChangesJob, record);
        test::writeFile(in(formatText(L"%s-sent-%d", me, round)), "");
        awaitFile(in(formatText(L"%s-sent-%d", other, round)));
        const std::wstring line =
            formatText(L"%d %g %g\n%s", static_cast<int>(outcome.result), workOf(in(L"plan.px"), L"Sketch"),
                       workOf(in(L"plan.px"), L"Build"), outcome.failures + outcome.progress);
        test::writeFile(in(formatText(L"%s-%d", me, round)), toUtf8(line));
    }
}

} // namespace
