/*
 * Checks how VBScript text is split into its procedures and the statements that remain, and which
 * names a piece of code uses. Each case of the table goes through outlineScript; found then turns
 * the offsets of the result into text, and squeezed shortens the remainder, so that both compare
 * with plain literals. Text that cannot be split with certainty must give no outline at all.
 */
#include "vu-ta/automation/ScriptOutline.h"

#include <gtest/gtest.h>

namespace {

struct Found {
    std::wstring name;
    bool isPrivate;
    bool hasParameters;
    unsigned line;
    std::wstring text;
    bool operator==(const Found&) const = default;
};

// The outline holds offsets, so the code passed here must be the very text that was outlined. The
// end is the offset just past the procedure, which makes the length end - begin.
std::vector<Found> found(std::wstring_view code, const ScriptOutline& outline)
{
    std::vector<Found> procedures;
    for (const ScriptProcedureText& procedure : outline.procedures)
        procedures.push_back({procedure.name, procedure.isPrivate, procedure.hasParameters, procedure.line,
                              std::wstring(code.substr(procedure.begin, procedure.end - procedure.begin))});
    return procedures;
}

// Drops a blank only when the result already ends in one, so line breaks are kept and the table
// need not count the blanks that took a procedure's place.
std::wstring squeezed(const std::wstring& text)
{
    std::wstring result;
    for (const wchar_t c : text)
        if (c != L' ' || !result.ends_with(L' ')) result += c;
    return result;
}

TEST(ScriptOutline, FindsTheProceduresAndLeavesTheRestOnItsLines)
{
    const struct {
        std::wstring_view code;
        std::vector<Found> procedures;
        std::wstring_view rest; ///< with each run of blanks as one
    } cases[] = {
        {L"Sub A\r\n  x = 1\r\nEnd Sub\r\nTrace 2\r\n",
         {{L"A", false, false, 0, L"Sub A\r\n  x = 1\r\nEnd Sub"}},
         L" \r\n \r\n \r\nTrace 2\r\n"},
        {L"Private Sub P(x)\nend sub\nPUBLIC FUNCTION F( )\nEnd Function",
         {{L"P", true, true, 0, L"Private Sub P(x)\nend sub"},
          {L"F", false, false, 2, L"PUBLIC FUNCTION F( )\nEnd Function"}},
         L" \n \n \n "},
        // Statements on one line, and words in strings and comments that are none.
        {L"x = 1 : Sub A : Trace \"End Sub:\" : End Sub ' End Sub\n",
         {{L"A", false, false, 0, L"Sub A : Trace \"End Sub:\" : End Sub"}},
         L"x = 1 : ' End Sub\n"},
        {L"' Sub Fake\nRem Sub Fake : End Sub\nSub _\n  Real\nEnd Sub",
         {{L"Real", false, false, 2, L"Sub _\n  Real\nEnd Sub"}},
         L"' Sub Fake\nRem Sub Fake : End Sub\n \n \n "},
        {L"d = #1/1/2000 10:00:00#\nIf d Then\n  x = 1\nEnd If\nSub A()\nEnd Sub",
         {{L"A", false, false, 4, L"Sub A()\nEnd Sub"}},
         L"d = #1/1/2000 10:00:00#\nIf d Then\n x = 1\nEnd If\n \n "},
        {L"Sub Gr\u00F6\u00DFe(a, _\n    b)\nEnd Sub",
         {{L"Gr\u00F6\u00DFe", false, true, 0, L"Sub Gr\u00F6\u00DFe(a, _\n    b)\nEnd Sub"}},
         L" \n \n "},
        // A class keeps its members, and stays with the file's own statements.
        {L"Class C\n  Sub M\n  End Sub\nEnd Class\nSub A\nEnd Sub",
         {{L"A", false, false, 4, L"Sub A\nEnd Sub"}},
         L"Class C\n Sub M\n End Sub\nEnd Class\n \n "},
    };
    for (const auto& [code, procedures, rest] : cases) {
        const std::optional<ScriptOutline> outline = outlineScript(code);
        ASSERT_TRUE(outline) << std::wstring(code);
        EXPECT_EQ(found(code, *outline), procedures) << std::wstring(code);
        // The squeezed comparison cannot see a wrong number of blanks, so the full length is
        // checked here: it keeps what follows a procedure at its place in the file.
        EXPECT_EQ(outline->rest.size(), code.size()) << std::wstring(code);
        EXPECT_EQ(squeezed(outline->rest), rest) << std::wstring(code);
        EXPECT_FALSE(outline->optionExplicit);
    }
    EXPECT_TRUE(outlineScript(L"option explicit\nDim x").value().optionExplicit);
}

TEST(ScriptOutline, WhatItCannotTellIsLeftToTheEngineWhole)
{
    // In turn: a Sub without its end, a name in brackets, a Property outside a class, a Sub within
    // a Sub, an end without a start and a class left open.
    for (const std::wstring_view code : {L"Sub A\n", L"Sub [odd name]\nEnd Sub", L"Property Get X\nEnd Property",
                                         L"Sub A\nSub B\nEnd Sub\nEnd Sub", L"End Sub", L"Class C\n"})
        EXPECT_FALSE(outlineScript(code)) << std::wstring(code);
}

TEST(ScriptOutline, NamesUsedLeaveOutMembersStringsAndComments)
{
    // Names come in lower case, in order and with repeats, so "with" is there twice. B and G
    // follow a dot, D is in a string, E and F are in comments.
    EXPECT_EQ(namesUsedIn(L"Call a.B(C, \"D\") ' E\nREM F\nWith x : .G : End With"),
              (std::vector<std::wstring>{L"call", L"a", L"c", L"with", L"x", L"end", L"with"}));
}

} // namespace
