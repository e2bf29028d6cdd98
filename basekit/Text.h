// Text helpers: UTF-8, formatting, comparing, trimming and numbers. None of them depends on the user's locale.
#pragma once

#include "basekit/Export.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

constexpr wchar_t ReplacementCharacter = 0xFFFD;

// Lone surrogates and malformed bytes become U+FFFD.
BASEKIT_API std::string toUtf8(std::wstring_view text);
BASEKIT_API void appendUtf8(std::string& bytes, std::wstring_view text);
BASEKIT_API std::wstring fromUtf8(std::string_view bytes);
BASEKIT_API bool isValidUtf8(std::string_view bytes);
// The system's 8-bit code page; a character that it lacks becomes "?".
BASEKIT_API std::string toAnsi(std::wstring_view text);
BASEKIT_API std::wstring fromAnsi(std::string_view bytes);

// One argument of formatText, which remembers what kind of value it is.
struct FormatArgument {
    enum class Kind { Signed, Unsigned, Real, Character, Text };

    template <std::integral T>
    FormatArgument(T value)
        : kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned),
          isWide(sizeof(T) > sizeof(int)),
          integer(static_cast<std::uint64_t>(value))
    {}
    template <class T>
    requires std::is_enum_v<T> FormatArgument(T value) : FormatArgument(static_cast<std::underlying_type_t<T>>(value))
    {}
    FormatArgument(wchar_t value) : kind(Kind::Character), integer(value) {}
    FormatArgument(double value) : kind(Kind::Real), real(value) {}
    FormatArgument(std::wstring_view value) : kind(Kind::Text), text(value) {}
    FormatArgument(const std::wstring& value) : kind(Kind::Text), text(value) {}
    FormatArgument(const wchar_t* value) : kind(Kind::Text), text(value ? value : L"") {}

    Kind kind;
    bool isWide = false; // 64 bits
    std::uint64_t integer = 0;
    double real = 0;
    std::wstring_view text;
};

BASEKIT_API std::wstring formatArguments(std::wstring_view format, std::initializer_list<FormatArgument> arguments);

// printf with flags, width and precision for %d %i %u %x %X %o %f %e %g %c %s, where %s takes a wide string, view or
// pointer. Types come from the arguments, so length modifiers are needless and a mismatch is harmless: the value is
// printed as what it is. A conversion without an argument stays in the text.
template <class... Arguments>
std::wstring formatText(std::wstring_view format, const Arguments&... arguments)
{
    return formatArguments(format, {FormatArgument(arguments)...});
}

// Case is folded for all of Unicode, as file names are.
BASEKIT_API int compareNoCase(std::wstring_view first, std::wstring_view second); // below, at or above 0
BASEKIT_API bool equalsNoCase(std::wstring_view first, std::wstring_view second);
BASEKIT_API bool startsWithNoCase(std::wstring_view text, std::wstring_view prefix);
BASEKIT_API bool endsWithNoCase(std::wstring_view text, std::wstring_view suffix);
BASEKIT_API std::size_t findNoCase(std::wstring_view text, std::wstring_view part, std::size_t from = 0); // or npos
BASEKIT_API std::wstring toUpper(std::wstring_view text);
BASEKIT_API std::wstring toLower(std::wstring_view text);

// Without blanks, tabs and line breaks at the ends. The result views the argument.
BASEKIT_API std::wstring_view trim(std::wstring_view text);
BASEKIT_API std::wstring_view trimLeft(std::wstring_view text);
BASEKIT_API std::wstring_view trimRight(std::wstring_view text);
// Keeps empty pieces, so the empty text gives one. The pieces view the argument.
BASEKIT_API std::vector<std::wstring_view> split(std::wstring_view text, wchar_t separator);
BASEKIT_API std::wstring replaceAll(std::wstring_view text, std::wstring_view from, std::wstring_view to);

// Strict: apart from white space around it, the whole text is one finite decimal number that fits the type.
BASEKIT_API std::optional<int> parseInt(std::wstring_view text);
BASEKIT_API std::optional<unsigned> parseUnsigned(std::wstring_view text);
BASEKIT_API std::optional<double> parseDouble(std::wstring_view text);
// Lenient, as wcstol, wcstoul and wcstod are: the number that the text begins with, or 0. Integers that are too large
// saturate, and a negative unsigned wraps around.
BASEKIT_API int leadingInt(std::wstring_view text);
BASEKIT_API unsigned leadingUnsigned(std::wstring_view text);
BASEKIT_API double leadingDouble(std::wstring_view text);
// The shortest text that parseDouble reads back as the same value.
BASEKIT_API std::wstring doubleToText(double value);
