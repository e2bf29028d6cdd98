// Reaches a function of a system library that not every computer has.
#pragma once

#include <windows.h>

namespace win {

/// Null when the library or the function is missing. Only the system folder is searched, so that no file beside a
/// project can be run. The library stays loaded, since its windows and threads may outlive the call.
template <class Function>
Function* findSystemFunction(const wchar_t* library, const char* name)
{
    const HMODULE module = ::LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

} // namespace win
