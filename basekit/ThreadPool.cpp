/*
 * Hands packages to worker threads through a queue that the pool and its workers share, so that
 * the queue outlives whichever of them leaves first. A package goes from add to waitForPackage, is
 * run and deleted by runPackage, and is then counted off by finish; the count drives the event on
 * which the waiting functions rely. One lock guards the packages, the count and the stop flag.
 * Stopping drops what is queued, lets running packages end, and tells idle workers to leave
 * without waiting for them.
 */
#include "basekit/ThreadPool.h"

#include "basekit/CritSect.h"
#include "basekit/DebugMessenger.h"
#include "basekit/UniqueHandle.h"

#include <process.h>

#include <algorithm>
#include <deque>
#include <system_error>
#include <vector>

namespace {

unsigned processorCount()
{
    SYSTEM_INFO system;
    ::GetSystemInfo(&system);
    return system.dwNumberOfProcessors;
}

// Workers leave on their own, perhaps after their pool is gone, so their code must stay loaded.
void pinThisLibrary()
{
    // Any address within this module will do for finding it; pinning keeps it loaded until the
    // process ends.
    static const wchar_t anchor = 0;
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, &anchor, &module);
}

void runPackage(std::unique_ptr<WorkPackage> package, unsigned workerIndex)
{
    const auto trace = [](const char* reason) {
        BaseKit::DebugMessenger::getInstance().writeMessage(BaseKit::eMessageLevel::Error, L"Work package failed: %s",
                                                            fromAnsi(reason));
    };
    try {
        package->run(workerIndex);
    } catch (const std::exception& failure) {
        trace(failure.what());
    } catch (...) {
        trace("unknown exception");
    }
}

} // namespace

class ThreadPool::Queue : public std::enable_shared_from_this<Queue> {
public:
    explicit Queue(unsigned workerCount) : m_workerCount(workerCount)
    {
        if (!m_finished) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
    }

    unsigned workerCount() const { return m_workerCount; }
    HANDLE finishedEvent() const { return m_finished.get(); }

    void add(std::unique_ptr<WorkPackage> package)
    {
        const std::scoped_lock lock(m_sync);
        if (m_isStopping) return;
        // Before the package is queued and counted: if no thread can be started, the throw leaves
        // the queue as it was.
        if (m_workers.empty()) startWorkers();
        m_packages.push_back(std::move(package));
        if (m_unfinishedCount++ == 0) ::ResetEvent(finishedEvent());
        ::WakeConditionVariable(&m_hasWork);
    }

    bool isWorking()
    {
        const std::scoped_lock lock(m_sync);
        return m_unfinishedCount > 0;
    }

    void stop()
    {
        // The test for emptiness comes first, since isProcessEnding looks at the first worker.
        if (m_workers.empty() || isProcessEnding()) return;
        std::deque<std::unique_ptr<WorkPackage>> dropped;
        {
            const std::scoped_lock lock(m_sync);
            m_isStopping = true;
            dropped.swap(m_packages);
            // With 3 packages queued and 1 running, the count falls from 4 to 1, and the last
            // worker sets the event. finish enters the lock a second time, so it has to be a
            // recursive one.
            finish(dropped.size());
            ::WakeAllConditionVariable(&m_hasWork);
        }
        // Outside the lock, since the destructors of packages are foreign code that may take long
        // or call the pool.
        dropped.clear();
        ::WaitForSingleObject(finishedEvent(), INFINITE);
    }

private:
    struct PoolThread {
        std::shared_ptr<Queue> queue;
        unsigned index;
    };

    // Makes do with the threads that the system grants, if there is at least one.
    void startWorkers()
    {
        pinThisLibrary();
        // With the room reserved, emplace_back cannot throw and lose the handle of a running
        // thread.
        m_workers.reserve(m_workerCount);
        for (unsigned index = 0; index < m_workerCount; ++index) {
            auto worker = std::make_unique<PoolThread>(shared_from_this(), index);
            const std::uintptr_t thread = ::_beginthreadex(nullptr, 0, &threadMain, worker.get(), 0, nullptr);
            if (!thread) break;
            static_cast<void>(worker.release()); // the thread owns it now
            m_workers.emplace_back(reinterpret_cast<HANDLE>(thread));
        }
        if (m_workers.empty()) throw std::system_error(errno, std::generic_category());
    }

    static unsigned __stdcall threadMain(void* argument)
    {
        const std::unique_ptr<PoolThread> worker(static_cast<PoolThread*>(argument));
        while (std::unique_ptr<WorkPackage> package = worker->queue->waitForPackage()) {
            // The package is gone before finish counts it, so whoever sees the event also sees the
            // effects of its destructor.
            runPackage(std::move(package), worker->index);
            worker->queue->finish(1);
        }
        return 0;
    }

    // Null when the pool stops.
    std::unique_ptr<WorkPackage> waitForPackage()
    {
        const std::scoped_lock lock(m_sync);
        while (m_packages.empty() && !m_isStopping)
            m_sync.waitFor(m_hasWork);
        if (m_isStopping) return nullptr;
        std::unique_ptr<WorkPackage> package = std::move(m_packages.front());
        m_packages.pop_front();
        return package;
    }

    void finish(std::size_t packageCount)
    {
        const std::scoped_lock lock(m_sync);
        m_unfinishedCount -= packageCount;
        if (m_unfinishedCount == 0) ::SetEvent(finishedEvent());
    }

    // Before stop, only the end of the process ends a worker. It may have died holding the lock or a package.
    bool isProcessEnding() const { return ::WaitForSingleObject(m_workers.front().get(), 0) == WAIT_OBJECT_0; }

    const unsigned m_workerCount;
    // Manual reset, so one signal releases all waiters; signalled at first, since a new pool has
    // nothing to do.
    const UniqueKernelHandle m_finished{::CreateEventW(nullptr, TRUE, TRUE, nullptr)};
    CritSect m_sync;
    CONDITION_VARIABLE m_hasWork = CONDITION_VARIABLE_INIT;
    std::deque<std::unique_ptr<WorkPackage>> m_packages;
    std::vector<UniqueKernelHandle> m_workers;
    std::size_t m_unfinishedCount = 0; // queued or running
    bool m_isStopping = false;
};

ThreadPool::ThreadPool(int workerCount)
    : m_queue(std::make_shared<Queue>(workerCount < 1 ? processorCount() : static_cast<unsigned>(workerCount)))
{}

ThreadPool::~ThreadPool()
{
    m_queue->stop();
}

ThreadPool& ThreadPool::getStandardThreadPool()
{
    static ThreadPool standardPool;
    return standardPool;
}

void ThreadPool::addPackage(std::unique_ptr<WorkPackage> package)
{
    // A null package in the queue would look like the sign to stop and end a worker.
    if (package) m_queue->add(std::move(package));
}

void ThreadPool::waitForFinished() const
{
    ::WaitForSingleObject(getFinishedEvent(), INFINITE);
}

bool ThreadPool::waitForFinished(std::chrono::milliseconds limit) const
{
    // INFINITE itself is kept out, so a huge limit stays a limit; a negative one only polls.
    const auto milliseconds = static_cast<DWORD>(std::clamp<std::int64_t>(limit.count(), 0, INFINITE - 1));
    return ::WaitForSingleObject(getFinishedEvent(), milliseconds) == WAIT_OBJECT_0;
}

bool ThreadPool::isWorking() const
{
    return m_queue->isWorking();
}

HANDLE ThreadPool::getFinishedEvent() const
{
    return m_queue->finishedEvent();
}

unsigned ThreadPool::size() const
{
    return m_queue->workerCount();
}
