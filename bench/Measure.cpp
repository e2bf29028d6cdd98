/*
 * Times pieces of work, reduces the times to medians and prints them as rows of a table. main()
 * starts OLE and calls the bench::run() that the program is linked with, which comes back here for
 * its measurements. Any failed check goes through require(), which ends the process at once, so
 * code after it can rely on the condition.
 */
#include "bench/Measure.h"

#include <windows.h>

#include <ole2.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace bench {

std::wstring planPath(int tasks)
{
    std::wstring program(UNICODE_STRING_MAX_CHARS, L'\0');
    // The call returns the length without the terminator, which cuts the buffer to the path. The
    // plans are expected beside the program.
    program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
    return std::filesystem::path(program).replace_filename(L"plan-" + std::to_wstring(tasks) + L".px");
}

void require(bool condition, std::string_view what)
{
    if (condition) return;
    std::fprintf(stderr, "Benchmark failed: %s\n", std::string(what).c_str());
    // TerminateProcess() runs no destructors and flushes no streams, so rows already printed must
    // be written out first.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

double milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> figures)
{
    std::ranges::sort(figures);
    // Of an even number this is the upper middle one: index 2 of four. An empty list makes at()
    // throw.
    return figures.at(figures.size() / 2);
}

double medianMilliseconds(const std::function<void()>& work, const std::function<void()>& prepare, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        times.push_back(milliseconds(work));
    }
    return median(std::move(times));
}

double medianRatio(const std::function<double()>& larger, const std::function<double()>& smaller, int pairs)
{
    std::vector<double> ratios;
    double before = smaller();
    for (int pair = 0; pair < pairs; ++pair) {
        const double time = larger();
        const double after = smaller();
        // With 10 before, 14 after and 120 for the larger work, the ratio is 240 / 24 = 10.
        ratios.push_back(2 * time / (before + after));
        before = after;
    }
    return median(std::move(ratios));
}

double workingSetMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    require(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters), "reading the memory in use");
    return static_cast<double>(counters.WorkingSetSize) / (1024 * 1024);
}

void report(std::string_view name, double figure, std::string_view unit, double goal)
{
    const std::string unitText(unit);
    std::printf("%-70s %9.2f %-2s", std::string(name).c_str(), figure, unitText.c_str());
    if (goal > 0) std::printf(" %9g %-2s%s", goal, unitText.c_str(), figure > goal ? "  missed" : "");
    std::puts("");
    std::fflush(stdout);
}

} // namespace bench

int main()
{
    // Left alone, Wine can end a crashed program with exit code 0.
    SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) WINAPI -> LONG {
        // This does not return; the line below only completes the signature.
        bench::require(false, "it crashed");
        return EXCEPTION_CONTINUE_SEARCH;
    });
    bench::require(SUCCEEDED(OleInitialize(nullptr)), "starting OLE");
    bench::run();
    OleUninitialize();
}
