// The 16-byte id of a stored object, and its text form.
#pragma once

#include "basekit/Export.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// Ids are ordered by their words, first word first; saved files depend on that order. All zero means none.
struct DBUID {
    std::array<std::uint32_t, 4> words{};

    static constexpr DBUID filledWith(std::uint8_t byte)
    {
        const std::uint32_t word = byte * 0x01010101U;
        return {{word, word, word, word}};
    }

    /// The id of every database's root object.
    static constexpr DBUID root() { return filledWith(0xFF); }
    /// An id that no other object has.
    BASEKIT_API static DBUID create();

    constexpr bool isNull() const { return *this == DBUID{}; }

    // Word by word, as a default comparison of the array would call the library's memcmp for every look-up of an id.
    constexpr bool operator==(const DBUID& other) const
    {
        return words[0] == other.words[0] && words[1] == other.words[1] && words[2] == other.words[2] &&
               words[3] == other.words[3];
    }
    constexpr auto operator<=>(const DBUID&) const = default;
};
static_assert(sizeof(DBUID) == 16);

/// 32 upper-case hex digits, the bytes in stored order. The null id gives the empty text.
BASEKIT_API std::wstring uidToHexString(const DBUID& id);

/// Skips whatever is no hex digit. A short text leaves the remaining bytes of `id` as they were.
BASEKIT_API void hexStringToUid(std::wstring_view text, DBUID& id);

inline DBUID hexStringToUid(std::wstring_view text)
{
    DBUID id;
    hexStringToUid(text, id);
    return id;
}

template <>
struct std::hash<DBUID> {
    std::size_t operator()(const DBUID& id) const noexcept
    {
        constexpr std::uint64_t GoldenRatio = 0x9E3779B97F4A7C15;
        std::uint64_t mixed = 0;
        for (const std::uint32_t word : id.words)
            mixed = (mixed ^ word) * GoldenRatio;
        return static_cast<std::size_t>(mixed ^ (mixed >> 32));
    }
};
