// What a test program says when it crashes: where, and what the test that ran had done.
#pragma once

#include <functional>

namespace test {

/// Makes an unhandled exception on any thread end the program with a failure, after it has printed the exception,
/// the test that ran, every note that is alive and the stack of the thread that crashed. With VUTA_BACKTRACE set, the
/// exception goes on to Wine's debugger, which shows every thread and its variables.
void reportCrashes();

/// While it lives, a crash prints what `write` writes to standard error. It runs on the thread that crashed, while the
/// others go on, so it must neither wait for a lock that a thread may hold for long nor need much of the heap.
class CrashNote {
public:
    explicit CrashNote(std::function<void()> write);
    ~CrashNote();
    CrashNote(const CrashNote&) = delete;
    CrashNote& operator=(const CrashNote&) = delete;

    void write() const { m_write(); }
    /// The note made before this one, which lives longer.
    const CrashNote* previous() const { return m_previous; }

private:
    std::function<void()> m_write;
    CrashNote* m_previous;
};

} // namespace test
