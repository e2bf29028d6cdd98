/*
 * Works through the preferences dialog tab by tab and compares its controls with the settings
 * behind them. The fixture's edit() opens the dialog on a chosen tab and runs a script on the
 * visible page; changes wait there until Apply or Enter stores them. Tests therefore read the
 * settings inside the script to see what is still pending, and after it to see what has lasted.
 */
#include "tests/vu-ta/settings/SettingsFixture.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/controls/WindowPositions.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/settings/preferences/PreferencesDlg.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"

#include <colordlg.h>
#include <dlgs.h>

namespace {

// The values are the positions of the tabs in the dialog. TabCount is one past the last and also
// serves as a tab that does not exist.
enum Tab { ViewTab, DefaultsTab, AppearanceTab, ToolbarTab, ChecksTab, WarningsTab, SystemTab, TabCount };

class Preferences : public SettingsFixture {
protected:
    /// Opens the dialog on that tab and lets the script work on the page. A dialog that is left open is cancelled.
    int edit(int tab, const std::function<void(win::WindowRef page)>& script)
    {
        // The dialog takes its first tab from the remembered window position, so this has to be
        // set before it opens.
        getWindowPosition(L"Preferences")->activeTab = tab;
        const test::DialogAnswer user([&](win::WindowRef window) {
            dialog = window;
            script(shownPage());
        });
        return CPreferencesDlg{config, *this}.doModal(frame.window);
    }

    win::WindowRef shownPage() const
    {
        // Pages are child dialogs, known by #32770, the window class of Windows dialogs, and the
        // visible one is current. The result is null if there is none.
        win::WindowRef child = GetWindow(dialog, GW_CHILD);
        while (child && !(child.isVisible() && child.className() == L"#32770"))
            child = GetWindow(child, GW_HWNDNEXT);
        return child;
    }

    void apply() const { dialog.sendCommand(IDC_APPLY); }

    static void retype(win::Edit field, std::wstring_view text)
    {
        field.setFocus();
        field.selectAll();
        test::typeText(text);
    }

    // Set when the script starts and of no use after edit() has returned, as the window is gone by
    // then.
    win::WindowRef dialog;
};

TEST_F(Preferences, EachTabShowsItsPageAndHelpAndTheLastOneIsRemembered)
{
    const std::vector<std::wstring> expected{std::wstring(helpPageOf(L"HID_Main_Preferences_ViewSettings_")),
                                             std::wstring(helpPageOf(L"HID_Main_Preferences_Defaults_")),
                                             std::wstring(helpPageOf(L"HID_Main_Preferences_Appearance_")),
                                             std::wstring(helpPageOf(L"HID_Main_Preferences_ToolbarSetup_")),
                                             std::wstring(helpPageOf(L"HID_Main_Preferences_CheckSettings_")),
                                             std::wstring(helpPageOf(L"HID_Main_Preferences_ShowAgain_")),
                                             std::wstring(helpPageOf(L"HID_Main_Preferences_SystemSetup_"))};
    config->toolbarCommands = {int{idOf(Command::New)}, AppConfig::ToolbarSeparator, int{idOf(Command::Undo)}};
    edit(TabCount, [&](win::WindowRef page) {
        EXPECT_TRUE(page.item(IDC_SHOW_HOURS).isVisible()) << "A tab that does not exist gives the first.";
        const auto tabs = dialog.item<win::TabControl>(IDC_PREFERENCES_TABS);
        for (int tab = 0; tab < TabCount; ++tab) {
            test::click(tabs, tabs.tabRect(tab).center());
            dialog.sendCommand(Command::DialogHelp);
            screenshots(dialog, L"preferences-" + std::to_wstring(tab));
        }
    });
    EXPECT_EQ(frame.helpPages, expected);
    EXPECT_EQ(getWindowPosition(L"Preferences")->activeTab, SystemTab);
}

TEST_F(Preferences, CancelDropsWhatIsPendingButNotWhatWasApplied)
{
    config->showDebugMessages = true;
    config->appearance->fixedStartListMarker = false;
    const int result = edit(ViewTab, [&](win::WindowRef page) {
        test::click(page.item(IDC_SHOW_HOURS));
        test::click(page.item(IDC_VERTICAL_GRID));
        page.item(IDC_FULL_DATES).setText(L"DD");
        screenshots(dialog, L"preferences-edited");
        apply();
        // Typed after Apply, so Escape drops this text alone and applied stays at 1.
        page.item(IDC_TASK_FORMAT).setText(L"dropped");
        test::pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(config->showHoursAsWorkTime);
    EXPECT_FALSE(config->appearance->showCalendarVerticalGrid);
    EXPECT_EQ(config->fullDateDisplayString, L"DD") << "Resizing must not complete it.";
    EXPECT_EQ(config->taskDisplayString, AppConfig::getDefault(&AppConfig::taskDisplayString));
    EXPECT_TRUE(config->showDebugMessages);
    EXPECT_FALSE(config->appearance->fixedStartListMarker);
}

TEST_F(Preferences, NumbersAreLimitedAlsoWhenEnterEndsTheTyping)
{
    const Appearance& appearance = *config->appearance;
    edit(ViewTab, [&](win::WindowRef page) {
        retype(page.item<win::Edit>(IDC_MIN_PIXELS), L"80");
        // Enter ends the dialog with the focus still in the field, so the limits cannot depend on
        // the field losing it.
        test::pressKey(VK_RETURN);
    });
    EXPECT_EQ(appearance.minPixelsPerDay, 80);
    EXPECT_EQ(appearance.maxPixelsPerDay, 80);

    edit(ViewTab, [&](win::WindowRef page) {
        page.item(IDC_MIN_PIXELS).setFocus();
        // Up finds 80 already at the maximum, and Down then gives the 79 that is stored in the
        // end. Tab cuts 150 to 100 in the field itself, while the 25 columns are limited to 10
        // through Enter.
        test::pressKey(VK_UP);
        EXPECT_EQ(page.item(IDC_MIN_PIXELS).text(), L"80") << "The arrow stops at the maximum.";
        test::pressKey(VK_DOWN);
        retype(page.item<win::Edit>(IDC_MAX_PIXELS), L"150");
        test::pressKey(VK_TAB);
        EXPECT_EQ(page.item(IDC_MAX_PIXELS).text(), L"100");
        retype(page.item<win::Edit>(IDC_TASK_COLUMNS), L"25");
        test::pressKey(VK_RETURN);
    });
    EXPECT_EQ(appearance.minPixelsPerDay, 79);
    EXPECT_EQ(appearance.sprintTaskColumns, 10);
}

TEST_F(Preferences, TaskDefaultsChangeOnlyToSoundValuesThatWereEntered)
{
    DatabaseDefaults& defaults = *config->objectDefaults;
    // Neither value is entered before the first Apply, so storing the page for another field must
    // not round the work or replace the type. Position 1 of the start list is stored as 2.
    defaults.taskDefaultWork = 0.125;
    defaults.taskDefaultAllocationType = 9;
    edit(DefaultsTab, [&](win::WindowRef page) {
        page.item<win::ComboBox>(IDC_START_TYPE).select(1);
        apply();
        EXPECT_EQ(defaults.taskDefaultWork, 0.125);
        EXPECT_EQ(defaults.taskDefaultScheduleType, 2);
        EXPECT_EQ(defaults.taskDefaultAllocationType, 9);

        // The rows build on each other. Reading stops at the first character that is no part of a
        // number, so 1,5 gives 1 and 2.5 d gives 2.5. Negative input and input that is not finite
        // keep that 2.5, and text without a number gives 0.
        const std::pair<const wchar_t*, double> cases[] = {{L"1,5", 1},   {L"2.5 d", 2.5}, {L"-1", 2.5}, {L"inf", 2.5},
                                                           {L"nan", 2.5}, {L"1e999", 2.5}, {L"none", 0}};
        for (const auto& [text, work] : cases) {
            page.item(IDC_DEFAULT_WORK).setText(text);
            apply();
            EXPECT_EQ(defaults.taskDefaultWork, work) << text;
        }
    });
}

TEST_F(Preferences, ChangedColoursAreStarredUntilTheyAreReset)
{
    Appearance& appearance = *config->appearance;
    appearance.calendarGridColor = RGB(1, 2, 3);
    edit(AppearanceTab, [&](win::WindowRef page) {
        CListImpl& list = listIn(page, IDC_COLOR_LIST);
        constexpr int Milestone = 0, Grid = 3;
        EXPECT_EQ(list.getItemText(Grid, 0), L"Calendar: grid color *");
        clickCell(list, Grid);
        test::click(page.item(IDC_SET_DEFAULT));
        EXPECT_EQ(list.getItemText(Grid, 0), L"Calendar: grid color");
        // The grid colour was the only one changed, so nothing is left to reset. The focus must
        // not stay on a disabled button, where keystrokes would be lost.
        EXPECT_FALSE(page.item(IDC_SET_DEFAULT_ALL).isEnabled());
        EXPECT_TRUE(win::WindowRef(GetFocus()).isEnabled());

        const test::DialogAnswer chooser([](win::WindowRef colors) {
            colors.item(COLOR_GREEN).setText(L"7");
            colors.sendCommand(IDOK);
        });
        test::doubleClick(list, pointIn(list, Milestone));
        EXPECT_EQ(list.getItemText(Milestone, 0), L"Calendar: Milestone marker color *");
        apply();
        EXPECT_EQ(GetGValue(appearance.milestoneMarkerColor), 7);
        EXPECT_EQ(appearance.calendarGridColor, Appearance::getDefault(&Appearance::calendarGridColor));

        test::click(page.item(IDC_SET_DEFAULT_ALL));
        apply();
    });
    EXPECT_EQ(appearance.milestoneMarkerColor, Appearance::getDefault(&Appearance::milestoneMarkerColor));
}

TEST_F(Preferences, ChosenFontWaitsForApply)
{
    // Brings the shared drawing resources in line with config first; otherwise the line height
    // measured next could stem from other settings.
    applySettings(config);
    const int lineHeight = getUiResources().getLineHeight();
    edit(AppearanceTab, [&](win::WindowRef page) {
        EXPECT_EQ(page.item(IDC_FONT_DESCRIPTION).text(), L"Segoe UI, 9 pt (400)");
        const test::DialogAnswer chooser([](win::WindowRef fonts) {
            const auto sizes = fonts.item<win::ComboBox>(cmb3);
            sizes.select(sizes.findText(L"16"));
            fonts.sendCommand(IDOK);
        });
        page.sendCommand(IDC_CHOOSE_FONT);
        EXPECT_TRUE(page.item(IDC_FONT_DESCRIPTION).text().ends_with(L", 16 pt (400)"));
        EXPECT_EQ(config->appearance->fontSize, 9);
        apply();
        EXPECT_GT(getUiResources().getLineHeight(), lineHeight);
    });
}

TEST_F(Preferences, ToolbarCommandsAreMovedBetweenTheListsAndOrdered)
{
    constexpr int Separator = AppConfig::ToolbarSeparator;
    constexpr int New = idOf(Command::New), Undo = idOf(Command::Undo);
    constexpr int LockItem = idOf(Command::LockCurrentItem), LockProject = idOf(Command::LockFullProject);
    // The 4711 belongs to no command; it is shown, and later stored, as a separator.
    config->toolbarCommands = {New, 4711, Undo};
    edit(ToolbarTab, [&](win::WindowRef page) {
        CListImpl& current = listIn(page, IDC_CURRENT_COMMANDS);
        CListImpl& available = listIn(page, IDC_AVAILABLE_COMMANDS);
        EXPECT_EQ(textsOf(current, 1), L"New file|Separator|Undo last change");
        EXPECT_EQ(available.getItemCount(), 45);

        // A separator can be added again, so it remains at the top of the available commands,
        // whereas the two lock commands leave them. What was added is selected at the end of the
        // current list, hence no moving down.
        available.selectItem(0);
        available.selectItem(2, NoIndex, MK_SHIFT);
        test::click(page.item(IDC_ADD_COMMAND));
        EXPECT_TRUE(textsOf(available, 1).starts_with(L"Separator|Open existing file|"));
        EXPECT_FALSE(page.item(IDC_COMMAND_DOWN).isEnabled());

        test::doubleClick(current, pointIn(current, 0));
        EXPECT_TRUE(textsOf(available, 1).ends_with(L"|New file"));

        // The list now reads Separator, Undo, LockProject, LockItem, Separator. Moving the first
        // two down by one puts LockProject in front of them.
        current.selectItem(0);
        current.selectItem(1, NoIndex, MK_SHIFT);
        EXPECT_FALSE(page.item(IDC_COMMAND_UP).isEnabled());
        test::click(page.item(IDC_COMMAND_DOWN));
        apply();
    });
    EXPECT_EQ(config->toolbarCommands, (std::vector{LockProject, Separator, Undo, LockItem, Separator}));
}

TEST_F(Preferences, OneClickSwitchesAllSelectedRules)
{
    const CITask group = task(L"Group");
    const CIResource ann = resource(L"Ann");
    // A task, a subtask, a resource and an entry below a resource each get one error of the same
    // rule, so its count is 4.
    const std::initializer_list<CIItem> items{group, subtask(group, L"Part"), ann, subtask(ann, L"Leave")};
    open();
    for (const CIItem& item : items)
        item->setCheckErrors({0x4002});
    config->disabledChecks = {0x1234, 0x9003};
    edit(ChecksTab, [&](win::WindowRef page) {
        CListImpl& list = listIn(page, IDC_RULE_LIST);
        EXPECT_TRUE(textsOf(list, 0).starts_with(L"4001|4002|4003|"));
        EXPECT_TRUE(textsOf(list, 4).starts_with(L"|4||"));
        list.selectItem(0);
        list.selectItem(1, NoIndex, MK_SHIFT);
        clickCell(list, 0, 3);
        apply();
    });
    // One click in column 3 switched off both selected rules, 0x9003 stayed disabled and 0x1234
    // dropped out. The errors of the disabled rule are gone, which does not count as a change to
    // the project.
    EXPECT_EQ(config->disabledChecks, (std::vector<unsigned>{0x4001, 0x4002, 0x9003}));
    EXPECT_TRUE(group->getCheckErrors().empty());
    EXPECT_EQ(frame.commands, std::vector{Command::CheckProject});
    EXPECT_FALSE(db->isModified());
}

TEST_F(Preferences, WarningsFollowTheirRowsThroughSorting)
{
    ShowAgainOptions& options = *config->showAgainOptions;
    options.openReadOnlyFile = false;
    edit(WarningsTab, [&](win::WindowRef page) {
        CListImpl& list = listIn(page, IDC_WARNING_LIST);
        // Sorting changes which warning stands in which row, so a click must find its option
        // through the row and not through the original position. Of the first two, one was on and
        // one off.
        list.sortColumn(0);
        clickCell(list, 0, 1);
        clickCell(list, 1, 1);
        apply();
    });
    EXPECT_FALSE(options.downgradeIntoAssignedTask);
    EXPECT_TRUE(options.openReadOnlyFile);
    EXPECT_TRUE(options.changeProjectStartDateWarning);
}

TEST_F(Preferences, PathsAreStoredAsTypedAndSurviveACancelledChooser)
{
    edit(SystemTab, [&](win::WindowRef page) {
        // A path that may not exist and an unexpanded variable are both kept as text, and
        // cancelling the choosers must not clear them.
        page.item(IDC_EDITOR_PATH).setText(L"Q:\\no such\\editor.exe");
        page.item(IDC_MACRO_PATH).setText(L"%TEAM%\\macros");
        for (const int button : {IDC_CHOOSE_EDITOR, IDC_CHOOSE_MACRO_FOLDER})
            pressAndAnswer(page, button, IDCANCEL);
        apply();
    });
    EXPECT_EQ(config->editorPath, L"Q:\\no such\\editor.exe");
    EXPECT_EQ(config->macroPath, L"%TEAM%\\macros");
}

} // namespace
