#include "vu-ta/automation/MacroThread.h"

#include "basekit/DebugMessenger.h"
#include "vu-ta/win/MessageLoop.h"

#include <objbase.h>
#include <oleauto.h>
#include <process.h>

#include <utility>

namespace {

constexpr DWORD WatchPeriodMs = 2;
/// How often the owning thread looks for keys and painting while it serves the work's calls.
constexpr DWORD LookPeriodMs = 10;
/// About a millisecond: longer than the script takes between two calls as a rule, shorter than a user notices.
constexpr int SpinsBeforeWaiting = 20'000;
constexpr UINT RunMessage = WM_APP;
constexpr UINT CallMessage = WM_APP + 1;
constexpr UINT KeysMessage = WM_APP + 2;
constexpr wchar_t WindowClass[] = L"vu-ta macro thread";

/// What the owning thread handles while work runs: painting, timers and what is sent to it, as the work's calls are.
/// Posted messages, among them commands, closing, dropped files and the calls of other programs, and input wait in the
/// queue for the work to end, since they would change the plan under the macro.
constexpr UINT QuietMessages = QS_PAINT | QS_SENDMESSAGE | QS_TIMER | QS_HOTKEY;
constexpr UINT QuietPeek = PM_QS_PAINT | PM_QS_SENDMESSAGE;

bool takeQuietMessage(MSG& message)
{
    return PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | QuietPeek) ||
           PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE);
}

bool isStopKey(const MSG& message)
{
    return message.message == WM_KEYDOWN && (message.wParam == VK_ESCAPE || message.wParam == VK_CANCEL);
}

std::uintptr_t stackTopOfThisThread()
{
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    return high;
}

} // namespace

/// Where stopped work comes back to: the state of `perform` before the work began.
struct MacroThread::Landing {
    void* jump[5]{};
#if defined(__i386__)
    void* exceptionList = nullptr; ///< the chain of handlers lies on the stack that the jump leaves
#endif
    Landing* outer = nullptr;
};

struct MacroThread::Job {
    const std::function<void()>& work;
    UniqueKernelHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<bool> finished = false; ///< as `done`, for looking without a call of the system
    Outcome outcome = Outcome::Finished;
};

namespace {

#if defined(__i386__)
// The handler chain of 32-bit code begins at the first word of the thread's block, which the compiler reaches through
// the segment register and mistakes for an empty array.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
void* exceptionListOfThisThread()
{
    return reinterpret_cast<void*>(__readfsdword(0));
}
void setExceptionListOfThisThread(void* list)
{
    __writefsdword(0, reinterpret_cast<DWORD>(list));
}
#pragma GCC diagnostic pop
#endif

/// Entered in place of the instruction at which the watch found the work, with that as its return address.
[[noreturn]] void landAfterStop(MacroThread::Landing* landing)
{
#if defined(__i386__)
    setExceptionListOfThisThread(landing->exceptionList);
#endif
    __builtin_longjmp(landing->jump, 1);
}

} // namespace

MacroThread::MacroThread()
    : m_callPosted(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_callDone(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_wake(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
    WNDCLASSEXW windowClass{.cbSize = sizeof(WNDCLASSEXW)};
    windowClass.lpfnWndProc = &windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = WindowClass;
    RegisterClassExW(&windowClass); // fails harmlessly once it is registered
    m_callerWindow =
        CreateWindowExW(0, WindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_callerWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    start();
    m_watch = std::thread(&MacroThread::watch, this);
}

MacroThread::~MacroThread()
{
    m_ending = true;
    SetEvent(m_wake.get());
    m_watch.join();
    if (m_thread) end();
    DestroyWindow(m_callerWindow);
}

void MacroThread::end()
{
    PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
    // What the engine still holds of this thread's objects it lets go of through calls that arrive here.
    const HANDLE thread = m_thread.get();
    while (MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, QuietMessages, 0) != WAIT_OBJECT_0)
        for (MSG message; takeQuietMessage(message);)
            DispatchMessageW(&message);
}

struct MacroThread::Start {
    MacroThread* thread;
    HANDLE ready;
};

void MacroThread::start()
{
    const UniqueKernelHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    Start start{this, ready.get()};
    unsigned id = 0;
    m_thread.reset(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, static_cast<unsigned>(StackReserve), &threadMain,
                                                           &start, STACK_SIZE_PARAM_IS_A_RESERVATION, &id)));
    m_threadId = id;
    if (m_thread) WaitForSingleObject(ready.get(), INFINITE);
}

unsigned __stdcall MacroThread::threadMain(void* argument)
{
    const Start started = *static_cast<Start*>(argument);
    MacroThread& thread = *started.thread;
    thread.m_stackTop = stackTopOfThisThread();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    thread.m_window =
        CreateWindowExW(0, WindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(thread.m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&thread));
    SetEvent(started.ready);
    thread.serve();
    return 0;
}

void MacroThread::serve()
{
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DestroyWindow(std::exchange(m_window, nullptr));
    CoUninitialize();
}

LRESULT CALLBACK MacroThread::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CallMessage) {
        try {
            (*reinterpret_cast<const std::function<void()>*>(lParam))();
        } catch (...) {
            BaseKit::trace(BaseKit::eMessageLevel::Error, L"A call of a macro ended in an exception");
        }
        return 0;
    }
    auto* const thread = reinterpret_cast<MacroThread*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == KeysMessage && thread) {
        thread->handOnKeys();
        return 0;
    }
    if (message != RunMessage) return DefWindowProcW(window, message, wParam, lParam);
    thread->perform(*reinterpret_cast<Job*>(lParam));
    return 0;
}

// On the macro thread. `__builtin_setjmp` keeps what the function needs after the jump in memory.
void MacroThread::perform(Job& job)
{
    Landing landing{.outer = m_innermost.load()};
#if defined(__i386__)
    landing.exceptionList = exceptionListOfThisThread();
#endif
    if (__builtin_setjmp(landing.jump) == 0) {
        m_innermost = &landing;
        SetEvent(m_wake.get());
        try {
            job.work();
        } catch (...) {
            BaseKit::trace(BaseKit::eMessageLevel::Error, L"A macro's work ended in an exception");
        }
        job.outcome = m_stopWanted && m_stopReason == Outcome::Stopped ? Outcome::StoppedAtCall : Outcome::Finished;
    } else {
        job.outcome = m_stopReason;
    }
    m_innermost = landing.outer;
    // Work that began before the stopped work and waits below it is stopped as well once it is back in the engine.
    if (!landing.outer) m_stopWanted = false;
    job.finished = true;
    SetEvent(job.done.get());
}

MacroThread::Outcome MacroThread::run(const std::function<void()>& work, bool stoppable)
{
    if (!m_thread || WaitForSingleObject(m_thread.get(), 0) == WAIT_OBJECT_0) start();
    if (!isRunning()) m_stopWanted = false;
    Job job{work};
    if (!job.done || !PostMessageW(m_window, RunMessage, 0, reinterpret_cast<LPARAM>(&job))) return Outcome::Stopped;

    const UINT wakers = stoppable ? QuietMessages | QS_KEY | QS_POSTMESSAGE : QuietMessages;
    const auto takeKeys = [&] {
        // A look at the keys, which also takes those that another program posted, marks all that waits as seen.
        for (MSG key; stoppable && !job.finished && PeekMessageW(&key, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);)
            if (isStopKey(key)) {
                requestStop();
            } else {
                HeldKey& held = m_heldKeys.emplace_back(key);
                GetKeyboardState(held.keyboard.data());
            }
    };
    // Work that paints as it calls makes more to paint all the time, and painting a large window takes a while, so
    // the keys are looked at before each message.
    const auto handleMessages = [&] {
        for (MSG message; takeKeys(), !job.finished && takeQuietMessage(message);) {
            m_ownerServing = false; // what it does may wait for the user, as a message box of a timer does
            DispatchMessageW(&message);
            m_ownerServing = true;
            serveCall();
        }
    };
    const HANDLE waits[] = {job.done.get(), m_thread.get(), m_callPosted.get()};
    const bool wasServing = m_ownerServing.exchange(true);
    // Work that calls the program without a pause is served on and on, so the queue is looked at by the clock too,
    // for what is in it: what has come since the last look may have been seen already by a window that paints.
    ULONGLONG nextLook = 0;
    const auto lookIfDue = [&] {
        if (const ULONGLONG now = GetTickCount64(); now >= nextLook) {
            nextLook = now + LookPeriodMs;
            if (GetQueueStatus(wakers) != 0) handleMessages();
        }
    };
    for (int idle = 0;;) {
        if (serveCall()) {
            idle = 0;
            lookIfDue();
            continue;
        }
        if (job.finished) break;
        if (++idle < SpinsBeforeWaiting) {
            if (idle % 1024 == 0) lookIfDue();
            YieldProcessor();
            continue;
        }
        idle = 0;
        m_ownerBlocked = true;
        if (m_callState == Posted) {
            m_ownerBlocked = false;
            continue;
        }
        const DWORD woken = MsgWaitForMultipleObjectsEx(3, waits, stoppable ? LookPeriodMs * 5 : INFINITE, wakers, 0);
        m_ownerBlocked = false;
        if (woken == WAIT_OBJECT_0) break;
        if (woken == WAIT_OBJECT_0 + 1) {
            // The system has ended the thread: its stack was used up after all. What it held is lost with it.
            BaseKit::trace(BaseKit::eMessageLevel::Error, L"The macro thread has ended");
            m_innermost = nullptr;
            m_thread.reset();
            job.outcome = Outcome::OutOfStack;
            break;
        }
        handleMessages();
    }
    // Seen finished, the job is still read by the macro thread until it has set `done`. Gone before that, its place
    // and its handle would be the next job's, whose event would then be set before that work had even begun.
    if (const HANDLE last[] = {job.done.get(), m_thread.get()}; job.finished && last[1])
        WaitForMultipleObjects(2, last, FALSE, INFINITE);
    m_ownerServing = wasServing;
    if (!isRunning() && !m_heldKeys.empty()) PostMessageW(m_callerWindow, KeysMessage, 0, 0);
    return job.outcome;
}

/// On the owning thread, from its queue, so after what was posted while the work ran. A key reaches the windows as the
/// message loop hands it on, and the modifiers and locks read as they were when it was typed.
void MacroThread::handOnKeys()
{
    std::array<BYTE, 256> now{};
    GetKeyboardState(now.data());
    for (HeldKey& key : std::exchange(m_heldKeys, {})) {
        SetKeyboardState(key.keyboard.data());
        win::deliverMessage(key.message);
    }
    SetKeyboardState(now.data());
}

void MacroThread::callBack(const std::function<void()>& work) const
{
    m_call = &work;
    m_callState = Posted;
    if (m_ownerBlocked) SetEvent(m_callPosted.get());
    for (int spins = 0; spins < SpinsBeforeWaiting && m_callState != Done; ++spins)
        YieldProcessor();
    // While the owning thread is in the loop of `run` it takes the call soon. A call sent to it there would be handled
    // within its next look at the queue, and the next call within that look again, so that it never got to the keys.
    while (m_callState == Posted && m_ownerServing) {
        if (m_ownerBlocked) SetEvent(m_callPosted.get());
        SwitchToThread();
    }
    if (int posted = Posted; m_callState.compare_exchange_strong(posted, NoCall)) {
        // Not taken: the owning thread is in a loop of its own, which handles messages.
        SendMessageW(m_callerWindow, CallMessage, 0, reinterpret_cast<LPARAM>(&work));
        return;
    }
    // Taken. Meanwhile messages sent to this thread's windows, such as its message boxes, are handled.
    while (m_callState != Done) {
        m_callerBlocked = true;
        if (m_callState != Done) {
            const HANDLE done = m_callDone.get();
            if (MsgWaitForMultipleObjectsEx(1, &done, INFINITE, QS_SENDMESSAGE, 0) != WAIT_OBJECT_0) {
                MSG message;
                PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            }
        }
        m_callerBlocked = false;
    }
    m_callState = NoCall;
}

bool MacroThread::serveCall()
{
    if (int posted = Posted; !m_callState.compare_exchange_strong(posted, Taken)) return false;
    try {
        (*m_call)();
    } catch (...) {
        BaseKit::trace(BaseKit::eMessageLevel::Error, L"A call of a macro ended in an exception");
    }
    m_callState = Done;
    if (m_callerBlocked) SetEvent(m_callDone.get());
    return true;
}

void MacroThread::requestStop()
{
    if (!m_stopWanted) {
        m_stopReason = Outcome::Stopped;
        m_stopTime = GetTickCount64();
    }
    m_stopWanted = true;
    SetEvent(m_wake.get());
}

bool MacroThread::isOverdue() const
{
    return m_stopWanted && (m_stopReason == Outcome::OutOfStack || GetTickCount64() - m_stopTime >= GraceMs);
}

void MacroThread::land()
{
    landAfterStop(m_innermost.load());
}

HRESULT MacroThread::refuseIfStopping(EXCEPINFO* exception)
{
    if (!m_stopWanted || !m_innermost.load()) return S_OK;
    if (isOverdue()) land();
    if (exception) {
        *exception = EXCEPINFO{};
        exception->bstrDescription = SysAllocString(L"Stopped by the user.");
        exception->scode = StoppedCall;
    }
    return exception ? DISP_E_EXCEPTION : StoppedCall;
}

void MacroThread::setInterruptibleCode(const void* address)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<const wchar_t*>(address), &module))
        return;
    const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* const headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(module) + dos->e_lfanew);
    m_codeBegin = reinterpret_cast<std::uintptr_t>(module);
    m_codeEnd = m_codeBegin + headers->OptionalHeader.SizeOfImage;
}

bool MacroThread::isInterruptible(std::uintptr_t instruction) const
{
    return instruction >= m_codeBegin && instruction < m_codeEnd;
}

void MacroThread::watch()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    while (!m_ending) {
        WaitForSingleObject(m_wake.get(), isRunning() ? WatchPeriodMs : INFINITE);
        if (!m_ending && isRunning()) interruptIfDue();
    }
}

/// Looks at the suspended thread: where it is and how deep its stack goes. Work in the engine that is due to end is
/// made to call `landAfterStop`, as if the engine had called it there.
void MacroThread::interruptIfDue()
{
    const HANDLE thread = m_thread.get();
    if (!thread || SuspendThread(thread) == static_cast<DWORD>(-1)) return;
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
    // The thread may run on for a moment after SuspendThread returns; once its context has been read it stands still,
    // so only then does the work that runs, and the landing that belongs to it, stay what they are.
    Landing* landing = nullptr;
    if (GetThreadContext(thread, &context) && (landing = m_innermost.load()) != nullptr) {
#if defined(__x86_64__)
        const std::uintptr_t instruction = context.Rip;
        const std::uintptr_t stack = context.Rsp;
#else
        const std::uintptr_t instruction = context.Eip;
        const std::uintptr_t stack = context.Esp;
#endif
        if (m_stackTop - stack > StackBudget && !m_stopWanted) {
            m_stopReason = Outcome::OutOfStack;
            m_stopWanted = true;
        }
        if (isOverdue() && isInterruptible(instruction)) {
            // Below what the engine may keep under its stack pointer, aligned as at the entry of a function.
            std::uintptr_t top = (stack - 256) & ~std::uintptr_t{15};
#if defined(__x86_64__)
            top -= sizeof(void*);
            *reinterpret_cast<std::uintptr_t*>(top) = instruction;
            context.Rsp = top;
            context.Rip = reinterpret_cast<std::uintptr_t>(&landAfterStop);
            context.Rcx = reinterpret_cast<std::uintptr_t>(landing);
#else
            top -= 2 * sizeof(void*);
            reinterpret_cast<std::uintptr_t*>(top)[0] = instruction;
            reinterpret_cast<std::uintptr_t*>(top)[1] = reinterpret_cast<std::uintptr_t>(landing);
            context.Esp = top;
            context.Eip = reinterpret_cast<std::uintptr_t>(&landAfterStop);
#endif
            context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
            SetThreadContext(thread, &context);
        }
    }
    ResumeThread(thread);
}
