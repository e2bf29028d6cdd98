/*
 * Fills in the project settings dialog through its controls and checks that its dates are stored
 * together or not at all. Each DialogAnswer has to exist before doModal(), which blocks while the
 * script runs; a second one answers the message box that a refused date brings up.
 */
#include "vu-ta/settings/DatabaseConfigDlg.h"

#include "basekit/Calendar.h"
#include "tests/support/OpenProject.h"
#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/settings/DatabaseConfigIds.h"
#include "vu-ta/win/Controls.h"

#include <gtest/gtest.h>

namespace {

struct DatabaseConfigDlg : testing::Test, test::OpenProject {
    DatabaseConfigDlg()
    {
        // Saving the dialog must leave this include in place.
        root->createConfiguration()->createInclude();
        open();
    }
};

TEST_F(DatabaseConfigDlg, StoresAllOrNothing)
{
    const unsigned lastStart = Calendar::getDay(2100, 12, 31);
    const unsigned viewStart = Calendar::getDay(2024, 1, 1);
    const auto tryDates = [&](unsigned start, unsigned viewEnd, const wchar_t* complaint) {
        const test::DialogAnswer user{[&](win::WindowRef dialog) {
            EXPECT_FALSE(dialog.item(IDC_VIEW_END).isEnabled());
            dialog.item(IDC_ADAPT_TO_CONTENT).send(BM_CLICK);
            EXPECT_TRUE(dialog.item(IDC_VIEW_END).isEnabled());
            dialog.item<win::DatePicker>(IDC_PROJECT_START).setDate(Calendar::getSystemTime(start));
            dialog.item<win::DatePicker>(IDC_VIEW_START).setDate(Calendar::getSystemTime(viewStart));
            dialog.item<win::DatePicker>(IDC_VIEW_END).setDate(Calendar::getSystemTime(viewEnd));
            dialog.sendCommand(IDOK);
        }};
        std::optional<test::DialogAnswer> message;
        if (complaint) message.emplace(IDOK);
        // A refused OK leaves the dialog open, so it can only end as cancelled.
        EXPECT_EQ(CDatabaseConfigDlg{}.doModal(), complaint ? IDCANCEL : IDOK);
        EXPECT_STREQ(message ? message->caption().c_str() : nullptr, complaint);
    };

    // The last start allowed is 31 December 2100, and the view must span 31 days: from 1 January
    // 2024, 31 January is refused and 1 February taken. The second call has a good start and a bad
    // view, which shows that the start is not stored alone.
    tryDates(lastStart + 1, viewStart + 31, L"Invalid state date.");
    tryDates(lastStart, viewStart + 30, L"Invalid view dates.");
    EXPECT_EQ(project->getStartDay(), test::PlanStartDay);
    EXPECT_TRUE(frame.setting->adaptViewToContent);

    tryDates(lastStart, viewStart + 31, nullptr);
    EXPECT_EQ(project->getStartDay(), lastStart);
    EXPECT_EQ(frame.setting->viewEndDay, viewStart + 31);
    EXPECT_FALSE(frame.setting->adaptViewToContent);
    EXPECT_EQ(root->getConfiguration(0)->getIncludeCount(), 1u);
}

TEST_F(DatabaseConfigDlg, UnsetViewStartFollowsTheProjectStart)
{
    const test::DialogAnswer user{[](win::WindowRef dialog) {
        // The focus begins in the project start. Right goes to the next part of the date and Up
        // raises it, whichever part that is.
        test::pressKey(VK_RIGHT);
        test::pressKey(VK_UP);
        dialog.sendCommand(IDOK);
    }};
    ASSERT_EQ(CDatabaseConfigDlg{}.doModal(), IDOK);
    EXPECT_NE(project->getStartDay(), test::PlanStartDay);
    EXPECT_EQ(frame.setting->viewStartDay, project->getStartDay());
    EXPECT_EQ(frame.setting->viewEndDay, Calendar::today() + 365);
}

} // namespace
