/*
 * Carries out the printf-like formatting behind formatText. formatArguments copies plain text and,
 * at each percent sign, has takeConversion read the flags, width, precision and type. fieldOf then
 * turns the next argument into a prefix and a body, and appendField pads them to the width. The
 * format and the argument list are views that shrink from the front as they are used up. The kind
 * stored in the argument, not just the conversion letter, decides how a value is printed.
 */
#include "basekit/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>

namespace {

using Kind = FormatArgument::Kind;
using Arguments = std::span<const FormatArgument>;

// Bounds width and precision, so that a huge number in the format or in an argument cannot demand
// a huge text.
constexpr int MaxFieldWidth = 1 << 20;
constexpr int DefaultPrecision = 6;

struct Conversion {
    std::wstring_view flags;
    int width = 0;      // negative aligns left
    int precision = -1; // negative means none
    wchar_t type = 0;

    bool hasFlag(wchar_t flag) const { return flags.find(flag) != flags.npos; }
    bool isOneOf(std::wstring_view types) const { return types.find(type) != types.npos; }
};

// Zeros for padding go between the two parts.
struct Field {
    std::wstring prefix;
    std::wstring body;
    // Lets the 0 flag take effect; without it the padding is blanks, as for text, infinities and
    // integers with a precision.
    bool allowsZeros = false;
};

std::wstring_view takeWhile(std::wstring_view& text, std::wstring_view units)
{
    const std::wstring_view taken = text.substr(0, text.find_first_not_of(units));
    text.remove_prefix(taken.size());
    return taken;
}

bool take(std::wstring_view& text, std::wstring_view prefix)
{
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Reads a width or precision. No digits count as 0, so "%.f" asks for no decimals.
int takeCount(std::wstring_view& format, Arguments& arguments)
{
    int count = 0;
    if (!take(format, L"*")) {
        count = leadingInt(takeWhile(format, L"0123456789"));
    } else if (!arguments.empty()) {
        // A star uses up one argument. The cast takes the low 32 bits, which brings back a
        // negative int: -5 as a width means 5, aligned left.
        count = static_cast<int>(arguments.front().integer);
        arguments = arguments.subspan(1);
    }
    return std::clamp(count, -MaxFieldWidth, MaxFieldWidth);
}

// Reads what follows a percent sign.
std::optional<Conversion> takeConversion(std::wstring_view& format, Arguments& arguments)
{
    Conversion conversion;
    conversion.flags = takeWhile(format, L"-+ 0#");
    conversion.width = takeCount(format, arguments);
    if (take(format, L".")) conversion.precision = takeCount(format, arguments);
    // Size modifiers are skipped, since the argument knows its own size. I64 is tried as a whole
    // because "I" would otherwise be taken for the type and refused.
    if (!take(format, L"I64")) takeWhile(format, L"hlLjzt");
    if (format.empty()) return std::nullopt;
    conversion.type = format.front();
    if (!conversion.isOneOf(L"diuxXofFeEgGcs")) return std::nullopt;
    format.remove_prefix(1);
    return conversion;
}

std::wstring signOf(bool isNegative, const Conversion& conversion)
{
    // A plus flag wins over a blank flag.
    return isNegative ? L"-" : conversion.hasFlag(L'+') ? L"+" : conversion.hasFlag(L' ') ? L" " : L"";
}

Field realField(double value, const Conversion& conversion)
{
    const auto style = conversion.isOneOf(L"fF")   ? std::chars_format::fixed
                       : conversion.isOneOf(L"eE") ? std::chars_format::scientific
                                                   : std::chars_format::general;
    const int precision = conversion.precision < 0 ? DefaultPrecision : conversion.precision;
    // The largest double has 309 digits before the point; max_exponent10 is 308, so adding 2 makes
    // room for those and the point. The decimals come on top.
    constexpr int MaxLengthWithoutDecimals = std::numeric_limits<double>::max_exponent10 + 2;
    std::string digits(MaxLengthWithoutDecimals + precision, '\0');
    // The sign is left out here and goes into the prefix, so that zeros can be put between it and
    // the digits.
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), std::abs(value), style, precision).ptr;
    return {signOf(value < 0, conversion), std::wstring(digits.data(), end), std::isfinite(value)};
}

Field integerField(const FormatArgument& argument, const Conversion& conversion)
{
    const bool isSigned = !conversion.isOneOf(L"uxXo");
    const bool isNegative =
        isSigned && argument.kind == Kind::Signed && static_cast<std::int64_t>(argument.integer) < 0;
    // Subtracting in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude
    // no signed type of that size holds.
    std::uint64_t magnitude = isNegative ? 0 - argument.integer : argument.integer;
    // Negative values were widened to 64 bits when stored. Cutting them back makes an int of -1
    // print as 4294967295 with %u, not as a 64-bit number.
    if (!argument.isWide) magnitude = static_cast<std::uint32_t>(magnitude);

    const int base = conversion.isOneOf(L"xX") ? 16 : conversion.type == L'o' ? 8 : 10;
    // One place for each bit, more than bases 8, 10 and 16 need.
    char digits[std::numeric_limits<std::uint64_t>::digits];
    Field field;
    field.body.assign(digits, std::to_chars(digits, std::end(digits), magnitude, base).ptr);
    // The precision is the least number of digits: "%.3d" prints 7 as 007. With none given, the
    // difference is negative and max makes it 0.
    field.body.insert(0, std::max(0, conversion.precision - static_cast<int>(field.body.size())), L'0');
    field.allowsZeros = conversion.precision < 0;
    if (isSigned)
        field.prefix = signOf(isNegative, conversion);
    else if (conversion.hasFlag(L'#') && base != 10)
        field.prefix = base == 16 ? L"0x" : L"0";
    return field;
}

Field numberField(const FormatArgument& argument, const Conversion& conversion)
{
    // A real value stays real under an integer conversion: "%d" prints 2.5 as 2.5, in the general
    // style.
    if (argument.kind == Kind::Real) return realField(argument.real, conversion);
    if (!conversion.isOneOf(L"fFeEgG")) return integerField(argument, conversion);
    // Signed values are converted back from their stored form first, or -1 would become a huge
    // positive number.
    return realField(argument.kind == Kind::Signed ? static_cast<double>(static_cast<std::int64_t>(argument.integer))
                                                   : static_cast<double>(argument.integer),
                     conversion);
}

Field fieldOf(const FormatArgument& argument, const Conversion& conversion)
{
    if (argument.kind == Kind::Text) {
        // For text the precision is the greatest length: "%.3s" prints "abcdef" as "abc". Text is
        // printed as text whatever the conversion is.
        const std::size_t limit = conversion.precision < 0 ? argument.text.size() : conversion.precision;
        return {{}, std::wstring(argument.text.substr(0, limit))};
    }
    // A character prints as itself with %c and %s and as its code otherwise. An integer becomes a
    // character with %c alone.
    if (argument.kind == Kind::Character ? conversion.isOneOf(L"cs")
                                         : argument.kind != Kind::Real && conversion.type == L'c')
        return {{}, std::wstring(1, static_cast<wchar_t>(argument.integer))};
    const Field field = numberField(argument, conversion);
    // Capital conversions raise the prefix too, so "%#X" prints 255 as 0XFF.
    return conversion.isOneOf(L"XFEG") ? Field{toUpper(field.prefix), toUpper(field.body), field.allowsZeros} : field;
}

void appendField(std::wstring& text, const Field& field, const Conversion& conversion)
{
    const std::size_t width = std::abs(conversion.width);
    // min keeps the unsigned difference from wrapping when the field is wider than asked for.
    const std::size_t padding = width - std::min(width, field.prefix.size() + field.body.size());
    // Aligning left comes before the 0 flag, since zeros after a number would change its value.
    if (conversion.hasFlag(L'-') || conversion.width < 0)
        text.append(field.prefix).append(field.body).append(padding, L' ');
    else if (conversion.hasFlag(L'0') && field.allowsZeros)
        text.append(field.prefix).append(padding, L'0').append(field.body);
    else
        text.append(padding, L' ').append(field.prefix).append(field.body);
}

} // namespace

std::wstring formatArguments(std::wstring_view format, std::initializer_list<FormatArgument> argumentList)
{
    Arguments arguments(argumentList.begin(), argumentList.size());
    std::wstring text;
    for (std::size_t percent; (percent = format.find(L'%')) != format.npos;) {
        text += format.substr(0, percent);
        format.remove_prefix(percent + 1);
        // Parsed on a copy, so that a refused conversion leaves the format just after its percent
        // sign.
        std::wstring_view rest = format;
        const std::optional<Conversion> conversion = takeConversion(rest, arguments);
        // Checked after the parse, because a star may have used up the last argument.
        if (conversion && !arguments.empty()) {
            appendField(text, fieldOf(arguments.front(), *conversion), *conversion);
            arguments = arguments.subspan(1);
            format = rest;
        } else {
            text += L'%';
            // Drops the second sign of "%%", so that one is printed. For anything else the
            // characters after the percent sign stay and are copied as plain text.
            take(format, L"%");
        }
    }
    return text.append(format);
}
