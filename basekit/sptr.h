// The one counted handle: databases, model objects (CITask ...) and settings (CIAppConfig ...) are held through it.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

template <class Other, class T>
concept NotDerivedFrom = !std::derived_from<Other, T>;

/// Owns one reference on a `T`, which has `addRef` and `release`, or is empty.
template <class T>
class sptr {
public:
    using element_type = T;

    sptr() = default;
    sptr(std::nullptr_t) noexcept {}

    /// Takes a reference of its own.
    sptr(T* object) noexcept : m_object(object)
    {
        if (m_object) m_object->addRef();
    }

    sptr(const sptr& other) noexcept : sptr(other.m_object) {}
    sptr(sptr&& other) noexcept : m_object(other.detach()) {}

    template <std::derived_from<T> Derived>
    sptr(sptr<Derived> other) noexcept : m_object(other.detach())
    {}

    /// `CITask task{object}`: empty when the object is of another class. The family of `Other` supplies
    /// `interfaceCast<T>(Other*)`.
    template <NotDerivedFrom<T> Other>
    explicit sptr(Other* object) : sptr(interfaceCast<T>(object))
    {}

    template <NotDerivedFrom<T> Other>
    explicit sptr(const sptr<Other>& other) : sptr(other.get())
    {}

    ~sptr()
    {
        if (m_object) m_object->release();
    }

    /// The new object gains its reference before the old one loses its own.
    sptr& operator=(sptr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes over a reference that the caller already owns.
    [[nodiscard]] static sptr adopt(T* object) noexcept
    {
        sptr handle;
        handle.m_object = object;
        return handle;
    }

    /// Hands the reference to the caller.
    [[nodiscard]] T* detach() noexcept { return std::exchange(m_object, nullptr); }
    void reset() noexcept { *this = nullptr; }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    template <class Other>
    bool operator==(const sptr<Other>& other) const noexcept
    {
        return m_object == other.get();
    }
    bool operator==(const T* object) const noexcept { return m_object == object; }

private:
    T* m_object = nullptr;
};

/// Makes an object whose count starts at 0.
template <class T, class... Arguments>
[[nodiscard]] sptr<T> makeCounted(Arguments&&... arguments)
{
    return new T(std::forward<Arguments>(arguments)...);
}

template <class T>
struct std::hash<sptr<T>> {
    std::size_t operator()(const sptr<T>& handle) const noexcept { return std::hash<T*>{}(handle.get()); }
};
