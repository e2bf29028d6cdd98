// Runs work packages, first in first out, on a fixed number of worker threads.
#pragma once

#include "basekit/Export.h"

#include <windows.h>

#include <chrono>
#include <memory>

class WorkPackage {
public:
    virtual ~WorkPackage() = default;
    // Leaves its results in memory that others own, since the package is deleted right afterwards.
    // An exception that escapes is traced and dropped.
    virtual void run(unsigned workerIndex) = 0;
};

// The workers start with the first package, so a pool may be a static of a library.
class BASEKIT_API ThreadPool {
public:
    // A count below 1 means one worker for each processor.
    explicit ThreadPool(int workerCount = 0);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    // Deletes the queued packages unrun and waits for the running ones. It does not wait for an idle worker or at
    // process exit, so it cannot deadlock on the loader lock as long as a library is unloaded with its pool idle.
    ~ThreadPool();

    static ThreadPool& getStandardThreadPool();

    // May be called from any thread, also by a running package.
    void addPackage(std::unique_ptr<WorkPackage> package);

    // Until every package has run and been deleted. A package must not wait for its own pool.
    void waitForFinished() const;
    [[nodiscard]] bool waitForFinished(std::chrono::milliseconds limit) const;
    bool isWorking() const;
    // Signalled while the pool is not working; for a wait that pumps messages.
    HANDLE getFinishedEvent() const;

    unsigned size() const;

private:
    class Queue;
    std::shared_ptr<Queue> m_queue; // shared with the workers, which may outlive the pool by a moment
};
