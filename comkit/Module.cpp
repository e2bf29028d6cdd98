/*
 * Finds the path of the module that contains this code, loads the type library from that file, and
 * keeps one atomic count of module locks for all threads.
 */
#include "comkit/Module.h"

#include <atomic>

// The linker's name for the start of the module.
extern "C" IMAGE_DOS_HEADER __ImageBase; // NOLINT(bugprone-reserved-identifier)

namespace {

std::atomic<long> moduleLocks;

} // namespace

std::wstring getModulePath()
{
    std::wstring path(UNICODE_STRING_MAX_CHARS, L'\0');
    // The buffer has room for the longest possible path. The call returns the length without the
    // final zero, or 0 on failure, which leaves an empty path.
    path.resize(GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path.data(), UNICODE_STRING_MAX_CHARS));
    path.shrink_to_fit();
    return path;
}

ComPtr<ITypeLib> loadModuleTypeLibrary()
{
    ComPtr<ITypeLib> library;
    LoadTypeLibEx(getModulePath().c_str(), REGKIND_NONE, library.put());
    return library;
}

void ModuleLock::lock() noexcept
{
    ++moduleLocks;
}

void ModuleLock::unlock() noexcept
{
    --moduleLocks;
}

bool ModuleLock::isHeld() noexcept
{
    return moduleLocks > 0;
}
