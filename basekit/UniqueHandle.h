// The sole owner of a Win32 handle.
#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

/// Closes its handle with `Close`. Both of the platform's failure values, null and INVALID_HANDLE_VALUE, make it empty.
template <class Handle, auto Close>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) noexcept : m_handle(handle)
    {
        if constexpr (std::is_same_v<Handle, HANDLE>) {
            if (handle == INVALID_HANDLE_VALUE) m_handle = nullptr;
        }
    }
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        UniqueHandle taken(std::move(other));
        std::swap(m_handle, taken.m_handle);
        return *this;
    }
    ~UniqueHandle()
    {
        if (m_handle) Close(m_handle);
    }

    Handle get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != Handle{}; }

    void reset(Handle handle = {}) noexcept { *this = UniqueHandle(handle); }
    /// For a handle that the system takes over.
    Handle release() noexcept { return std::exchange(m_handle, Handle{}); }
    /// Closes the handle and gives the place for a function to store a new one.
    Handle* put() noexcept
    {
        reset();
        return &m_handle;
    }

private:
    Handle m_handle{};
};

using UniqueKernelHandle = UniqueHandle<HANDLE, &::CloseHandle>;
using UniqueFile = UniqueKernelHandle;
using UniqueLibrary = UniqueHandle<HMODULE, &::FreeLibrary>;
using UniqueGlobal = UniqueHandle<HGLOBAL, &::GlobalFree>;
