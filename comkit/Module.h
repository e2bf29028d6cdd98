// The program or DLL that this code is linked into, as a COM server sees it.
#pragma once

#include "basekit/ComPtr.h"

#include <windows.h>

#include <oleauto.h>

#include <string>

std::wstring getModulePath();

/// The type library embedded in the module, whether or not it is registered; empty when there is none.
ComPtr<ITypeLib> loadModuleTypeLibrary();

/// The module must stay loaded while any of these exists.
class ModuleLock {
public:
    ModuleLock() noexcept { lock(); }
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
    ~ModuleLock() { unlock(); }

    /// For the locks that clients take through IClassFactory::LockServer.
    static void lock() noexcept;
    static void unlock() noexcept;
    static bool isHeld() noexcept;
};
