// The number of a control, command, timer or resource.
#pragma once

#include <windows.h>

#include <type_traits>

namespace win {

/// Takes a plain number or any enumerator, so that callers need no casts.
class Id {
public:
    constexpr Id(int value = 0) : m_value(value) {}
    template <class Enum>
    requires std::is_enum_v<Enum>
    constexpr Id(Enum value) : m_value(static_cast<int>(value)) {}

    constexpr operator int() const { return m_value; }
    const wchar_t* resourceName() const { return MAKEINTRESOURCEW(m_value); }

private:
    int m_value;
};

} // namespace win
