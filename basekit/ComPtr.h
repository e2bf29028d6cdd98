// The owner of one reference on a COM object.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <concepts>
#include <cstddef>
#include <utility>

template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) noexcept {}

    /// Takes a reference of its own.
    ComPtr(Interface* object) noexcept : m_object(object)
    {
        if (m_object) m_object->AddRef();
    }

    ComPtr(const ComPtr& other) noexcept : ComPtr(other.m_object) {}
    ComPtr(ComPtr&& other) noexcept : m_object(other.detach()) {}

    template <std::derived_from<Interface> Derived>
    ComPtr(ComPtr<Derived> other) noexcept : m_object(other.detach())
    {}

    ~ComPtr()
    {
        if (m_object) m_object->Release();
    }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes over a reference that the caller already owns.
    [[nodiscard]] static ComPtr adopt(Interface* object) noexcept
    {
        ComPtr pointer;
        pointer.m_object = object;
        return pointer;
    }

    /// Hands the reference to the caller.
    [[nodiscard]] Interface* detach() noexcept { return std::exchange(m_object, nullptr); }
    void reset() noexcept { *this = nullptr; }

    /// Lets go of the object and gives the place for a function to store a new one.
    Interface** put() noexcept
    {
        reset();
        return &m_object;
    }
    void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

    /// The same object through another interface; empty when it has none such.
    template <class Other>
    ComPtr<Other> query(REFIID id = __uuidof(Other)) const noexcept
    {
        ComPtr<Other> other;
        if (m_object) m_object->QueryInterface(id, other.putVoid());
        return other;
    }

    Interface* get() const noexcept { return m_object; }
    Interface* operator->() const noexcept { return m_object; }
    Interface& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    bool operator==(const ComPtr&) const = default;

private:
    Interface* m_object = nullptr;
};
