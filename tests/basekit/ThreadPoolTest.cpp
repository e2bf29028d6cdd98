/*
 * Runs small packages through ThreadPool and checks how often, in which order and on which worker
 * index they run, and when they are deleted. Job turns two functions into a package, one for the
 * work and one for its destruction, and Signal lets a test hold a worker at a known point. The
 * tests thereby fix the order of events with signals instead of relying on timing alone.
 */
#include "basekit/ThreadPool.h"
#include "basekit/UniqueHandle.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace std::chrono_literals;

struct Job : WorkPackage {
    Job(std::function<void(unsigned)> work, std::function<void()> onDelete)
        : m_work(std::move(work)), m_onDelete(std::move(onDelete))
    {}
    ~Job() override { m_onDelete(); }
    void run(unsigned workerIndex) override { m_work(workerIndex); }

    std::function<void(unsigned)> m_work;
    std::function<void()> m_onDelete;
};

void add(
    ThreadPool& pool, std::function<void(unsigned)> work, std::function<void()> onDelete = [] {})
{
    pool.addPackage(std::make_unique<Job>(std::move(work), std::move(onDelete)));
}

struct Signal {
    void set() const { ::SetEvent(event.get()); }
    void wait() const { ::WaitForSingleObject(event.get(), INFINITE); }

    // A manual-reset event stays set, so a wait that begins after set() returns at once.
    UniqueKernelHandle event{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

TEST(ThreadPool, RunsAndDeletesEveryPackageOnce)
{
    ThreadPool& pool = ThreadPool::getStandardThreadPool();
    std::vector<std::atomic<int>> runs(10'000);
    std::atomic<std::size_t> deleted = 0;
    // A run adds 1 only if its worker index is below the pool's size. A count of exactly 1 thus
    // proves both a single run and a valid index.
    for (std::atomic<int>& count : runs)
        add(
            pool, [&](unsigned worker) { count += worker < pool.size(); }, [&] { ++deleted; });
    pool.waitForFinished();
    EXPECT_FALSE(pool.isWorking());
    EXPECT_EQ(deleted, runs.size());
    EXPECT_TRUE(std::ranges::all_of(runs, [](int count) { return count == 1; }));
    EXPECT_EQ(ThreadPool(-3).size(), pool.size());
}

TEST(ThreadPool, OneWorkerKeepsTheOrderAndSurvivesAnException)
{
    const Signal go;
    std::string order;
    ThreadPool pool(1);
    EXPECT_TRUE(pool.waitForFinished(0ms));
    // Holds the only worker until a and b are queued, then queues c behind them and throws. The
    // exception must neither end the worker nor lose the packages that follow.
    add(pool, [&](unsigned) {
        go.wait();
        add(pool, [&](unsigned) { order += 'c'; });
        throw std::runtime_error("failed");
    });
    for (const char letter : {'a', 'b'})
        add(pool, [&, letter](unsigned) { order += letter; });
    EXPECT_TRUE(pool.isWorking());
    EXPECT_FALSE(pool.waitForFinished(1ms));
    go.set();
    pool.waitForFinished();
    EXPECT_EQ(order, "abc");
}

TEST(ThreadPool, DestructionDropsQueuedPackagesAndWaitsForTheRunningOne)
{
    const Signal started;
    const Signal dropped;
    std::string ran;
    {
        ThreadPool pool(1);
        add(pool, [&](unsigned) {
            started.set();
            // Waits until the destructor has deleted the queued package. A destructor that waited
            // for the running package first would never return.
            dropped.wait();
            ::Sleep(150); // stands for work that outlasts the destructor's first steps
            ran += "running";
        });
        add(
            pool, [&](unsigned) { ran += "queued"; }, [&] { dropped.set(); });
        // Without this wait the first package might still be queued when the pool is destroyed,
        // and would be dropped too.
        started.wait();
    }
    EXPECT_EQ(ran, "running");
}

} // namespace
