#include "basekit/DBUID.h"

#include <windows.h>

#include <objbase.h>

#include <array>
#include <bit>
#include <stdexcept>

namespace {

using IdBytes = std::array<std::uint8_t, sizeof(DBUID)>;

// The value of each hex digit among the ASCII characters, and -1 for every other character.
constexpr std::array<signed char, 128> HexValues = [] {
    std::array<signed char, 128> values{};
    values.fill(-1);
    for (int digit = 0; digit < 10; ++digit)
        values['0' + digit] = static_cast<signed char>(digit);
    for (int digit = 0; digit < 6; ++digit) {
        values['A' + digit] = static_cast<signed char>(10 + digit);
        values['a' + digit] = static_cast<signed char>(10 + digit);
    }
    return values;
}();

int hexValue(wchar_t digit)
{
    return digit < HexValues.size() ? HexValues[digit] : -1;
}

} // namespace

DBUID DBUID::create()
{
    GUID guid;
    // Going on with an id that may be taken would overwrite another object.
    if (FAILED(CoCreateGuid(&guid))) throw std::runtime_error("The system gives no new ids.");
    return std::bit_cast<DBUID>(guid);
}

std::wstring uidToHexString(const DBUID& id)
{
    if (id.isNull()) return {};
    constexpr std::wstring_view Digits = L"0123456789ABCDEF";
    std::wstring text;
    text.reserve(2 * sizeof id);
    for (const std::uint8_t byte : std::bit_cast<IdBytes>(id)) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

void hexStringToUid(std::wstring_view text, DBUID& id)
{
    auto bytes = std::bit_cast<IdBytes>(id);
    std::size_t digits = 0;
    int highNibble = 0;
    for (const wchar_t character : text) {
        const int nibble = hexValue(character);
        if (nibble < 0) continue;
        if (digits % 2 == 0)
            highNibble = nibble;
        else
            bytes[digits / 2] = static_cast<std::uint8_t>(highNibble << 4 | nibble);
        if (++digits == 2 * bytes.size()) break;
    }
    id = std::bit_cast<DBUID>(bytes);
}
