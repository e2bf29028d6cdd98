/*
 * Writes setting values as text and reads them back through two overload sets, so the static type
 * of the value picks the format. Colours swap bytes both ways, as COLORREF keeps red in the lowest
 * byte while the text puts it first.
 */
#include "config/ValueText.h"

#include "basekit/Text.h"

#include <cwchar>

namespace {

constexpr std::wstring_view ColorPattern = L"#RRGGBB";
constexpr std::wstring_view HexDigits = L"0123456789ABCDEFabcdef";

// Turns 0xBBGGRR into 0xRRGGBB and back.
COLORREF swapRedAndBlue(COLORREF color)
{
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

} // namespace

std::wstring toSettingText(bool value)
{
    return value ? L"true" : L"false";
}

std::wstring toSettingText(int value)
{
    return std::to_wstring(value);
}

std::wstring toSettingText(unsigned value)
{
    return std::to_wstring(value);
}

std::wstring toSettingText(double value)
{
    return doubleToText(value);
}

std::wstring toSettingText(COLORREF color)
{
    // Pure red, 0x0000FF, becomes 0xFF0000 and is written #FF0000; the reader's length check
    // relies on the padding to six digits.
    return formatText(L"#%06X", swapRedAndBlue(color));
}

std::wstring toSettingText(const std::wstring& text)
{
    return text;
}

void readSettingText(bool& value, std::wstring_view text)
{
    const std::wstring_view word = trim(text);
    if (word == L"1" || equalsNoCase(word, L"true")) value = true;
    if (word == L"0" || equalsNoCase(word, L"false")) value = false;
}

void readSettingText(int& value, std::wstring_view text)
{
    value = parseInt(text).value_or(value);
}

void readSettingText(unsigned& value, std::wstring_view text)
{
    value = parseUnsigned(text).value_or(value);
}

void readSettingText(double& value, std::wstring_view text)
{
    value = parseDouble(text).value_or(value);
}

void readSettingText(COLORREF& color, std::wstring_view text)
{
    const std::wstring_view word = trim(text);
    // The length is tested first, so front is not called on an empty word.
    if (word.size() != ColorPattern.size() || word.front() != ColorPattern.front()) return;
    const std::wstring digits(word.substr(1));
    // On its own, wcstoul would accept a sign or a 0x prefix, as in #0x12AB.
    if (digits.find_first_not_of(HexDigits) == std::wstring::npos)
        color = swapRedAndBlue(std::wcstoul(digits.c_str(), nullptr, 16));
}

void readSettingText(std::wstring& value, std::wstring_view text)
{
    // Taken untrimmed: spaces survive and an empty text clears the value.
    value = text;
}
