#include "basekit/DBUID.h"

#include <windows.h>

#include <objbase.h>

#include <bit>
#include <optional>
#include <stdexcept>

namespace {

using IdBytes = std::array<std::uint8_t, sizeof(DBUID)>;

std::optional<int> hexValue(wchar_t digit)
{
    if (digit >= L'0' && digit <= L'9') return digit - L'0';
    if (digit >= L'A' && digit <= L'F') return digit - L'A' + 10;
    if (digit >= L'a' && digit <= L'f') return digit - L'a' + 10;
    return std::nullopt;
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
        const std::optional<int> nibble = hexValue(character);
        if (!nibble) continue;
        if (digits % 2 == 0)
            highNibble = *nibble;
        else
            bytes[digits / 2] = static_cast<std::uint8_t>(highNibble << 4 | *nibble);
        if (++digits == 2 * bytes.size()) break;
    }
    id = std::bit_cast<DBUID>(bytes);
}
