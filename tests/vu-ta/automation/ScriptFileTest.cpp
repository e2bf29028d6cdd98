#include "vu-ta/automation/ScriptFile.h"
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

TEST(ScriptFile, TheEditorOpensAtTheSub)
{
    EXPECT_EQ(findMacroLine(L"' Report\r\nSub Other\r\n\r\n\t sUb Report()\r\nEnd Sub\r\n", L"Report"), 4);
    EXPECT_EQ(findMacroLine(L"' Report\n\nSub Report\nEnd Sub\r\n", L"Report"), 3);
    EXPECT_EQ(findMacroLine(L"Function Report\r\nEnd Function\r\n\r\n", L"Report"), 3);
}

} // namespace
