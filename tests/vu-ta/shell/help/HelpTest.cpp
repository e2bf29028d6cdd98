/*
 * Checks which help page a context leads to, where the help file is looked for, and how the
 * warning boxes remember being switched off. The topic tests work on a running shell, moving the
 * focus between panes and selecting an output line. The file test needs only a temporary folder,
 * and the warning test answers real dialogs and then reads the stored options.
 */
#include "vu-ta/shell/help/Help.h"

#include "basekit/FileSystem.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/TestHost.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/controls/dialog/QueryDialogIds.h"
#include "vu-ta/shell/help/Warnings.h"
#include "vu-ta/win/Controls.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpTest, TheTopicFollowsTheFocusAndTheSelectedOutputLine)
{
    test::ShellFixture program;
    Shell& shell = program.shell();
    const auto topicIn = [&](PaneId pane) {
        shell.panes.activatePane(pane);
        return getFocusHelpTopic(shell.panes, shell.manager);
    };
    constexpr std::wstring_view OutputPage = helpPageOf(L"HID_Main_MainViewWindows_OutputWindow_");

    // Whichever pane has the focus, there must be a page for it.
    for (const PaneInfo& pane : getPaneTable())
        EXPECT_FALSE(topicIn(pane.id).empty()) << static_cast<int>(pane.id);
    EXPECT_EQ(topicIn(PaneId::Project), helpPageOf(L"HID_Main_MainViewWindows_ProjectView_"));
    EXPECT_EQ(topicIn(PaneId::Output), OutputPage);
    // The list is emptied first so that moving the selection by one reaches the line just written.
    shell.output.list(PaneId::Output).clear();
    shell.output.writeOutput(L"Error 800A: broken");
    shell.output.list(PaneId::Output).selectRelative(1);
    EXPECT_EQ(topicIn(PaneId::Output), helpPageOf(L"HID_Main_ErrorReference_800A_"));

    // Each line fails in its own way: a number without a page, a word that is not a level, and a
    // level without a number. All fall back to the page of the Output pane.
    for (const wchar_t* line : {L"Error 8005: no page", L"Errors 4001", L"Warning "})
        EXPECT_EQ(getOutputLineHelpTopic(line), OutputPage) << line;
}

TEST(HelpTest, PrefersTheInstalledHelpFile)
{
    const test::TempFolder folder;
    const std::wstring program = folder / L"a\\b\\c\\bin\\vu-ta.exe";
    // With no file installed, the answer is a path four levels above the program's folder: from
    // bin through c, b and a to the root of the temporary folder. Nothing has to exist there.
    EXPECT_EQ(findHelpFile(program).str(), folder / L"Doc\\vu-ta.chm");

    const std::wstring installed = folder / L"a\\b\\c\\help\\vu-ta.chm";
    FileSystem::createDirsForFile(installed);
    // An empty file is enough, as the choice depends on its being there and not on its content.
    test::writeFile(installed, "");
    EXPECT_EQ(findHelpFile(program).str(), installed);
}

TEST(WarningsTest, TheBoxSwitchesAWarningOffUnlessTheOperationIsDeclined)
{
    const test::TestHost host;
    ShowAgainOptions& options = *host.config->showAgainOptions;
    const auto answer = [&](Warning kind, bool startsTicked, bool tick, int button) {
        const test::DialogAnswer user{[&](win::WindowRef dialog) {
            test::screenshot(dialog, L"warning" + std::to_wstring(static_cast<int>(kind)));
            const auto box = dialog.item<win::Button>(IDC_QUERY_CHECK);
            EXPECT_EQ(box.isChecked(), startsTicked);
            box.setChecked(tick);
            dialog.sendCommand(button);
        }};
        return showWarning(kind, options);
    };

    // Cancelling declines the operation, so the result is false and the tick is not stored.
    EXPECT_FALSE(answer(Warning::OpenReadOnlyFile, false, true, IDCANCEL));
    EXPECT_TRUE(options.openReadOnlyFile);
    // This warning cannot be declined: even IDCANCEL gives true, and the tick counts.
    EXPECT_TRUE(answer(Warning::ChangesInCalendars, false, true, IDCANCEL));
    EXPECT_FALSE(options.changesInCalendarsWarning);
    // No answer is prepared here, because a warning that is switched off returns true without
    // opening a dialog.
    EXPECT_TRUE(showWarning(Warning::ChangesInCalendars, options));

    // Once cleared, the box of a hint starts cleared.
    EXPECT_TRUE(answer(Warning::AddTemporaryTaskToFilter, true, false, IDOK));
    EXPECT_TRUE(answer(Warning::AddTemporaryTaskToFilter, false, true, IDOK));
    EXPECT_FALSE(options.addTemporaryTaskToFilter);
}

} // namespace
