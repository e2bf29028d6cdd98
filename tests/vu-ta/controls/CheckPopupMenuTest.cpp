/*
 * Drives an open popup menu with posted keys and checks the index it returns.
 */
#include "vu-ta/controls/CheckPopupMenu.h"

#include "tests/support/gui/Pump.h"
#include "tests/support/gui/TestWindow.h"

#include <gtest/gtest.h>

TEST(CheckPopupMenuTest, GivesTheIndexOfTheChoiceButNeverOfADisabledItem)
{
    const CheckPopupItem items[] = {{L"&Name", true, true}, {L"&Work", true}, {L"&Cost"}};
    test::TestWindow owner;
    const auto choose = [&](wchar_t mnemonic) {
        owner.handler = [&](const win::Message& message) {
            if (message.id == WM_INITMENUPOPUP) {
                // The menu runs its own message loop inside showCheckPopupMenu, so the keys have
                // to be queued as it opens.
                owner.post(WM_CHAR, mnemonic);
                // Closes the menu when the mnemonic chose nothing, as with n; without it the call
                // would not return.
                owner.post(WM_KEYDOWN, VK_ESCAPE);
            }
            return win::Declined;
        };
        const int choice = showCheckPopupMenu(items, {100'000, 20}, owner);
        owner.handler = nullptr;
        test::pump(); // the Escape that the menu did not need
        return choice;
    };
    EXPECT_EQ(choose(L'n'), -1);
    EXPECT_EQ(choose(L'c'), 2);
}
