// Where every macro runs: on the thread that owns the windows and the plan, on a fiber with a deep stack of its own,
// so that the engine calls the program directly and nothing else runs meanwhile, and a macro that runs away or recurses
// without end can be ended without ending the program.
#pragma once

#include "basekit/UniqueHandle.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

/// While work runs, the thread does nothing else: posted messages, clicks, dropped files and the calls of other
/// programs wait in the queue until it has ended, and where a loop of the work's own takes them, as that of a message
/// box does, they are held and posted again once it has ended. Now and then, at a call of the work into the program
/// (`enterCall`) or, where the work calls nothing, when a watch thread finds it in the interruptible code, the thread
/// looks at the keys and lets the windows paint: under Wine the keyboard is seen only when the thread that owns the
/// windows reads its queue.
///
/// A stop is first offered to the work: its calls into the program fail, and the engine ends the script as after any
/// error, giving back what it held. Work that goes on all the same, or that does not call the program, is left at
/// whatever instruction of the interruptible code it is, `GraceMs` after the stop, or as it comes back there from the
/// system: nothing of that code may be used again, and the caller lets go of the engine without a call
/// (`ComPtr::detach`). Code that is in a call into the program keeps running until it comes back.
class MacroFiber {
public:
    enum class Outcome {
        Finished,
        StoppedAtCall, ///< by `requestStop`, the user's key, and the work has come back by itself
        Stopped,       ///< by `requestStop`, and the work was left where it was
        /// The work went deeper than `ScriptStack`, where the engine is refused memory, and the engine ended it with
        /// that failure, giving back what it held.
        EndedOutOfStack,
        OutOfStack, ///< the work used more stack than a script may all the same, and was left where it was
    };
    /// Whether the engine that did the work is still whole.
    static bool leftWhole(Outcome outcome)
    {
        return outcome == Outcome::Finished || outcome == Outcome::StoppedAtCall || outcome == Outcome::EndedOutOfStack;
    }

    /// The error of a call that the stop refused, by which its report is known.
    static constexpr HRESULT StoppedCall = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0256);
    /// How long the work has to come back by itself once it is told to stop.
    static constexpr DWORD GraceMs = 150;

    /// On the thread that owns the windows, where all its work runs.
    MacroFiber();
    MacroFiber(const MacroFiber&) = delete;
    MacroFiber& operator=(const MacroFiber&) = delete;
    ~MacroFiber();

    /// Runs the work on a fiber of its own and returns once it has ended. Esc or Ctrl+Break stop work that is
    /// `stoppable`; other keys typed meanwhile are taken from the queue, and are handed to the windows once all work
    /// has ended, each with the state of the keyboard in which it was typed. Work started from within running work, as
    /// from a message box that it shows, runs within it.
    Outcome run(const std::function<void()>& work, bool stoppable = false);
    bool isRunning() const { return m_innermost.load() != nullptr; }

    /// From any thread.
    void requestStop();
    bool isStopWanted() const { return m_stopWanted; }
    /// As the work calls the program: looks at the keys if it is time, then fills `exception` and returns the error by
    /// which the call fails when the work is to stop, and S_OK otherwise. Work that has gone on for `GraceMs` after its
    /// stop, or deeper than `StackBudget`, is left here.
    HRESULT enterCall(EXCEPINFO* exception);
    /// After a call that `enterCall` let through.
    void leaveCall();
    /// For long work of the program's own on the fiber, now and then: looks at the keys if it is time, and tells
    /// whether the work is to go on.
    bool goesOn();
    /// The code that may be left at any instruction: that of the module holding this address, the script engine,
    /// which takes no lock of the process and calls nothing while it interprets. Its allocations of memory fail deeper
    /// than `ScriptStack`.
    void setInterruptibleCode(const void* address);

    /// The fiber's stack, committed whole so that going deeper costs no exception for each page. A script that
    /// recurses deeper than `ScriptStack` is refused memory, which makes the engine end it as after any error and free
    /// all its calls; where it goes on all the same, deeper than `StackBudget`, it is left as `OutOfStack`, and the
    /// engine with all that it held. The rest gives the watch, which looks every few milliseconds, time to see it on a
    /// busy machine.
    static constexpr std::size_t StackReserve = sizeof(void*) == 8 ? std::size_t{128} << 20 : std::size_t{64} << 20;
    static constexpr std::size_t ScriptStack = StackReserve / 2;
    static constexpr std::size_t StackBudget = StackReserve / 4 * 3;

    struct Landing;
    /// On the fiber: ends the innermost work where it is, as stopped.
    [[noreturn]] void landInnermost();

private:
    struct Job;
    static void CALLBACK fiberMain(void* job);
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void lookAndGoOn(MacroFiber* fiber);
    static LRESULT CALLBACK holdMessage(int code, WPARAM removed, LPARAM message);
    bool holds(const MSG& message) const;
    void hold(MSG& message);

    void perform(Job& job);
    bool isOverdue() const;
    void look();
    void takeKeys();
    void handOnKeys();
    void watch();
    void interruptIfDue();
    bool isInterruptible(std::uintptr_t instruction) const;
#if defined(__x86_64__)
    std::uintptr_t* findReturnIntoInterruptible(CONTEXT context) const;
#endif

    UniqueKernelHandle m_owner; ///< the thread, for the watch
    HWND m_window = nullptr;    ///< the owning thread's, to which the held keys are posted
    void* m_mainFiber = nullptr;
    void* m_fiber = nullptr; ///< of the outermost work that runs
    std::atomic<std::uintptr_t> m_stackTop{};
    std::atomic<std::uintptr_t> m_stackBottom{};
    bool m_stoppable = false; ///< of the innermost work

    std::atomic<Landing*> m_innermost{nullptr}; ///< of the work that runs now; null between works
    std::atomic<bool> m_stopWanted{false};
    std::atomic<ULONGLONG> m_stopTime{0};   ///< when it was wanted
    std::atomic<bool> m_refusedCall{false}; ///< since the stop was wanted
    std::atomic<Outcome> m_stopReason{Outcome::Stopped};
    std::atomic<std::uintptr_t> m_codeBegin{};
    std::atomic<std::uintptr_t> m_codeEnd{};

    std::atomic<unsigned> m_calls{0}; ///< of the work into the program, which the watch counts
    std::atomic<int> m_callDepth{0};  ///< of the innermost work, in the calls into the program that it is in
    std::atomic<bool> m_lookWanted{false};
    std::atomic<ULONGLONG> m_lastLook{0};
    std::atomic<bool> m_returnLands{false}; ///< the work lands as it returns into the interruptible code
    std::atomic<bool> m_looking{false};     ///< sent by the watch, which keeps where the work was in `m_resume`
    CONTEXT m_resume{};

    struct HeldKey {
        MSG message;
        std::array<BYTE, 256> keyboard;
    };
    std::vector<HeldKey> m_heldKeys; ///< taken from the queue while work ran, for the windows once all has ended
    std::vector<MSG> m_heldPosted;   ///< taken by a loop of the work's own, such as that of its message box
    HWND m_messageParent = nullptr;  ///< of message-only windows, such as those of the system's calls between programs

    UniqueKernelHandle m_wake; ///< wakes the watch: work began, a stop is wanted or the end has come
    std::atomic<bool> m_ending{false};
    std::thread m_watch;
};
