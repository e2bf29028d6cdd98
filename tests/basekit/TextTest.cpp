/*
 * Pins down the text helpers by exact results: UTF-8 conversion, printf-like formatting, comparing
 * without case, cutting and number parsing, followed by Base64. Most inputs sit at a limit or are
 * malformed, because there the helpers promise a definite result instead of failing.
 */
#include "basekit/Text.h"
#include "basekit/Base64.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Text, Utf8RoundTripsAndReplacesWhatIsMalformed)
{
    // Holds the last character of two UTF-8 bytes, U+07FF, the first of three, U+0800, and two
    // that need surrogate pairs.
    const std::wstring text = L"a\u00E4\u07FF\u0800\u20AC\U0001F600\U0010FFFF";
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    // The surrogates stand in the wrong order, so each is alone and is replaced by itself.
    EXPECT_EQ(toUtf8(std::wstring{0xDE00, L'a', 0xD83D}), "\uFFFDa\uFFFD");
    EXPECT_EQ(fromUtf8("a\xFFz"), L"a\uFFFDz");
    EXPECT_FALSE(isValidUtf8("\xE4"));
}

TEST(Text, FormatsAsPrintfDoes)
{
    EXPECT_EQ(formatText(L"%5d|%-5d|%05d|%+d|%.3d|%*d", 42, 42, -42, 42, 7, 3, 1), L"   42|42   |-0042|+42|007|  1");
    EXPECT_EQ(formatText(L"%u %04X %#x %lld %I64u", -1, 0xAB, 255, LLONG_MIN, ULLONG_MAX),
              L"4294967295 00AB 0xff -9223372036854775808 18446744073709551615");
    EXPECT_EQ(formatText(L"%.2f %06.1f %g %e %.0f%%", 1.255001, -2.5, 0.5, 1500.0, 99.6),
              L"1.26 -002.5 0.5 1.500000e+03 100%");
    EXPECT_EQ(formatText(L"%s%-3ls|%.2s%c", L"a", std::wstring(L"b"), std::wstring_view(L"cde"), L'f'), L"ab  |cdf");
}

TEST(Text, AFormatThatDoesNotFitItsArgumentsIsHarmless)
{
    // Arguments are printed by their own type, whatever the letter says: 7 under %s, text under
    // %d, and the int 2 as 2.0. Once they run out, the remaining placeholders stay as written.
    EXPECT_EQ(formatText(L"%s %d %.1f %s %n %", 7, L"text", 2), L"7 text 2.0 %s %n %");
    EXPECT_EQ(formatText(L"[%s]", static_cast<const wchar_t*>(nullptr)), L"[]");
}

TEST(Text, ComparesAndCuts)
{
    EXPECT_TRUE(equalsNoCase(L"\u00C4rger", L"\u00E4RGER"));
    EXPECT_TRUE(equalsNoCase({}, L""));
    EXPECT_LT(compareNoCase(L"a", L"B"), 0);
    EXPECT_FALSE(endsWithNoCase(L"px", L".px"));
    EXPECT_EQ(findNoCase(L"abcABC", L"BC", 2), 4u);
    EXPECT_EQ(findNoCase(L"abc", L"c", 9), std::wstring::npos);
    EXPECT_EQ(trim(L" \t\r\n"), L"");
    EXPECT_EQ(split(L"a,,b,", L','), (std::vector<std::wstring_view>{L"a", L"", L"b", L""}));
    // The replacement contains the pattern, so inserted text must not be searched again.
    EXPECT_EQ(replaceAll(L"a&b&", L"&", L"&&"), L"a&&b&&");
}

TEST(Text, ParsesNumbersStrictlyOrLeniently)
{
    EXPECT_EQ(parseInt(L" -2147483648 "), INT_MIN);
    EXPECT_EQ(parseUnsigned(L"+4294967295"), UINT_MAX);
    EXPECT_FALSE(parseInt(L"2147483648"));
    EXPECT_FALSE(parseUnsigned(L"-1"));
    for (const wchar_t* text : {L"", L"-", L"--1", L"1x", L"1,5", L"1 2", L"nan", L"inf", L"1e999"})
        EXPECT_FALSE(parseInt(text) || parseDouble(text)) << toUtf8(text);

    EXPECT_EQ(leadingInt(L" -12x"), -12);
    EXPECT_EQ(leadingInt(L"99999999999999999999999"), INT_MAX);
    // A minus wraps around here, whereas the strict parseUnsigned refuses it.
    EXPECT_EQ(leadingUnsigned(L"-1"), UINT_MAX);
    EXPECT_EQ(leadingDouble(L"1.5e"), 1.5);
    EXPECT_EQ(doubleToText(0.1), L"0.1");
    // The text must carry enough digits to give back the identical double.
    EXPECT_EQ(parseDouble(doubleToText(-1.0 / 3e20)), -1.0 / 3e20);
}

TEST(Base64, RoundTripsAndStopsAtAForeignCharacter)
{
    using BaseKit::Base64;
    // The inputs cover both paddings and none. The last gives its length of 4 explicitly, since a
    // zero byte would otherwise end it.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {{"\xFB\xFF\0\xFE", 4}, "+/8A/g=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::encode(bytes.data(), bytes.size()), text);
        EXPECT_EQ(Base64::decode(text), bytes);
    }
    // The Y before the line break is an incomplete group and yields no byte.
    EXPECT_EQ(Base64::decode("YWJjY\nYWJj"), "abc");
    EXPECT_EQ(Base64::decode("YQ==YWJj"), "a");
}

} // namespace
