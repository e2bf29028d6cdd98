// The preferences open in proportion to the screen, and the pages whose form fills their height still fill it.
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/Dpi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

class Preferences : public testing::Test, public test::ShellFixture {};

/// The page of the dialog that is shown.
win::WindowRef shownPage(win::WindowRef dialog)
{
    for (HWND page = nullptr; (page = ::FindWindowExW(dialog, page, WC_DIALOG, nullptr));)
        if (win::WindowRef(page).isVisible()) return page;
    return {};
}

/// From the lowest shown control of the page to the bottom of the page.
int roomBelowControls(win::WindowRef page)
{
    int lowest = 0;
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (const win::WindowRef control(child); control.isVisible())
            lowest = std::max<int>(lowest, control.bounds().bottom);
    return page.clientRect().bottom - lowest;
}

TEST_F(Preferences, AFormThatFillsItsPageLeavesNoEmptyBandBelowIt)
{
    const test::DialogAnswer user([](win::WindowRef dialog) {
        const win::TabControl tabs(dialog.item(IDC_PREFERENCES_TABS));
        for (const int tab : {0, 2}) { // View settings, Appearance
            test::click(tabs, tabs.tabRect(tab).center());
            test::pump();
            const win::WindowRef page = shownPage(dialog);
            ASSERT_TRUE(page.exists());
            // Less than a line of text, as the templates have it.
            RECT line{0, 0, 0, 8};
            ::MapDialogRect(page, &line);
            EXPECT_LT(roomBelowControls(page), line.bottom) << "tab " << tab;
        }
    });
    run(Command::Preferences);
}

TEST_F(Preferences, TheSpinButtonsOfTheViewSettingsGrowWithTheScreen)
{
    const test::DialogAnswer user([](win::WindowRef dialog) {
        const win::WindowRef page = shownPage(dialog);
        ASSERT_TRUE(page.exists());
        const std::pair<int, int> Pairs[] = {{IDC_MIN_PIXELS, IDC_MIN_PIXELS_SPIN},
                                             {IDC_MAX_PIXELS, IDC_MAX_PIXELS_SPIN},
                                             {IDC_TASK_COLUMNS, IDC_TASK_COLUMNS_SPIN}};
        for (const auto& [edit, spin] : Pairs) {
            SCOPED_TRACE(spin);
            // As wide as at 96 DPI in proportion, and still beside its edit.
            EXPECT_GE(page.item(spin).bounds().width(), win::scaleX(16));
            EXPECT_EQ(page.item(spin).bounds().left, page.item(edit).bounds().right);
        }
    });
    run(Command::Preferences);
}

} // namespace
