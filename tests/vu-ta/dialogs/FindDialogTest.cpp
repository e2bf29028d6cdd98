/*
 * Checks what the find dialog leaves in its settings when it is cancelled, and how the search
 * history grows. The history runs from the newest text to the oldest and holds at most fifty.
 */
#include "vu-ta/dialogs/FindDialog.h"

#include "tests/support/gui/DialogAnswer.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/TestHost.h"
#include "vu-ta/dialogs/FindDialogIds.h"
#include "vu-ta/win/Controls.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::wstring>;

TEST(FindDialogTest, CancelStillStoresTheOptionsAndTheHistory)
{
    const test::TestHost host;
    const CIFindSettings settings = makeCounted<FindSettings>();
    settings->findStrings = {L"one", L"TWO", L"two"};

    const test::DialogAnswer answer{[](win::WindowRef dialog) {
        test::screenshot(dialog, L"find");
        EXPECT_EQ(dialog.item(IDC_FIND_TEXT).text(), L"one");
        // The script ends without a command, and the dialog then returns IDCANCEL. The exact match
        // "two" moves to the front instead of being added again, while "TWO" differs in case and
        // stays.
        dialog.item(IDC_FIND_TEXT).setText(L"two");
        dialog.item<win::Button>(IDC_FIND_MATCH_CASE).setChecked(true);
        dialog.item<win::Button>(IDC_FIND_RESOURCES).setChecked(false);
    }};
    EXPECT_EQ(CFindDialog{settings}.doModal(), IDCANCEL);

    EXPECT_EQ(settings->findStrings, (Texts{L"two", L"one", L"TWO"}));
    EXPECT_TRUE(settings->matchCase && settings->searchResourceTasks);
    EXPECT_FALSE(settings->searchResources || settings->wholeWords);
}

TEST(FindDialogTest, TheOldestOfFiftyTextsFallsOff)
{
    Texts history;
    for (int number = 1; number <= 50; ++number)
        history.push_back(std::to_wstring(number));
    // The history starts as 1 to 50 with 50 as the oldest. Putting "new" in front pushes 50 out
    // and leaves 49 at the end.
    history = extendSearchHistory(history, L"new");
    EXPECT_EQ(history.size(), 50u);
    EXPECT_EQ(history.back(), L"49");
}

} // namespace
