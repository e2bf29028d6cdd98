#include "vu-ta/automation/ScriptFile.h"
#include "basekit/ErrorText.h"
#include "tests/support/TempFolder.h"
#include "vu-ta/automation/ScriptHost.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::wstring>;

TEST(ScriptFile, LinesAreNumberedThroughAndErrorsFindTheirWayBack)
{
    const test::TempFolder folder;
    test::writeFile(folder / L"a.vbs", "1\r\n2\r\n\xE4\r\n");
    test::writeFile(folder / L"c.vbs", "1");
    const auto files = loadScriptFiles(Lines{folder / L"a.vbs", folder / L"missing.vbs", folder / L"c.vbs"});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].code, L"1\r\n2\r\n\u00E4\r\n\r\n");

    EXPECT_EQ(describeScriptError({.line = 4}, files), Lines{folder / L"a.vbs(4)"});
    EXPECT_EQ(describeScriptError({5, L"Engine", L"Broken", L"x ="}, files),
              (Lines{L"Engine : Broken", L"Source line: \"x =\"", folder / L"c.vbs(1)"}));
    EXPECT_EQ(describeScriptError({std::nullopt, L"Engine", L"Broken"}, files), Lines{L"Engine : Broken"});
    EXPECT_EQ(describeScriptError({.line = 0}, files), Lines{});
}

TEST(ScriptFile, AnErrorWithoutDescriptionSaysItsNumberAndWhatItMeans)
{
    const struct {
        ScriptError error;
        std::wstring text;
    } cases[] = {
        {{.code = static_cast<HRESULT>(0x800A03EA)}, L"Error 1002: Syntax error"},
        {{.source = L"Engine", .code = static_cast<HRESULT>(0x800A001C)}, L"Engine : Error 28: Out of stack space"},
        {{.code = static_cast<HRESULT>(0x800A7FFF)}, L"Error 32767: Unknown error"},
        {{.code = DISP_E_DIVBYZERO}, L"Error 11: Division by zero"},
        {{.code = E_ACCESSDENIED}, L"Error 0x80070005: " + errorText(static_cast<DWORD>(E_ACCESSDENIED))},
        {{.description = L"No way", .code = static_cast<HRESULT>(0x800A0005)}, L"No way"},
        {{.code = static_cast<HRESULT>(0x80040007)},
         L"Error 0x80040007: the script raised error vbObjectError + 7 without a description."},
        {{.code = static_cast<HRESULT>(0x8BAD0001)}, L"Error 0x8BAD0001, which has no description."},
    };
    for (const auto& [error, text] : cases)
        EXPECT_EQ(describeScriptError(error, {}), Lines{text});
}

TEST(ScriptFile, TheEncodingIsTakenFromTheMarkOrTheBytes)
{
    using namespace std::literals;
    const struct {
        std::string_view bytes;
        std::wstring_view text;
    } cases[] = {
        {"K\xC3\xA4se \xE2\x82\xAC"sv, L"K\u00E4se \u20AC"},             // UTF-8 without a mark
        {"\xEF\xBB\xBFK\xC3\xA4se \xE2\x82\xAC"sv, L"K\u00E4se \u20AC"}, // with one
        {"\xFF\xFEK\0\xE4\0 \0\xAC\x20"sv, L"K\u00E4 \u20AC"},           // UTF-16 little-endian
        {"\xFE\xFF\0K\0\xE4\0 \x20\xAC"sv, L"K\u00E4 \u20AC"},           // big-endian
        {"\xFF\xFEK\0x"sv, L"K\uFFFD"},                                  // half a character at the end
        {"K\xE4se \x80"sv, L"K\u00E4se \u20AC"},                         // no UTF-8: the code page, 1252 here
        {""sv, L""},
    };
    ASSERT_EQ(GetACP(), 1252u);
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(decodeScriptText(bytes), text) << testing::PrintToString(std::string(bytes));
}

TEST(ScriptFile, TheEditorOpensAtTheSub)
{
    EXPECT_EQ(findMacroLine(L"' Report\r\nSub Other\r\n\r\n\t sUb Report()\r\nEnd Sub\r\n", L"Report"), 4);
    EXPECT_EQ(findMacroLine(L"' Report\n\nSub Report\nEnd Sub\r\n", L"Report"), 3);
    EXPECT_EQ(findMacroLine(L"Function Report\r\nEnd Function\r\n\r\n", L"Report"), 3);
}

} // namespace
