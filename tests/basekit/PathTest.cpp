/*
 * Checks how FilePathString joins, shortens and expands Windows paths, and how FileSystem takes
 * names apart. Most tests are tables of input and expected text, so a new case is one more row.
 * Only the text of a path matters here; none of these files or folders has to exist.
 */
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"

#include <gtest/gtest.h>

namespace {

TEST(FilePathString, StepsLikeAShell)
{
    // Each row holds the start, the step and the result. A step that begins with a backslash keeps
    // only the drive, one with a drive replaces everything. Dots act only as a whole component, so
    // "..notes.px" and "b.." are plain names. Leading ".." stay where there is nothing to remove.
    const wchar_t* cases[][3] = {{L"C:/dir//sub/", L"", LR"(C:\dir\sub)"},
                                 {L"//server/share", L"x/", LR"(\\server\share\x)"},
                                 {LR"(C:\a\b)", LR"(..\c)", LR"(C:\a\c)"},
                                 {LR"(C:\a\b)", LR"(\x)", LR"(C:\x)"},
                                 {LR"(C:\a\b)", LR"(D:\y\..\z)", LR"(D:\z)"},
                                 {LR"(C:\a\b)", L".", LR"(C:\a\b)"},
                                 {LR"(C:\a\b.px)", L"..", LR"(C:\a)"},
                                 {LR"(C:\a)", LR"(b\..\..\c)", LR"(C:\c)"},
                                 {LR"(C:\a)", LR"(b\.\..\c)", LR"(C:\a\c)"},
                                 {LR"(C:\a)", L"..notes.px", LR"(C:\a\..notes.px)"},
                                 {LR"(C:\a)", LR"(b..\c)", LR"(C:\a\b..\c)"},
                                 {L"", LR"(C:\..\x)", LR"(C:\..\x)"},
                                 {L"", L"sub", LR"(.\sub)"},
                                 {L"", LR"(..\x)", LR"(..\x)"},
                                 {LR"(..\..\a)", L"x", LR"(..\..\a\x)"}};
    for (const auto& [start, step, expected] : cases)
        EXPECT_STREQ((FilePathString(start) << step).c_str(), expected);

    FilePathString share = LR"(\\server\share)";
    EXPECT_FALSE(share.isRootPath());
    // The first ".." removes share, the second would leave the server and fails. The path stays at
    // the point reached, and x is not entered.
    EXPECT_FALSE(share.changeDir(LR"(..\..\x)"));
    EXPECT_EQ(share.str(), LR"(\\server)");
    EXPECT_TRUE(share.isRootPath());
}

TEST(FilePathString, BecomesRelativeAtComponentBoundaries)
{
    // Each row holds the path, the base and the result. Case and a trailing backslash in the base
    // do not matter. "C:\ab" is not inside "C:\a" although the text begins alike, and a path on
    // another drive or server stays absolute.
    const wchar_t* cases[][3] = {{LR"(C:\a\c)", LR"(C:\a\b)", LR"(..\c)"},
                                 {LR"(C:\a\b\c)", LR"(c:\A\)", LR"(.\b\c)"},
                                 {LR"(C:\a)", LR"(C:\a)", L"."},
                                 {LR"(C:\ab)", LR"(C:\a)", LR"(..\ab)"},
                                 {LR"(C:\a)", LR"(C:\a\b)", LR"(..\..\a)"},
                                 {LR"(D:\x)", LR"(C:\y)", LR"(D:\x)"},
                                 {LR"(\\one\x)", LR"(\\other\x)", LR"(\\one\x)"}};
    for (const auto& [text, base, expected] : cases) {
        FilePathString path = text;
        path.makeRelative(base);
        EXPECT_STREQ(path.c_str(), expected);
        // Stepping from the base along the result must lead back to the path. One row comes back
        // in the base's spelling, as the relative part no longer holds the shared folders.
        EXPECT_STREQ((FilePathString(base) << path).c_str(), path.str() == LR"(.\b\c)" ? LR"(c:\A\b\c)" : text);
    }
}

TEST(FilePathString, ExpandsTheEnvironmentUpToAnUnknownName)
{
    ::SetEnvironmentVariableW(L"PLANS", L"C:/plans/");
    ::SetEnvironmentVariableW(L"ITSELF", L"%ITSELF%");
    // Replacement ends at the first unknown name, so the later %PLANS% stays. The value of ITSELF
    // is not expanded again, which would never end, and a single percent sign begins no name.
    const wchar_t* cases[][2] = {{LR"(%PLANS%\%NO_SUCH%\%PLANS%)", LR"(C:\plans\%NO_SUCH%\%PLANS%)"},
                                 {L"%ITSELF%", L"%ITSELF%"},
                                 {L"100%", L"100%"}};
    for (const auto& [text, expected] : cases) {
        FilePathString path = text;
        path.replaceEnvironmentStrings();
        EXPECT_STREQ(path.c_str(), expected);
    }
}

TEST(FileSystem, SplitsNamesOfAnyLength)
{
    // Longer than MAX_PATH, so a buffer of that size would cut it.
    const std::wstring title(400, L'n');
    // Only the last dot starts the extension, so ".v2" belongs to the title.
    EXPECT_EQ(FileSystem::getFileTitle(L"C:\\a.b/" + title + L".v2.px"), title + L".v2");
    // The dot of a folder must not be taken for that of the file.
    EXPECT_EQ(FileSystem::getFileExtension(LR"(C:\a.b\plan)"), L"");
    EXPECT_EQ(FileSystem::getFileExtension(L"plan.px"), L".px");
    // Without any backslash, the colon of the drive ends the folder part.
    EXPECT_EQ(FileSystem::getFileName(L"C:plan.px"), L"plan.px");
    EXPECT_EQ(FileSystem::getFileName(FileSystem::getTempFileName(L"px")).size(), 34u);
}

} // namespace
