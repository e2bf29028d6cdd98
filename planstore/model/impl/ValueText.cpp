/*
 * Converts attribute values to and from text. Both directions of the byte conversion use one table
 * of hexadecimal digits, so what formatBytesHex writes comes back unchanged through bytesFromText.
 * Input that a reader cannot make sense of still yields a value: a character outside the table,
 * for example, counts as the digit 0.
 */
#include "planstore/model/impl/ValueText.h"

#include "basekit/Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <limits>

namespace {

constexpr std::wstring_view HexDigits = L"0123456789ABCDEF";
constexpr int HexBase = 16;
constexpr int Decimals = 6;

unsigned hexDigitValue(wchar_t digit)
{
    if (digit >= L'a' && digit <= L'f') digit = static_cast<wchar_t>(digit - L'a' + L'A');
    const std::size_t value = HexDigits.find(digit);
    return value != std::wstring_view::npos ? static_cast<unsigned>(value) : 0;
}

} // namespace

std::wstring formatUnsignedValue(unsigned value, bool hex)
{
    return hex ? formatText(L"0x%X", value) : std::to_wstring(value);
}

std::wstring formatFixedValue(double value)
{
    // A sign, the digits of the largest double, the point and the decimals.
    std::array<char, std::numeric_limits<double>::max_exponent10 + Decimals + 3> text;
    char* end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, Decimals).ptr;
    return {text.data(), end};
}

std::wstring formatDoubleValue(double value)
{
    // The range test has to come before the cast, since converting a double that does not fit an
    // int is undefined. NaN fails both comparisons and takes the fixed form. So 3.0 gives "3" and
    // 2.5 gives "2.500000".
    const bool fitsInt = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fitsInt && value == std::trunc(value) ? std::to_wstring(static_cast<int>(value)) : formatFixedValue(value);
}

std::wstring formatBytesHex(const ByteVector& bytes)
{
    std::wstring text;
    text.reserve(2 * bytes.size());
    for (const unsigned char byte : bytes) {
        text += HexDigits[byte / HexBase];
        text += HexDigits[byte % HexBase];
    }
    return text;
}

unsigned unsignedFromText(const std::wstring& text)
{
    // The sign is looked for behind the prefix, because wcstoul accepts one there and would turn
    // "0x-1" into a huge number.
    const bool hex = text.starts_with(L"0x") || text.starts_with(L"0X");
    // A negative number stops at the lower end of the range, as a number that is too large stops at the upper one.
    if (trimLeft(std::wstring_view(text).substr(hex ? 2 : 0)).starts_with(L'-')) return 0;
    return hex ? std::wcstoul(text.c_str() + 2, nullptr, HexBase) : leadingUnsigned(text);
}

bool flagFromText(std::wstring_view text)
{
    // The comparison is exact, so "False" and " 0" count as true.
    return !text.empty() && text != L"0" && text != L"false";
}

ByteVector bytesFromText(std::wstring_view text)
{
    // An odd last digit is dropped: "3F7" gives the single byte 3 * 16 + 15 = 63.
    ByteVector bytes(text.size() / 2);
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const unsigned value = hexDigitValue(text[2 * index]) * HexBase + hexDigitValue(text[2 * index + 1]);
        bytes[index] = static_cast<unsigned char>(value);
    }
    return bytes;
}
