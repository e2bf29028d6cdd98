/*
 * Judges the whole text that a keystroke would produce, and negates a number for the minus key.
 * Characters are checked first one by one, then by count and order.
 */
#include "vu-ta/controls/editors/NumericFilter.h"

#include "basekit/Text.h"

#include <algorithm>

namespace {

constexpr std::wstring_view Digits = L"0123456789";
constexpr std::wstring_view SingleUseCharacters = L".<=>";
constexpr std::wstring_view LeadingCharacters = L"<=>-";

bool isAllowed(wchar_t character, ListCellFlag flags)
{
    switch (character) {
    case L'-': return true;
    case L'.': return hasAny(flags, ListCellFlag::Real);
    case L'<':
    case L'=':
    case L'>': return hasAny(flags, ListCellFlag::ComparisonOperators);
    default: return Digits.find(character) != std::wstring_view::npos;
    }
}

/// True when one of `later` stands somewhere behind one of `earlier`.
bool follows(std::wstring_view text, std::wstring_view earlier, std::wstring_view later)
{
    return text.find_first_of(later, text.find_first_of(earlier)) != std::wstring_view::npos;
}

} // namespace

// "<=5" passes, while "=<5", "5-" and "1.2.3" fail. An empty text passes.
bool isAcceptedNumberText(std::wstring_view text, ListCellFlag flags)
{
    return std::ranges::all_of(text, [&](wchar_t c) { return isAllowed(c, flags); }) &&
           std::ranges::all_of(SingleUseCharacters, [&](wchar_t c) { return std::ranges::count(text, c) <= 1; }) &&
           !follows(text, L"=", L"<>") && !follows(text, Digits, LeadingCharacters);
}

// As an integer, "12" gives "-12" and a shift of 1, and "-12" gives "12" and -1. With Real, "1.5"
// becomes "-1.500000", since %f writes six decimals.
NegatedNumber negateNumberText(const std::wstring& text, ListCellFlag flags)
{
    const bool real = hasAny(flags, ListCellFlag::Real);
    const double value = real ? leadingDouble(text) : leadingInt(text);
    return {real ? formatText(L"%f", -value) : std::to_wstring(-static_cast<long long>(value)), value < 0 ? -1 : 1};
}
