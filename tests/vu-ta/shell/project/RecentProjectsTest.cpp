/*
 * Drives the recent-projects list, its stored project settings and its menu through one shared
 * settings object, first with one RecentProjects and then with a second built on the same
 * settings, which must see what the first one recorded.
 */
#include "vu-ta/shell/project/RecentProjects.h"

#include <gtest/gtest.h>

namespace {

std::wstring plan(int number)
{
    return L"C:\\R&D\\plan" + std::to_wstring(number) + L".px";
}

TEST(RecentProjects, OldestEntryMakesRoomAndAReopenedOneKeepsItsState)
{
    const auto settings = makeCounted<RecentSettings>();
    RecentProjects recent{settings};
    ASSERT_EQ(recent.files().size(), 1u);
    EXPECT_TRUE(recent.files()[0].ends_with(L"\\tarvik-software\\vu-ta\\samples\\ScreenShots.px"));

    for (int number = 1; number <= 31; ++number)
        recent.recordProjectSetting(plan(number), {})->selectedObject = std::to_wstring(number);
    EXPECT_FALSE(recent.findProjectSetting(plan(1)));
    recent.recordProjectSetting(plan(2), recent.findProjectSetting(plan(2)));
    EXPECT_EQ(settings->projectSettings.size(), 30u);
    // Recording plan 31 pushed out plan 1, and recording plan 2 again moved it to the back with
    // its old state, so the count stays at 30.
    EXPECT_EQ(settings->projectSettings.back()->selectedObject, L"2");

    recent.renameProjectSettings(L"C:\\R&D\\PLAN9.px", recent.findProjectSetting(plan(2)));
    EXPECT_FALSE(recent.findProjectSetting(plan(9)));
    EXPECT_EQ(recent.findProjectSetting(L"C:\\R&D\\PLAN9.px")->selectedObject, L"2");

    RecentProjects nextRun{settings};
    nextRun.addFile(plan(9));
    const win::Menu menu;
    nextRun.fillMenu(menu);
    EXPECT_EQ(menu.count(), 15);
    EXPECT_EQ(menu.textAt(0), L"&1 C:\\R&&D\\plan9.px");
    EXPECT_EQ(menu.textAt(1), L"&2 C:\\R&&D\\plan2.px");
}

} // namespace
