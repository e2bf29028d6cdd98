// The message loop of the UI thread, with its filters and idle handlers.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace win {

/// Keeps a filter or an idle handler in the loop. It may be reset or destroyed from within any of them.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<void> handler) : m_handler(std::move(handler)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&&) noexcept = default;

    void reset() { m_handler.reset(); }

private:
    std::shared_ptr<void> m_handler;
};

/// Sees each queued message before its window does and returns true to swallow it. The newest filter goes first.
Subscription addMessageFilter(std::function<bool(MSG&)> filter);
/// Runs once whenever the queue has become empty, unless only painting and mouse moves have happened since.
Subscription addIdleHandler(std::function<void()> handler);

/// Hands a message taken from the queue to its window as the loop does, through the filters.
void deliverMessage(MSG& message);

/// Runs until WM_QUIT and returns its exit code.
int runMessageLoop();

enum class Filters { Apply, Bypass };

/// Handles the messages that are waiting. Returns false at WM_QUIT, which it leaves for the main loop.
bool pumpMessages(Filters filters = Filters::Apply);
void runIdleHandlers();

/// Handles messages until `object` is signalled; false when the time ran out. A WM_QUIT does not cut the wait short
/// and is left for the main loop.
[[nodiscard]] bool waitPumping(HANDLE object, std::optional<std::chrono::milliseconds> timeout = {},
                               Filters filters = Filters::Bypass);

} // namespace win
