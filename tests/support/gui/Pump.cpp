/*
 * Runs the message loop's work on demand, once or until a condition holds.
 */
#include "tests/support/gui/Pump.h"

#include "vu-ta/win/MessageLoop.h"

namespace test {

void pump()
{
    win::pumpMessages();
    win::runIdleHandlers();
    // Idle handlers may post messages of their own.
    win::pumpMessages();
}

bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    constexpr DWORD PollMilliseconds = 5;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (pump(); !condition(); pump()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Wakes early for new messages, and otherwise rechecks conditions that no message
        // announces.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, PollMilliseconds, QS_ALLINPUT);
    }
    return true;
}

} // namespace test
