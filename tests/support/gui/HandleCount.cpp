/*
 * Counts the handles of this process, asking the system first and probing possible handle values
 * when it reports none. The leak check compares two such counts around repeated runs of an action.
 */
#include "tests/support/gui/HandleCount.h"

#include "tests/support/gui/Pump.h"

#include <windows.h>

namespace test {
namespace {

BOOL CALLBACK countChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK countWithChildren(HWND window, LPARAM count)
{
    // The thread enumeration yields top-level windows only, so descendants are counted here and
    // the window itself below.
    EnumChildWindows(window, &countChild, count);
    return countChild(window, count);
}

// Wine does not implement GetGuiResources, but it takes a handle's bare table index for the handle.
int probeHandleTables()
{
    constexpr UINT_PTR TableSize = 0x10000;
    int count = 0;
    for (UINT_PTR index = 1; index < TableSize; ++index) {
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
        count += index % 2 == 0 && IsMenu(reinterpret_cast<HMENU>(index));
    }
    EnumThreadWindows(GetCurrentThreadId(), &countWithChildren, reinterpret_cast<LPARAM>(&count));
    return count;
}

} // namespace

int countGuiHandles()
{
    const HANDLE process = GetCurrentProcess();
    const DWORD count = GetGuiResources(process, GR_GDIOBJECTS) + GetGuiResources(process, GR_USEROBJECTS);
    // A sum of zero is taken as no answer from the system and leads to the probe.
    return count ? static_cast<int>(count) : probeHandleTables();
}

int countKernelHandles()
{
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count) return static_cast<int>(count);
    // Wine gives no count, but it hands out handles as small multiples of four.
    constexpr UINT_PTR Limit = 0x10000;
    DWORD flags = 0;
    // The call fails for a value that is no open handle, so each success counts one.
    for (UINT_PTR value = 4; value < Limit; value += 4)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
    return static_cast<int>(count);
}

int leakedHandles(int times, const std::function<void()>& action)
{
    action();
    pump();
    const int before = countGuiHandles();
    for (int run = 0; run < times; ++run)
        action();
    // Pumped before both counts, so that cleanup left to messages or idle work is not taken for a
    // leak. One handle lost per run gives 10 after ten runs.
    pump();
    return countGuiHandles() - before;
}

} // namespace test
