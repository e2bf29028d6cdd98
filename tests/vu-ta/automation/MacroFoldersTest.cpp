/*
 * Checks the search patterns that getMacroFolders builds from a user folder and a shared one.
 */
#include "vu-ta/automation/MacroFolders.h"

#include <windows.h>

#include <gtest/gtest.h>

TEST(MacroFoldersTest, ExpandsTheSharedFolderAndKeepsAnEmptyOneEmpty)
{
    // Must be set before the call, which expands it and turns the slash into a backslash.
    SetEnvironmentVariableW(L"VUTA_TEAM", L"D:\\team");
    const MacroFolders folders = getMacroFolders(L"C:\\me", L"%VUTA_TEAM%/macros");
    EXPECT_EQ(folders.userPattern, L"C:\\me\\macros\\*.vbs");
    EXPECT_EQ(folders.sharedPattern, L"D:\\team\\macros\\*.vbs");
    EXPECT_EQ(getMacroFolders(L"C:\\me", L"").sharedPattern, L"");
}
