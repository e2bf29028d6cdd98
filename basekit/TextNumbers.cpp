/*
 * Turns wide text into numbers in two styles over the same two scanners: the parse functions
 * answer only when the whole text is one number that fits, while the leading functions take the
 * number that the text begins with. The integer scanner saturates in 64 bits, so the range checks
 * are left to the functions above it. The way back from a double writes the shortest text that
 * reads as the same value.
 */
#include "basekit/Text.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace {

template <class Number>
struct Scanned {
    Number value = 0;
    bool isWholeText = false;
};

bool isDigit(wchar_t unit)
{
    return unit >= L'0' && unit <= L'9';
}

// True for a minus.
bool takeSign(std::wstring_view& text)
{
    const bool isNegative = text.starts_with(L'-');
    if (isNegative || text.starts_with(L'+')) text.remove_prefix(1);
    return isNegative;
}

// Saturates just beyond 32 bits.
Scanned<std::int64_t> scanInteger(std::wstring_view text)
{
    // One more than the largest unsigned, so a saturated value fails the range checks of both int
    // and unsigned, and the next step, at most 2^32 * 10 + 9, stays far within 64 bits.
    constexpr std::int64_t TooLarge = std::int64_t{1} << 32;
    text = trimLeft(text);
    const bool isNegative = takeSign(text);
    std::int64_t magnitude = 0;
    std::size_t length = 0;
    for (; length < text.size() && isDigit(text[length]); ++length)
        magnitude = std::min(magnitude * 10 + (text[length] - L'0'), TooLarge);
    return {isNegative ? -magnitude : magnitude, length > 0 && trimLeft(text.substr(length)).empty()};
}

Scanned<double> scanDouble(std::wstring_view text)
{
    text = trim(text);
    const bool isNegative = takeSign(text);
    // from_chars takes a minus of its own, so "--5" would otherwise come out as 5.
    if (text.starts_with(L'-')) return {};
    // Leaving out the other letters keeps "inf" and "nan" from being numbers.
    const std::string digits = toUtf8(text.substr(0, text.find_first_not_of(L"0123456789.eE+-")));
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc()) return {};
    // "1.5kg" stops after 3 of 5 units: the value is 1.5, but it is not the whole text.
    return {isNegative ? -value : value, std::cmp_equal(end - digits.data(), text.size())};
}

template <class Integer>
std::optional<Integer> parseInteger(std::wstring_view text)
{
    const auto [value, isWholeText] = scanInteger(text);
    if (!isWholeText || !std::in_range<Integer>(value)) return std::nullopt;
    return static_cast<Integer>(value);
}

} // namespace

std::optional<int> parseInt(std::wstring_view text)
{
    return parseInteger<int>(text);
}

std::optional<unsigned> parseUnsigned(std::wstring_view text)
{
    return parseInteger<unsigned>(text);
}

std::optional<double> parseDouble(std::wstring_view text)
{
    const auto [value, isWholeText] = scanDouble(text);
    return isWholeText ? std::optional(value) : std::nullopt;
}

int leadingInt(std::wstring_view text)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(scanInteger(text).value, Limits::min(), Limits::max()));
}

unsigned leadingUnsigned(std::wstring_view text)
{
    const std::int64_t value = scanInteger(text).value;
    // A minus wraps around as in strtoul: "-5" gives 4294967291.
    return std::in_range<unsigned>(std::abs(value)) ? static_cast<unsigned>(value)
                                                    : std::numeric_limits<unsigned>::max();
}

double leadingDouble(std::wstring_view text)
{
    return scanDouble(text).value;
}

std::wstring doubleToText(double value)
{
    char digits[32];
    return std::wstring(digits, std::to_chars(digits, std::end(digits), value).ptr);
}
