// The base of our own COM objects: IUnknown for a list of interfaces.
#pragma once

#include "basekit/ComPtr.h"

#include <windows.h>

#include <objbase.h>

#include <atomic>
#include <new>
#include <utility>

/// Lives on the heap, is made by `makeComObject` and deletes itself with its last reference. The first interface
/// is the object's identity. A class that answers to more than the listed ids overrides `QueryInterface`.
template <class First, class... Others>
class ComObject : public First, public Others... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        if (!object) return E_POINTER;
        *object = id == __uuidof(IUnknown) ? static_cast<First*>(this) : findInterface<First, Others...>(id);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }

    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG remaining = --m_references;
        if (remaining == 0) delete this;
        return remaining;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    template <class Interface, class... Rest>
    void* findInterface(REFIID id)
    {
        if (id == __uuidof(Interface)) return static_cast<Interface*>(this);
        if constexpr (sizeof...(Rest) > 0) return findInterface<Rest...>(id);
        return nullptr;
    }

    // The first reference exists during construction, so a constructor may hand `this` out and take it back.
    std::atomic<ULONG> m_references = 1;
};

template <class Object, class... Arguments>
[[nodiscard]] ComPtr<Object> makeComObject(Arguments&&... arguments)
{
    return ComPtr<Object>::adopt(new Object(std::forward<Arguments>(arguments)...));
}

/// Runs the body of a COM method and turns an exception, which must not reach the caller, into its result.
template <class Body>
HRESULT guardComCall(Body&& body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
