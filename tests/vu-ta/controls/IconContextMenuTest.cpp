/*
 * Checks that menu items are owner-drawn while their menu is open and are restored when it closes.
 * The fixture passes the messages of the host window to icons, which converts items on
 * WM_INITMENUPOPUP and gives them back on the WM_MENUSELECT that reports the closing. A test
 * either opens a real menu and acts from whileOpen, or sends these messages itself.
 */
#include "vu-ta/controls/IconContextMenu.h"

#include "tests/support/gui/Picture.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestHost.h"
#include "vu-ta/resources/Command.h"

#include <gtest/gtest.h>

namespace {

struct IconContextMenuTest : testing::Test {
    IconContextMenuTest()
    {
        host.window.handler = [this](const win::Message& message) {
            // WM_ENTERIDLE can come repeatedly while the menu waits. Emptying whileOpen before the
            // call makes the script run once.
            if (message.id == WM_ENTERIDLE && whileOpen) std::exchange(whileOpen, nullptr)();
            return icons.onMessage(message);
        };
    }
    // The handler uses icons and whileOpen, which are destroyed before host.
    ~IconContextMenuTest() override { host.window.handler = nullptr; }

    MENUITEMINFOW itemAt(int position) const
    {
        MENUITEMINFOW item{sizeof item, MIIM_FTYPE | MIIM_STATE | MIIM_DATA};
        GetMenuItemInfoW(menu, position, TRUE, &item);
        return item;
    }

    test::TestHost host;
    CIconContextMenu icons;
    win::Menu menu;
    std::function<void()> whileOpen;
};

TEST_F(IconContextMenuTest, OpenMenuIsOwnerDrawnAndKeepsItsMnemonics)
{
    menu.append(Command::Copy, L"&Copy\tCtrl+C");
    menu.append(Command::Paste, L"&Paste\tCtrl+V", {.enabled = false});
    menu.appendSeparator();
    menu.append(1, L"R&&D &tasks", {.checked = true});
    menu.appendSubmenu(L"&More").append(2, L"Deeper");
    whileOpen = [&] {
        EXPECT_TRUE(itemAt(0).fType & MFT_OWNERDRAW);
        win::Rect separator;
        GetMenuItemRect(nullptr, menu, 2, &separator);
        EXPECT_EQ(separator.height(), GetSystemMetrics(SM_CYMENU) / 2);
        test::screenshot(host.window, L"IconContextMenu");
        // The doubled ampersand is a literal one, so D is no mnemonic and the menu stays open. T
        // then chooses the item with id 1, whatever the case of the letter.
        host.window.post(WM_CHAR, L'd');
        host.window.post(WM_CHAR, L'T');
    };
    EXPECT_EQ(menu.choose(host.window, host.window.toScreen(win::Point(20, 20))), 1);
    EXPECT_FALSE(itemAt(0).fType & MFT_OWNERDRAW);
}

TEST_F(IconContextMenuTest, ClosingGivesEveryItemBackAsItWasAndSparesForeignOnes)
{
    const std::wstring longText(500, L'x');
    menu.append(1, longText, {.enabled = false, .checked = true});
    const MENUITEMINFOW data{.cbSize = sizeof data, .fMask = MIIM_DATA, .dwItemData = 1234};
    // Data set by the owner of the menu has to survive the opening.
    SetMenuItemInfoW(menu, 0, TRUE, &data);
    AppendMenuW(menu, MF_OWNERDRAW, 2, reinterpret_cast<const wchar_t*>(5678));

    // The second message finds items already converted; their owner-drawn state must not be
    // remembered as the original one.
    for (int opening = 0; opening < 2; ++opening)
        host.window.send(WM_INITMENUPOPUP, win::toWParam(HMENU(menu)));
    MEASUREITEMSTRUCT foreign{.CtlType = ODT_MENU, .itemData = 5678};
    // The item data belongs to someone else, so measuring is left to others.
    EXPECT_EQ(icons.onMessage({WM_MEASUREITEM, 0, win::toLParam(&foreign)}), win::Declined);
    // Moves the converted items down by one while they are open, so restoring by the old positions
    // would hit the wrong items.
    menu.insertAt(0, 3, L"Added while open");
    // Flags of 0xFFFF without a menu handle are how Windows reports that a menu has closed.
    host.window.send(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF));

    EXPECT_EQ(menu.textAt(1), longText);
    EXPECT_EQ(itemAt(1).fType, UINT{MFT_STRING});
    EXPECT_EQ(itemAt(1).fState, UINT{MF_GRAYED | MF_CHECKED});
    EXPECT_EQ(itemAt(1).dwItemData, 1234u);
    EXPECT_EQ(itemAt(2).fType, UINT{MFT_OWNERDRAW});
    EXPECT_EQ(itemAt(2).dwItemData, 5678u);
}

} // namespace
