/*
 * Changes settings through the preferences and layout dialogs of a running shell and checks that
 * they reach the views, the macros, the settings file and a restarted shell. The handler of a
 * DialogAnswer plays the user while the command or key that opened the dialog is still running;
 * effects are checked inside it when the dialog must stay open, and afterwards otherwise. Applied
 * settings outlive a single shell, so the fixture puts the defaults back when it is destroyed.
 */
#include "basekit/Calendar.h"
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/settings/ApplySettings.h"
#include "vu-ta/settings/StoredLayoutIds.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"

#include <gtest/gtest.h>

namespace {

class SettingsInShell : public testing::Test, public test::ShellFixture {
protected:
    // Without this, a date format such as "D.M.YY" would still be in force for the next test.
    ~SettingsInShell() override { applySettings(makeCounted<AppConfig>()); }

    /// The first page that has such a control, in the order of the tabs.
    static win::WindowRef pageWith(win::WindowRef dialog, int control)
    {
        // The walk does not stop at a match, so if several pages have the control, the last one in
        // window order is returned. The result is empty if none has it.
        win::WindowRef found;
        for (win::WindowRef page = GetWindow(dialog, GW_CHILD); page; page = GetWindow(page, GW_HWNDNEXT))
            if (page.item(control)) found = page;
        return found;
    }

    static CListImpl& listIn(win::WindowRef dialog, int id)
    {
        return dynamic_cast<CListImpl&>(*win::Window::fromHandle(pageWith(dialog, id).item(id)));
    }

    PlanView& projectView() { return *shell().panes.find<PlanView>(PaneId::Project); }
};

TEST_F(SettingsInShell, ApplyChangesDatesColoursFontAndToolbarWhileTheDialogStaysOpen)
{
    test::Plan plan;
    plan.task(L"Design", 2, plan.resource(L"Ann", plan.calendar()));
    open(plan);
    const int rowHeight = projectView().list().rowHeight();
    const std::vector<int> standardToolbar = shell().config->toolbarCommands;
    constexpr COLORREF Pink = RGB(255, 0, 200);
    // Written to the configuration before the dialog opens but not applied here; pressing Apply
    // has to bring them to the views.
    shell().config->appearance->fontSize = 14;
    shell().config->appearance->listGridColor = Pink;

    const test::DialogAnswer user([&](win::WindowRef dialog) {
        pageWith(dialog, IDC_SHORT_DATES).item(IDC_SHORT_DATES).setText(L"D.M.YY");
        // An emptied command list must not give an empty toolbar: the standard commands are
        // expected to remain.
        listIn(dialog, IDC_CURRENT_COMMANDS).deleteAllItems();
        test::click(dialog.item(IDC_APPLY));
        EXPECT_TRUE(dialog.containsWindow(GetFocus()));
        EXPECT_EQ(Calendar::getString(test::PlanStartDay), L"7.1.30");
        EXPECT_GT(projectView().list().rowHeight(), rowHeight);
        EXPECT_EQ(shell().config->toolbarCommands, standardToolbar);
    });
    test::pressKey(VK_F7, {VK_MENU});
    EXPECT_GT(test::capture(projectView().list()).count(Pink), 0);
    test::screenshot(frame(), L"settings-applied");
}

TEST_F(SettingsInShell, UntickedRuleStaysSilentAlsoAfterARestart)
{
    // The rule list shows this number in hexadecimal, as "8002", while the search in the settings
    // file uses std::to_string and so looks for "32770".
    constexpr unsigned Cycle = 0x8002;
    test::Plan plan;
    const CITask egg = plan.task(L"Egg", 1), hen = plan.task(L"Hen", 1);
    test::link(egg, hen);
    test::link(hen, egg);
    open(plan);
    run(Command::CheckProject);
    ASSERT_TRUE(findTask(L"Egg")->getCheckErrors().contains(Cycle));

    const test::DialogAnswer user([&](win::WindowRef dialog) {
        CListImpl& rules = listIn(dialog, IDC_RULE_LIST);
        for (int row = 0; row < rules.getItemCount(); ++row)
            if (rules.getItemText(row, 0) == L"8002") rules.setItemText(row, 3, L"0");
        dialog.sendCommand(IDOK);
    });
    run(Command::Preferences);
    // No check is run between OK and this line, so switching the rule off must itself remove the
    // finding.
    EXPECT_FALSE(findTask(L"Egg")->getCheckErrors().contains(Cycle));
    EXPECT_NE(test::readFile(SettingsFile::path()).find(std::to_string(Cycle)), std::string::npos);

    // With the defaults applied first, the rule can only be silent after the restart if start has
    // read that from the settings file.
    applySettings(makeCounted<AppConfig>());
    start();
    open(plan);
    run(Command::CheckProject);
    EXPECT_FALSE(findTask(L"Egg")->getCheckErrors().contains(Cycle));
}

TEST_F(SettingsInShell, MacrosOfANewFolderAreLoadedAtOnce)
{
    test::writeFile(folder / L"team\\Greet.vbs", "Sub Greet\r\nEnd Sub\r\n");
    const test::DialogAnswer user([&](win::WindowRef dialog) {
        pageWith(dialog, IDC_MACRO_PATH).item(IDC_MACRO_PATH).setText(folder / L"team");
        dialog.sendCommand(IDOK);
    });
    run(Command::Preferences);
    EXPECT_EQ(shell().macros.getMacroNames(), std::vector<std::wstring>{L"Greet"});
}

TEST_F(SettingsInShell, AddedLayoutBringsItsArrangementBack)
{
    run(Command::ShowResourceView);
    const test::DialogAnswer user([](win::WindowRef dialog) {
        test::click(dialog.item(IDC_ADD_LAYOUT));
        test::typeText(L"People");
        // The added layout must be kept although the dialog is left with Cancel.
        test::click(dialog.item(IDCANCEL));
    });
    run(Command::ManageViewLayouts);
    EXPECT_EQ(shell().config->viewSettings->name, L"People");

    // Leaves the resource view first, so that the stored layout has something to bring back.
    run(Command::ShowProjectView);
    run(Command::FirstViewLayout);
    EXPECT_TRUE(shell().panes.isVisible(PaneId::Resources));
}

TEST_F(SettingsInShell, DeveloperDialogsOpenByKeyWordAndOnATaskOfAChart)
{
    test::Plan plan;
    plan.task(L"Design", 2, plan.resource(L"Ann", plan.calendar()));
    open(plan);
    {
        const test::DialogAnswer timing{IDCANCEL};
        // Held only within this block; the keys are released before the answer is destroyed and
        // before the clicks below hold them again.
        const test::HeldKeys keys{VK_CONTROL, VK_SHIFT, VK_MENU};
        for (const char key : {'K', 'V', 'K', 'W'})
            test::pressKey(key);
    }

    const auto pickFirstRow = [&](PaneId pane) {
        shell().panes.activatePane(pane);
        test::pump();
        ChartView& chart = shell().panes.find<PlanView>(pane)->chart();
        const test::HeldKeys keys{VK_CONTROL, VK_SHIFT, VK_MENU};
        test::doubleClick(chart, {5, chart.getRowRect(0).center().y});
    };
    const test::DialogAnswer details{IDCANCEL};
    // The resource chart comes first, as its first row is a resource and not a task. One answer
    // serves both clicks, so wasShown must be asked before the project chart opens the dialog.
    pickFirstRow(PaneId::Resources);
    EXPECT_FALSE(details.wasShown());
    pickFirstRow(PaneId::Project);
    EXPECT_EQ(details.caption(), L"Task Details");
}

} // namespace
