/*
 * Covers keys that act outside the ordinary commands, and the text dump of a project. Typed
 * letters are gathered into words, and a word entered with Ctrl, Alt and Shift held switches a
 * debugging aid. Keys bound to macros are tried after a restart of the shell, which shows that the
 * bindings were stored.
 */
#include "schedcore/DayNodeArray.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/shell/keys/DebugDump.h"

#include <gtest/gtest.h>

namespace {

class KeysTest : public testing::Test, public test::ShellFixture {};

TEST(KeySequenceTest, APauseOrATwelfthKeyStartsANewWord)
{
    KeySequence sequence;
    // This time lies just before the 32-bit counter wraps. Up to 100 it is 256 + 100 = 356
    // milliseconds, so J still joins Q; the next key comes 1001 milliseconds later and starts
    // anew.
    sequence.add(L'Q', 0xFFFF'FF00);
    EXPECT_EQ(sequence.add(L'J', 100), L"QJ");
    EXPECT_EQ(sequence.add(L'W', 1101), L"W");
    // W and ten X make eleven keys, so K is the twelfth.
    for (int count = 0; count < 10; ++count)
        sequence.add(L'X', 1200);
    EXPECT_EQ(sequence.add(L'K', 1200), L"K");
}

TEST_F(KeysTest, AKeyWordNeedsAllThreeModifiers)
{
    for (const char key : {'K', 'W', 'J'})
        test::pressKey(key, {VK_CONTROL, VK_MENU});
    EXPECT_FALSE(shell().config->showDebugMessages);

    const test::HeldKeys held{VK_CONTROL, VK_MENU, VK_SHIFT};
    for (const char key : {'K', 'W', 'J'})
        test::pressKey(key);
    EXPECT_TRUE(shell().config->showDebugMessages);
    EXPECT_EQ(shell().output.list(PaneId::Output).lines().at(0).text, L"Debug messages enabled");
}

TEST_F(KeysTest, BoundKeysSurviveARestartAndComeBeforeTheCommands)
{
    shell().macroKeys.shortcuts.setCommandShortcut(L"Macros.Report", L"Ctrl-R");
    shell().macroKeys.shortcuts.setCommandShortcut(L"Macros.Tidy", L"Alt-X");
    // The prefix is in lower case here, and pressing F2 runs no macro.
    shell().macroKeys.shortcuts.setCommandShortcut(L"macros.None", L"F2");
    start();
    open(test::Plan{});

    std::wstring ran;
    shell().macroKeys.executeMacro = [&](std::wstring_view macro) { ran += macro; };
    test::pressKey('R', {VK_CONTROL});
    test::pressKey(VK_F2);
    test::pressKey('X', {VK_MENU});
    EXPECT_EQ(ran, L"ReportTidy");
    EXPECT_FALSE(database().isModified());
}

TEST(DebugDumpTest, WritesEachTaskWithItsAllocationsAtAnyDepth)
{
    const test::Plan plan;
    const CIResource ann = plan.resource(L"Ann");
    CITask task = plan.task(L"Top");
    task->createSprintAssign(); // without a reservation
    constexpr int Depth = 200;
    for (int level = 0; level < Depth; ++level)
        task = plan.subtask(task, L"Deep", 1.5);

    // Both pieces lie on day 100. The dump gives the start in minutes, 100 * 1440 + 30 = 144030,
    // and the amounts added up, 120 + 60 = 180.
    const DayPiece pieces[] = {{100, 30, 120}, {100, 200, 60}};
    std::vector<unsigned char> packed;
    packAllocations(pieces, packed);
    test::assign(task, ann)->setAllocations(packed);

    const std::wstring dump = dumpProject(plan.root);
    const std::wstring indent(3 * Depth, L' ');
    EXPECT_TRUE(dump.starts_with(L" ** Name                      \"Top ("));
    EXPECT_TRUE(dump.ends_with(L"\n" + indent + L"AllocArrayStart      144030\n" + indent +
                               L"AllocArrayAmount     180\n" + indent +
                               L"Work                 720 (2160, 1.500000)\nResource : Ann\n"));
    // There are 201 tasks, the top one and 200 below it, with 13 lines each. The last line, naming
    // the resource, makes 2614.
    EXPECT_EQ(std::ranges::count(dump, L'\n'), 13 * (Depth + 1) + 1);
}

} // namespace
