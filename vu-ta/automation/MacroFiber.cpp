#include "vu-ta/automation/MacroFiber.h"

#include "basekit/DebugMessenger.h"
#include "vu-ta/win/MessageLoop.h"

#include <oleauto.h>

#include <cstring>
#include <utility>

namespace {

constexpr DWORD WatchPeriodMs = 2;
/// How often the keys are looked at and the windows may paint while work runs.
constexpr DWORD LookPeriodMs = 10;
constexpr UINT KeysMessage = WM_APP + 2;
constexpr wchar_t WindowClass[] = L"vu-ta macro keys";

/// The one whose work runs on this thread.
thread_local MacroFiber* runningHere = nullptr;

bool isStopKey(const MSG& message)
{
    return message.message == WM_KEYDOWN && (message.wParam == VK_ESCAPE || message.wParam == VK_CANCEL);
}

std::uintptr_t stackTopOfThisFiber(std::uintptr_t& bottom)
{
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    bottom = low;
    return high;
}

using ContinueFunction = LONG(NTAPI*)(CONTEXT* context, BOOLEAN alert);

/// Goes on with the thread as the context has it, registers and all.
ContinueFunction continueWith()
{
    static const auto function = reinterpret_cast<ContinueFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtContinue")));
    return function;
}

// The engine's allocations fail on the running fiber's stack below `refusingBelow`, which is 0 while no work runs, and
// `refusedDeep` tells that one did.
std::atomic<std::uintptr_t> refusingBelow{0};
std::atomic<std::uintptr_t> refusingDownTo{0};
std::atomic<bool> refusedDeep{false};

bool isTooDeep()
{
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (here >= refusingBelow.load(std::memory_order_relaxed) || here < refusingDownTo.load(std::memory_order_relaxed))
        return false;
    refusedDeep.store(true, std::memory_order_relaxed);
    return true;
}

/// The allocators that the engine imports, in its place. What they refuse the engine reports as a failure of the
/// statement, which ends the script unless it resumes on errors, and then the calls return one after another.
struct Redirect {
    const char* name;
    void* replacement;
    void* original = nullptr;
};

enum RedirectIndex : std::size_t { Malloc, Calloc, Realloc, HeapAllocation, HeapReallocation, RedirectCount };

Redirect redirects[RedirectCount]{};

template <class Function>
Function original(RedirectIndex index)
{
    return reinterpret_cast<Function>(redirects[index].original);
}

void* __cdecl refusingMalloc(std::size_t size)
{
    return isTooDeep() ? nullptr : original<void*(__cdecl*)(std::size_t)>(Malloc)(size);
}

void* __cdecl refusingCalloc(std::size_t count, std::size_t size)
{
    return isTooDeep() ? nullptr : original<void*(__cdecl*)(std::size_t, std::size_t)>(Calloc)(count, size);
}

/// What frees is let through.
void* __cdecl refusingRealloc(void* block, std::size_t size)
{
    return size != 0 && isTooDeep() ? nullptr : original<void*(__cdecl*)(void*, std::size_t)>(Realloc)(block, size);
}

LPVOID WINAPI refusingHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size)
{
    if ((flags & HEAP_GENERATE_EXCEPTIONS) == 0 && isTooDeep()) return nullptr;
    return original<LPVOID(WINAPI*)(HANDLE, DWORD, SIZE_T)>(HeapAllocation)(heap, flags, size);
}

LPVOID WINAPI refusingHeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size)
{
    if ((flags & HEAP_GENERATE_EXCEPTIONS) == 0 && isTooDeep()) return nullptr;
    return original<LPVOID(WINAPI*)(HANDLE, DWORD, LPVOID, SIZE_T)>(HeapReallocation)(heap, flags, block, size);
}

template <class Function>
void* addressOf(Function function)
{
    return reinterpret_cast<void*>(function);
}

/// Points the module's imports of the allocators at those that refuse deep down, once for each time it is loaded.
void refuseDeepAllocationsIn(HMODULE module)
{
    if (!redirects[Malloc].name) {
        redirects[Malloc] = {"malloc", addressOf(&refusingMalloc)};
        redirects[Calloc] = {"calloc", addressOf(&refusingCalloc)};
        redirects[Realloc] = {"realloc", addressOf(&refusingRealloc)};
        redirects[HeapAllocation] = {"HeapAlloc", addressOf(&refusingHeapAlloc)};
        redirects[HeapReallocation] = {"HeapReAlloc", addressOf(&refusingHeapReAlloc)};
    }
    auto* const base = reinterpret_cast<BYTE*>(module);
    const auto& headers =
        *reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        if (library->OriginalFirstThunk == 0) continue; // the names are not kept
        const auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
            const char* const imported = reinterpret_cast<const char*>(
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData)->Name);
            for (Redirect& redirect : redirects) {
                if (std::strcmp(imported, redirect.name) != 0) continue;
                auto* const current = reinterpret_cast<void*>(slot->u1.Function);
                // Another allocator of the same name is left alone: the refusing one can call only one.
                if (current == redirect.replacement || (redirect.original && current != redirect.original)) break;
                DWORD protection = 0;
                if (VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection)) {
                    redirect.original = current;
                    slot->u1.Function = reinterpret_cast<std::uintptr_t>(redirect.replacement);
                    VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
                }
                break;
            }
        }
    }
}

} // namespace

/// Where stopped work comes back to: the state of `perform` before the work began.
struct MacroFiber::Landing {
    void* jump[5]{};
#if defined(__i386__)
    void* exceptionList = nullptr; ///< the chain of handlers lies on the stack that the jump leaves
#endif
    Landing* outer = nullptr;
};

struct MacroFiber::Job {
    MacroFiber& fiber;
    const std::function<void()>& work;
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
[[noreturn]] void landAfterStop(MacroFiber::Landing* landing)
{
#if defined(__i386__)
    setExceptionListOfThisThread(landing->exceptionList);
#endif
    __builtin_longjmp(landing->jump, 1);
}

} // namespace

#if defined(__x86_64__)
extern "C" {
[[noreturn]] void vutaLandMacroOnReturn();
[[noreturn]] void vutaLandMacro()
{
    runningHere->landInnermost();
}
}

// Entered by a return, with the stack as it is after a call's, so it is aligned as at the entry of a function first.
asm(".globl vutaLandMacroOnReturn\n"
    "vutaLandMacroOnReturn:\n"
    "    sub $8, %rsp\n"
    "    jmp vutaLandMacro\n");
#endif

MacroFiber::MacroFiber() : m_wake(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
    HANDLE owner = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &owner, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    m_owner.reset(owner);
    WNDCLASSEXW windowClass{.cbSize = sizeof(WNDCLASSEXW)};
    windowClass.lpfnWndProc = &windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = WindowClass;
    RegisterClassExW(&windowClass); // fails harmlessly once it is registered
    m_window =
        CreateWindowExW(0, WindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_messageParent = GetAncestor(m_window, GA_PARENT);
    m_watch = std::thread(&MacroFiber::watch, this);
}

MacroFiber::~MacroFiber()
{
    m_ending = true;
    SetEvent(m_wake.get());
    m_watch.join();
    DestroyWindow(m_window);
}

LRESULT CALLBACK MacroFiber::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* const fiber = reinterpret_cast<MacroFiber*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != KeysMessage || !fiber) return DefWindowProcW(window, message, wParam, lParam);
    fiber->handOnKeys();
    return 0;
}

MacroFiber::Outcome MacroFiber::run(const std::function<void()>& work, bool stoppable)
{
    Job job{*this, work};
    if (isRunning()) {
        // Within running work, on its fiber.
        const bool wasStoppable = std::exchange(m_stoppable, stoppable);
        perform(job);
        m_stoppable = wasStoppable;
        return job.outcome;
    }
    m_stopWanted = false;
    m_refusedCall = false;
    m_mainFiber = IsThreadAFiber() ? GetCurrentFiber() : ConvertThreadToFiber(nullptr);
    m_fiber =
        m_mainFiber ? CreateFiberEx(StackReserve, StackReserve, FIBER_FLAG_FLOAT_SWITCH, &fiberMain, &job) : nullptr;
    if (!m_fiber) {
        BaseKit::trace(BaseKit::eMessageLevel::Error, L"No fiber for a macro: %u", GetLastError());
        return Outcome::Stopped;
    }
    m_stoppable = stoppable;
    m_returnLands = false;
    m_lastLook = GetTickCount64();
    MacroFiber* const outer = std::exchange(runningHere, this);
    const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &holdMessage, nullptr, GetCurrentThreadId());
    SwitchToFiber(m_fiber);
    refusingBelow = 0;
    if (hook) UnhookWindowsHookEx(hook);
    runningHere = outer;
    // Its stack goes with it, and all that stopped work left there.
    DeleteFiber(std::exchange(m_fiber, nullptr));
    m_stopWanted = false;
    m_refusedCall = false;
    for (const MSG& message : std::exchange(m_heldPosted, {}))
        if (message.hwnd)
            PostMessageW(message.hwnd, message.message, message.wParam, message.lParam);
        else
            PostThreadMessageW(GetCurrentThreadId(), message.message, message.wParam, message.lParam);
    if (!m_heldKeys.empty()) PostMessageW(m_window, KeysMessage, 0, 0);
    return job.outcome;
}

void CALLBACK MacroFiber::fiberMain(void* argument)
{
    Job& job = *static_cast<Job*>(argument);
    MacroFiber& fiber = job.fiber;
    std::uintptr_t bottom = 0;
    fiber.m_stackTop = stackTopOfThisFiber(bottom);
    fiber.m_stackBottom = bottom;
    refusingDownTo = bottom;
    refusingBelow = fiber.m_stackTop - ScriptStack;
    fiber.perform(job);
    SwitchToFiber(fiber.m_mainFiber);
}

// On the fiber. `__builtin_setjmp` keeps what the function needs after the jump in memory.
void MacroFiber::perform(Job& job)
{
    Landing landing{.outer = m_innermost.load()};
    const int callDepth = m_callDepth.exchange(0);
    const bool refusedBefore = refusedDeep.exchange(false);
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
        job.outcome = m_stopWanted && m_stopReason == Outcome::Stopped ? Outcome::StoppedAtCall
                      : refusedDeep                                    ? Outcome::EndedOutOfStack
                                                                       : Outcome::Finished;
    } else {
        job.outcome = m_stopReason;
    }
    // Work that began before the stopped work and waits below it is stopped as well once it is back in the engine.
    m_callDepth = callDepth;
    refusedDeep = refusedBefore;
    m_innermost = landing.outer;
}

/// Takes the keys from the queue, which also takes those that another program posted.
void MacroFiber::takeKeys()
{
    if (!m_stoppable) return;
    for (MSG key; PeekMessageW(&key, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);)
        if (isStopKey(key)) {
            requestStop();
        } else {
            HeldKey& held = m_heldKeys.emplace_back(key);
            GetKeyboardState(held.keyboard.data());
        }
}

/// What a loop of the work's own would hand to the windows that its box disables, or to the system's calls between
/// programs. Painting and timers go on, and all that the box's own windows get.
bool MacroFiber::holds(const MSG& message) const
{
    constexpr UINT SystemTimer = 0x118;
    if (message.message == WM_PAINT || message.message == WM_TIMER || message.message == SystemTimer ||
        message.message == WM_QUIT)
        return false;
    if (!message.hwnd) return true;
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root && !IsWindowEnabled(root)) return true;
    return message.hwnd != m_window && GetAncestor(message.hwnd, GA_PARENT) == m_messageParent;
}

void MacroFiber::hold(MSG& message)
{
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
        if (!m_stoppable) return;
        if (isStopKey(message)) {
            requestStop();
        } else {
            HeldKey& held = m_heldKeys.emplace_back(message);
            GetKeyboardState(held.keyboard.data());
        }
    } else {
        m_heldPosted.push_back(message);
    }
    message.message = WM_NULL;
}

LRESULT CALLBACK MacroFiber::holdMessage(int code, WPARAM removed, LPARAM message)
{
    if (code == HC_ACTION && (removed & PM_REMOVE) && runningHere && runningHere->isRunning()) {
        MSG& taken = *reinterpret_cast<MSG*>(message);
        if (runningHere->holds(taken)) runningHere->hold(taken);
    }
    return CallNextHookEx(nullptr, code, removed, message);
}

/// Work that paints as it calls makes more to paint all the time, and painting a large window takes a while, so the
/// keys are looked at before each message.
void MacroFiber::look()
{
    m_lookWanted = false;
    takeKeys();
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT);) {
        DispatchMessageW(&message);
        takeKeys();
    }
    m_lastLook = GetTickCount64();
}

/// Entered in place of the instruction at which the watch found the work, and goes on there when it has looked.
void MacroFiber::lookAndGoOn(MacroFiber* fiber)
{
    fiber->look();
    fiber->m_looking = false;
    continueWith()(&fiber->m_resume, FALSE);
}

/// On the owning thread, from its queue, so after what was posted while the work ran. A key reaches the windows as the
/// message loop hands it on, and the modifiers and locks read as they were when it was typed.
void MacroFiber::handOnKeys()
{
    std::array<BYTE, 256> now{};
    GetKeyboardState(now.data());
    for (HeldKey& key : std::exchange(m_heldKeys, {})) {
        SetKeyboardState(key.keyboard.data());
        win::deliverMessage(key.message);
    }
    SetKeyboardState(now.data());
}

void MacroFiber::requestStop()
{
    if (!m_stopWanted) {
        m_stopReason = Outcome::Stopped;
        m_stopTime = GetTickCount64();
    }
    m_stopWanted = true;
    SetEvent(m_wake.get());
}

bool MacroFiber::isOverdue() const
{
    return m_stopWanted && (m_stopReason == Outcome::OutOfStack || GetTickCount64() - m_stopTime >= GraceMs);
}

void MacroFiber::landInnermost()
{
    landAfterStop(m_innermost.load());
}

HRESULT MacroFiber::enterCall(EXCEPINFO* exception)
{
    if (!isRunning()) return S_OK;
    m_calls.store(m_calls.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    if (const auto stack = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        m_stackTop - stack > StackBudget && !m_stopWanted) {
        m_stopReason = Outcome::OutOfStack;
        m_stopWanted = true;
    }
    if (m_lookWanted) {
        // Painting may take a while, and the watch leaves the work alone in a call.
        m_callDepth = m_callDepth + 1;
        look();
        m_callDepth = m_callDepth - 1;
    }
    if (!m_stopWanted) {
        m_callDepth = m_callDepth + 1;
        return S_OK;
    }
    // The first call that the stop refuses may end the script whole however late it comes, as on a busy machine; only
    // work that calls on after a refusal has gone on all the same.
    if (m_refusedCall && isOverdue()) landInnermost();
    m_refusedCall = true;
    if (exception) {
        *exception = EXCEPINFO{};
        exception->bstrDescription = SysAllocString(L"Stopped by the user.");
        exception->scode = StoppedCall;
    }
    return exception ? DISP_E_EXCEPTION : StoppedCall;
}

void MacroFiber::leaveCall()
{
    if (isRunning()) m_callDepth = m_callDepth - 1;
}

bool MacroFiber::goesOn()
{
    if (isRunning() && m_lookWanted) look();
    return !m_stopWanted;
}

void MacroFiber::setInterruptibleCode(const void* address)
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
    refuseDeepAllocationsIn(module);
}

bool MacroFiber::isInterruptible(std::uintptr_t instruction) const
{
    return instruction >= m_codeBegin && instruction < m_codeEnd;
}

#if defined(__x86_64__)
/// Unwinds the suspended fiber's stack from the code of the system that it is in, to the first frame of the
/// interruptible code, and gives the place of the return address that leads there; null where it cannot tell.
std::uintptr_t* MacroFiber::findReturnIntoInterruptible(CONTEXT context) const
{
    const auto onStack = [&](std::uintptr_t address) { return address >= m_stackBottom && address < m_stackTop; };
    for (int frames = 0; frames < 256; ++frames) {
        HMODULE module = nullptr;
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                reinterpret_cast<const wchar_t*>(context.Rip), &module))
            return nullptr; // not the code of a module, whose frames could be told
        DWORD64 base = 0;
        if (PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &base, nullptr)) {
            void* handlerData = nullptr;
            DWORD64 frame = 0;
            RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, context.Rip, function, &context, &handlerData, &frame, nullptr);
        } else {
            // A function that keeps nothing on the stack: its return address is on top.
            if (!onStack(context.Rsp)) return nullptr;
            context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
            context.Rsp += sizeof(DWORD64);
        }
        if (!onStack(context.Rsp - sizeof(DWORD64)) || !onStack(context.Rsp)) return nullptr;
        if (isInterruptible(context.Rip)) return reinterpret_cast<std::uintptr_t*>(context.Rsp - sizeof(DWORD64));
    }
    return nullptr;
}
#endif

void MacroFiber::watch()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    unsigned calls = 0;
    while (!m_ending) {
        WaitForSingleObject(m_wake.get(), isRunning() ? WatchPeriodMs : INFINITE);
        if (m_ending || !isRunning()) continue;
        if (GetTickCount64() - m_lastLook >= LookPeriodMs) m_lookWanted = true;
        // Work that calls the program is looked at in its calls; to suspend the thread costs it some time, and in a
        // call of the program there is nothing to be done.
        if (const unsigned now = m_calls.load(std::memory_order_relaxed); now != calls)
            calls = now;
        else if (m_callDepth == 0)
            interruptIfDue();
    }
}

/// Looks at the suspended thread: where it is and how deep its stack goes. Work in the engine that is due to end is
/// made to call `landAfterStop`, and work there that has not looked for a while `lookAndGoOn`, as if the engine had
/// called them there.
void MacroFiber::interruptIfDue()
{
    const ULONGLONG sinceLook = GetTickCount64() - m_lastLook;
    const HANDLE thread = m_owner.get();
    if (!thread || SuspendThread(thread) == static_cast<DWORD>(-1)) return;
    CONTEXT context{};
    context.ContextFlags = CONTEXT_FULL | CONTEXT_FLOATING_POINT;
#if defined(__i386__)
    context.ContextFlags |= CONTEXT_EXTENDED_REGISTERS;
#endif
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
        const bool onFiber = stack >= m_stackBottom && stack < m_stackTop;
        if (onFiber && m_stackTop - stack > StackBudget && !m_stopWanted) {
            m_stopReason = Outcome::OutOfStack;
            m_stopWanted = true;
        }
        const bool lands = isOverdue();
#if defined(__x86_64__)
        // Work that is to end but is elsewhere, such as in the heap or the system's conversions, ends as it comes back
        // into the interruptible code.
        if (onFiber && lands && !isInterruptible(instruction) && !m_returnLands)
            if (std::uintptr_t* const back = findReturnIntoInterruptible(context)) {
                *back = reinterpret_cast<std::uintptr_t>(&vutaLandMacroOnReturn);
                m_returnLands = true;
            }
#endif
        if (onFiber && isInterruptible(instruction) && !m_looking && (lands || sinceLook >= 2 * LookPeriodMs)) {
            if (!lands) {
                m_resume = context;
                m_looking = true;
            }
            const std::uintptr_t entry = lands ? reinterpret_cast<std::uintptr_t>(&landAfterStop)
                                               : reinterpret_cast<std::uintptr_t>(&lookAndGoOn);
            const std::uintptr_t argument =
                lands ? reinterpret_cast<std::uintptr_t>(landing) : reinterpret_cast<std::uintptr_t>(this);
            // Below what the engine may keep under its stack pointer, aligned as at the entry of a function.
            std::uintptr_t top = (stack - 256) & ~std::uintptr_t{15};
#if defined(__x86_64__)
            top -= sizeof(void*);
            *reinterpret_cast<std::uintptr_t*>(top) = instruction;
            context.Rsp = top;
            context.Rip = entry;
            context.Rcx = argument;
#else
            top -= 2 * sizeof(void*);
            reinterpret_cast<std::uintptr_t*>(top)[0] = instruction;
            reinterpret_cast<std::uintptr_t*>(top)[1] = argument;
            context.Esp = top;
            context.Eip = entry;
#endif
            context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
            SetThreadContext(thread, &context);
        }
    }
    ResumeThread(thread);
}
