// Bit-flag operators for scoped enums. An enum takes part by one declaration beside it, which argument-dependent
// lookup finds, in its namespace or, for an enum within a class, as a friend:
//     constexpr bool enableFlags(eChangeDetect) { return true; }
// The templates live in the global namespace: a namespace that declares an `operator|`, `hasAny`, `hasAll` or
// `without` of its own hides them from the code within it.
#pragma once

#include <type_traits>

template <class E>
concept FlagEnum = std::is_enum_v<E> && requires
{
    requires enableFlags(E{});
};

namespace BaseKit {

template <FlagEnum E>
constexpr std::underlying_type_t<E> flagBits(E flags)
{
    return static_cast<std::underlying_type_t<E>>(flags);
}

} // namespace BaseKit

template <FlagEnum E>
constexpr E operator|(E first, E second)
{
    return static_cast<E>(BaseKit::flagBits(first) | BaseKit::flagBits(second));
}

template <FlagEnum E>
constexpr E& operator|=(E& flags, E more)
{
    return flags = flags | more;
}

/// True when `flags` holds at least one of `wanted`.
template <FlagEnum E>
constexpr bool hasAny(E flags, E wanted)
{
    return (BaseKit::flagBits(flags) & BaseKit::flagBits(wanted)) != 0;
}

/// True when `flags` holds every one of `wanted`, and always when nothing is wanted.
template <FlagEnum E>
constexpr bool hasAll(E flags, E wanted)
{
    return (BaseKit::flagBits(flags) & BaseKit::flagBits(wanted)) == BaseKit::flagBits(wanted);
}

template <FlagEnum E>
constexpr E without(E flags, E unwanted)
{
    return static_cast<E>(BaseKit::flagBits(flags) & ~BaseKit::flagBits(unwanted));
}
