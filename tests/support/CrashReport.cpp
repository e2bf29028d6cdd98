/*
 * Reports a crash of a test program on stderr and then ends the program with a failure code.
 * reportCrashes installs the handler for unhandled exceptions. The handler prints the exception
 * with the running test, then the notes that are alive, newest first, and the stack last. What
 * comes before the stack is flushed first, so a further crash while walking it loses none of those
 * lines.
 */
#include "tests/support/CrashReport.h"

#include <windows.h>

#include <dbghelp.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace test {
namespace {

// Keeps the report short when endless recursion has filled the stack.
constexpr int MostFrames = 64;

// The newest living note; each one leads to the note before it.
std::atomic<CrashNote*> notes{nullptr};
// 0 means that no thread has crashed yet, as Windows gives no thread that number.
std::atomic<DWORD> crashedThread{0};

/// The stack of the thread that crashed, from the crash on: module, offset and, where the module has line tables,
/// function, file and line.
void printStack(const CONTEXT& crashed)
{
    const HANDLE process = GetCurrentProcess();
    SymSetOptions(SYMOPT_LOAD_LINES | SYMOPT_UNDNAME | SYMOPT_FAIL_CRITICAL_ERRORS);
    const bool symbols = SymInitializeW(process, nullptr, TRUE);
    // StackWalk64 changes the context it is given, so it works on a copy.
    CONTEXT context = crashed;
#if defined(__x86_64__)
    constexpr DWORD machine = IMAGE_FILE_MACHINE_AMD64;
    // References into the copy let the code below serve both processor widths, and what it
    // corrects through them reaches StackWalk64.
    DWORD64& instruction = context.Rip;
    DWORD64& stack = context.Rsp;
#else
    constexpr DWORD machine = IMAGE_FILE_MACHINE_I386;
    DWORD& instruction = context.Eip;
    DWORD& stack = context.Esp;
#endif
    std::fprintf(stderr, "The stack of thread %04lx:\n", GetCurrentThreadId());
    // A call through a stale pointer lands where there is no code to unwind: the caller's address is on the stack.
    const bool noCode = !SymGetModuleBase64(process, instruction);
    if (noCode) {
        std::fprintf(stderr, "   - %016llx no code\n", static_cast<unsigned long long>(instruction));
        // The stack pointer may be broken as well, so its memory is queried before it is read. The
        // two lines after that do what a return would do: they take the address from the stack and
        // move the pointer past it.
        MEMORY_BASIC_INFORMATION memory{};
        if (!VirtualQuery(reinterpret_cast<void*>(stack), &memory, sizeof(memory)) || memory.State != MEM_COMMIT)
            return;
        instruction = *reinterpret_cast<const std::uintptr_t*>(stack);
        stack += sizeof(void*);
    }
    STACKFRAME64 frame{};
    frame.AddrPC.Mode = frame.AddrStack.Mode = frame.AddrFrame.Mode = AddrModeFlat;
    frame.AddrPC.Offset = instruction;
    frame.AddrStack.Offset = stack;
#if defined(__x86_64__)
    frame.AddrFrame.Offset = context.Rbp;
#else
    frame.AddrFrame.Offset = context.Ebp;
#endif
    for (int number = 0; number < MostFrames; ++number) {
        if (!StackWalk64(machine, process, GetCurrentThread(), &frame, &context, nullptr, SymFunctionTableAccess64,
                         SymGetModuleBase64, nullptr) ||
            frame.AddrPC.Offset == 0)
            break;
        const DWORD64 address = frame.AddrPC.Offset;
        // A return address points after its call: look up the call itself.
        const DWORD64 looked = number == 0 && !noCode ? address : address - 1;
        wchar_t module[MAX_PATH] = L"?";
        const auto base = static_cast<DWORD64>(SymGetModuleBase64(process, address));
        if (base) {
            GetModuleFileNameW(reinterpret_cast<HMODULE>(base), module, MAX_PATH);
        }
        const wchar_t* const moduleName = wcsrchr(module, L'\\') ? wcsrchr(module, L'\\') + 1 : module;
        std::fprintf(stderr, "  %2d %016llx %ls+0x%llx", number, static_cast<unsigned long long>(address), moduleName,
                     static_cast<unsigned long long>(address - base));
        // The name is written behind the end of the structure, so the buffer needs room for as
        // many characters as MaxNameLen allows.
        alignas(SYMBOL_INFOW) char buffer[sizeof(SYMBOL_INFOW) + 256 * sizeof(wchar_t)]{};
        auto* const symbol = reinterpret_cast<SYMBOL_INFOW*>(buffer);
        symbol->SizeOfStruct = sizeof(SYMBOL_INFOW);
        symbol->MaxNameLen = 256;
        DWORD64 displacement = 0;
        if (symbols && SymFromAddrW(process, looked, &displacement, symbol)) std::fprintf(stderr, " %ls", symbol->Name);
        IMAGEHLP_LINEW64 line{.SizeOfStruct = sizeof(IMAGEHLP_LINEW64)};
        DWORD column = 0;
        if (symbols && SymGetLineFromAddrW64(process, looked, &column, &line))
            std::fprintf(stderr, " %ls:%lu", line.FileName, line.LineNumber);
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

// Left alone, Wine can end a crashed program with exit code 0.
LONG WINAPI failOnCrash(EXCEPTION_POINTERS* crash)
{
    // A crash while one is being reported, on its own thread, ends the program at once; one on another thread waits
    // for the first to end it.
    if (DWORD none = 0; !crashedThread.compare_exchange_strong(none, GetCurrentThreadId())) {
        if (crashedThread == GetCurrentThreadId()) TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
        Sleep(INFINITE);
    }
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const EXCEPTION_RECORD& record = *crash->ExceptionRecord;
    // TerminateProcess does not flush the streams of the C library, so test output still in the
    // buffer would be lost.
    std::fflush(stdout);
    std::fprintf(stderr, "Exception %08lX at %p in %s.%s.\n", record.ExceptionCode, record.ExceptionAddress,
                 test ? test->test_suite_name() : "", test ? test->name() : "");
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2)
        std::fprintf(stderr, "It %s address %016llx.\n",
                     record.ExceptionInformation[0] == 1   ? "wrote to"
                     : record.ExceptionInformation[0] == 8 ? "ran code at"
                                                           : "read from",
                     static_cast<unsigned long long>(record.ExceptionInformation[1]));
    std::fflush(stderr);
    for (const CrashNote* note = notes; note; note = note->previous())
        note->write();
    std::fflush(stderr);
    printStack(*crash->ContextRecord);
    // With the variable set, the exception goes on to the system's own handling instead of ending
    // the program here.
    if (!std::getenv("VUTA_BACKTRACE")) TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void reportCrashes()
{
    SetUnhandledExceptionFilter(failOnCrash);
}

// Puts the note at the head of the list and keeps the former head in one step.
CrashNote::CrashNote(std::function<void()> write) : m_write(std::move(write)), m_previous(notes.exchange(this)) {}

// Makes the former head the newest again. This needs notes to go in the reverse order of their
// creation, as local variables of nested scopes do.
CrashNote::~CrashNote()
{
    notes = m_previous;
}

} // namespace test
