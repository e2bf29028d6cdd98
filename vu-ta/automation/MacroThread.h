// The thread on which the script engine lives and every macro runs, so that the program's windows go on painting while
// a macro runs, and a macro that runs away or recurses without end can be ended without ending the program.
#pragma once

#include "basekit/UniqueHandle.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

/// The work given to `run` lives in the thread's own apartment: what it gets from the caller's apartment it gets
/// marshalled, and its calls into that apartment arrive while the caller waits in `run`.
///
/// A stop is first offered to the work: its calls into the program fail (`refuseIfStopping`), and the engine ends the
/// script as after any error, giving back what it held. Work that goes on all the same, or that does not call the
/// program, is left at whatever instruction of the interruptible code it is, `Grace` after the stop: nothing of that
/// code may be used again, and the caller lets go of the engine without a call (`ComPtr::detach`). Code that is
/// elsewhere, in the system or in a call into the program, keeps running until it comes back.
class MacroThread {
public:
    enum class Outcome {
        Finished,
        StoppedAtCall, ///< by `requestStop`, the user's key, and the work has come back by itself
        Stopped,       ///< by `requestStop`, and the work was left where it was
        OutOfStack,    ///< the work used more stack than a script may, and was left where it was
    };
    /// Whether the engine that did the work is still whole.
    static bool leftWhole(Outcome outcome) { return outcome == Outcome::Finished || outcome == Outcome::StoppedAtCall; }

    /// The error of a call that the stop refused, by which its report is known.
    static constexpr HRESULT StoppedCall = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0256);
    /// How long the work has to come back by itself once it is told to stop.
    static constexpr DWORD GraceMs = 150;

    MacroThread();
    MacroThread(const MacroThread&) = delete;
    MacroThread& operator=(const MacroThread&) = delete;
    ~MacroThread();

    /// Runs the work there and handles the calling thread's messages until it has ended: windows paint, timers and
    /// calls from the work arrive; posted messages, clicks and the calls of other programs wait in the queue until it
    /// has ended. Keys wait as well, except that Esc or Ctrl+Break stop work that is `stoppable`: then the others are
    /// taken from the queue, and are handed to the windows once all work has ended, each with the state of the
    /// keyboard in which it was typed. Work started while other work waits for the user, in a message box, runs within
    /// it.
    Outcome run(const std::function<void()>& work, bool stoppable = false);
    bool isRunning() const { return m_innermost.load() != nullptr; }

    /// From the macro thread: runs the work on the thread that made this object, which does it whenever it handles
    /// messages, as it does while it waits in `run`, and waits for it.
    void callBack(const std::function<void()>& work) const;

    /// From any thread.
    void requestStop();
    bool isStopWanted() const { return m_stopWanted; }
    /// From the macro thread, as it calls the program: fills `exception` and returns the error by which the call fails
    /// when the work is to stop, and S_OK otherwise. Work that has gone on for `GraceMs` after its stop is left here.
    HRESULT refuseIfStopping(EXCEPINFO* exception);
    /// The code that may be left at any instruction: that of the module holding this address, the script engine,
    /// which takes no lock of the process and calls nothing while it interprets.
    void setInterruptibleCode(const void* address);

    /// The thread's stack, and the most of it that work may use; deeper recursion ends it as `OutOfStack`. The rest
    /// gives the watch, which looks every few milliseconds, time to see it on a busy machine.
    static constexpr std::size_t StackReserve = sizeof(void*) == 8 ? std::size_t{128} << 20 : std::size_t{64} << 20;
    static constexpr std::size_t StackBudget = StackReserve / 4 * 3;

    struct Landing;

private:
    struct Job;
    struct Start;
    static unsigned __stdcall threadMain(void* start);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    /// Does the call that the macro thread has handed over, if there is one.
    bool serveCall();
    void start();
    void end();
    void serve();
    void perform(Job& job);
    bool isOverdue() const;
    [[noreturn]] void land();
    void handOnKeys();
    void watch();
    void interruptIfDue();
    bool isInterruptible(std::uintptr_t instruction) const;

    UniqueKernelHandle m_thread;
    DWORD m_threadId = 0;
    HWND m_window = nullptr;                  ///< the macro thread's, to which work is posted
    HWND m_callerWindow = nullptr;            ///< the owning thread\'s, to which the macro thread sends its calls
    std::atomic<std::uintptr_t> m_stackTop{}; ///< the macro thread's stack grows down from here

    std::atomic<Landing*> m_innermost{nullptr}; ///< of the work that runs now; null between works
    std::atomic<bool> m_stopWanted{false};
    std::atomic<ULONGLONG> m_stopTime{0}; ///< when it was wanted
    std::atomic<Outcome> m_stopReason{Outcome::Stopped};
    std::atomic<std::uintptr_t> m_codeBegin{};
    std::atomic<std::uintptr_t> m_codeEnd{};

    // A call of the macro thread goes over without the system while this thread waits in `run` for it, and as a
    // message where it does not come to be taken soon, as in a message box.
    enum CallState { NoCall, Posted, Taken, Done };
    mutable const std::function<void()>* m_call = nullptr;
    mutable std::atomic<int> m_callState{NoCall};
    std::atomic<bool> m_ownerBlocked{false};
    std::atomic<bool> m_ownerServing{false}; ///< in the loop of `run`, not in a message that it handles
    mutable std::atomic<bool> m_callerBlocked{false};
    UniqueKernelHandle m_callPosted;
    UniqueKernelHandle m_callDone;

    struct HeldKey {
        MSG message;
        std::array<BYTE, 256> keyboard;
    };
    std::vector<HeldKey> m_heldKeys; ///< taken from the queue while work ran, for the windows once all has ended

    UniqueKernelHandle m_wake; ///< wakes the watch: work began, a stop is wanted or the end has come
    std::atomic<bool> m_ending{false};
    std::thread m_watch;
};
