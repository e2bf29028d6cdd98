#include "vu-ta/win/MessageLoop.h"

#include "vu-ta/win/Exceptions.h"

#include <algorithm>
#include <ranges>
#include <vector>

namespace win {
namespace {

template <class Signature>
class Handlers {
public:
    using Handler = std::function<Signature>;

    Subscription add(Handler handler)
    {
        std::erase_if(m_handlers, [](const auto& entry) { return entry.expired(); });
        auto shared = std::make_shared<Handler>(std::move(handler));
        m_handlers.push_back(shared);
        return Subscription(std::move(shared));
    }

    /// A copy, since a handler may add and remove handlers.
    std::vector<std::weak_ptr<Handler>> snapshot() const { return m_handlers; }

private:
    std::vector<std::weak_ptr<Handler>> m_handlers;
};

constinit Handlers<bool(MSG&)> messageFilters;
constinit Handlers<void()> idleHandlers;

bool isSwallowed(MSG& message)
{
    const auto filters = messageFilters.snapshot();
    try {
        return std::ranges::any_of(filters | std::views::reverse, [&](const auto& entry) {
            const auto filter = entry.lock();
            return filter && (*filter)(message);
        });
    } catch (...) {
        reportException();
        return true;
    }
}

void deliver(MSG& message, Filters filters)
{
    if (filters == Filters::Apply && isSwallowed(message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

/// Returns the exit code of a WM_QUIT that it took from the queue.
std::optional<int> deliverWaiting(Filters filters)
{
    for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
        deliver(message, filters);
    }
    return std::nullopt;
}

bool mayChangeState(UINT message)
{
    constexpr UINT CaretBlink = 0x0118;
    return message != WM_MOUSEMOVE && message != WM_NCMOUSEMOVE && message != WM_PAINT && message != CaretBlink;
}

DWORD millisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return rest.count() > 0 ? static_cast<DWORD>(rest.count()) : 0;
}

} // namespace

Subscription addMessageFilter(std::function<bool(MSG&)> filter)
{
    return messageFilters.add(std::move(filter));
}

Subscription addIdleHandler(std::function<void()> handler)
{
    return idleHandlers.add(std::move(handler));
}

void deliverMessage(MSG& message)
{
    deliver(message, Filters::Apply);
}

int runMessageLoop()
{
    bool idleDue = true;
    for (MSG message{};;) {
        if (idleDue && !::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            idleDue = false;
            runIdleHandlers();
        }
        if (::GetMessageW(&message, nullptr, 0, 0) <= 0) return static_cast<int>(message.wParam);
        idleDue = idleDue || mayChangeState(message.message);
        deliver(message, Filters::Apply);
    }
}

bool pumpMessages(Filters filters)
{
    const std::optional<int> exitCode = deliverWaiting(filters);
    if (exitCode) ::PostQuitMessage(*exitCode);
    return !exitCode;
}

void runIdleHandlers()
{
    for (const auto& entry : idleHandlers.snapshot()) {
        try {
            if (const auto handler = entry.lock()) (*handler)();
        } catch (...) {
            reportException();
        }
    }
}

bool waitPumping(HANDLE object, std::optional<std::chrono::milliseconds> timeout, Filters filters)
{
    constexpr DWORD MessageArrived = WAIT_OBJECT_0 + 1;
    const auto deadline = std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds());
    std::optional<int> exitCode;
    DWORD outcome = MessageArrived;
    for (DWORD rest = INFINITE; outcome == MessageArrived && rest != 0;) {
        if (timeout) rest = millisecondsUntil(deadline);
        outcome = ::MsgWaitForMultipleObjectsEx(1, &object, rest, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (outcome != MessageArrived) break;
        if (const std::optional<int> code = deliverWaiting(filters)) exitCode = code;
    }
    if (exitCode) ::PostQuitMessage(*exitCode);
    return outcome == WAIT_OBJECT_0;
}

} // namespace win
