/*
 * Checks small helpers of the user interface: scroll steps, the Explorer command line, redraw
 * locks, the small icon list and text conversion. The tests are independent, except that icon ids
 * are assigned in a list reached through free functions. The redraw test records the messages its
 * window receives as a string, so that their order is checked too.
 */
#include "vu-ta/controls/GuiUtilities.h"

#include "basekit/Text.h"
#include "tests/support/gui/TestHost.h"
#include "vu-ta/controls/RedrawLock.h"
#include "vu-ta/controls/ReplaceAllWords.h"
#include "vu-ta/controls/SmallIcons.h"
#include "vu-ta/controls/Utf8Text.h"
#include "vu-ta/controls/drawing/CommandIcons.h"

#include <gtest/gtest.h>

namespace {

TEST(ScrollSteps, SlowDownTowardsTheTarget)
{
    // A list starts with the target and runs backwards, so it is used from its end. From 0 to 100
    // the last steps are 16, 8, 4, 2 and 1, and earlier ones stay at 16. A short way goes in
    // single steps, and a target of -20 counts as 0.
    const std::tuple<int, int, std::vector<int>> cases[] = {
        {0, 100, {100, 99, 97, 93, 85, 69, 53, 37, 21}},
        {100, 0, {0, 1, 3, 7, 15, 31, 47, 63, 79}},
        {0, 1, {1}},
        {0, 3, {3, 2, 1}},
        {5, -20, {0, 1, 2, 3, 4}},
        {50, 50, {50}},
    };
    for (const auto& [current, target, expected] : cases)
        EXPECT_EQ(computeScrollSteps(current, target), expected);
}

TEST(ExplorerCommand, NamesTheProgramInFullAndQuotesThePath)
{
    const ExplorerCommand command = makeExplorerCommand(L"C:/a b,/c.px").value();
    EXPECT_TRUE(equalsNoCase(command.program, L"C:\\Windows\\explorer.exe"));
    EXPECT_EQ(command.commandLine, L'"' + command.program + L"\" /select,\"C:\\a b,\\c.px\"");
    // A quote would end the quoted argument early and turn the rest into switches, so there is no
    // command.
    EXPECT_FALSE(makeExplorerCommand(L"C:\\a\",/root,\"evil.exe"));
}

TEST(RedrawLock, OnlyTheOutermostLockCountsAndCopiesAreLocks)
{
    test::TestHost host;
    std::string events;
    host.window.handler = [&](const win::Message& message) {
        if (message.id == WM_SETREDRAW) events += message.wParam ? '1' : '0';
        if (message.id == WM_PAINT) events += 'P';
        if (message.id == SmartUpdatePrepareMessage) events += 'S';
        return win::Declined;
    };
    {
        std::vector<RedrawLock> kept;
        {
            const RedrawLock outer(host.window, RedrawLock::Repaint::Now);
            const RedrawLock inner(host.window);
            // The copy outlives both locks, so redrawing stays off after their block.
            kept.push_back(outer);
        }
        EXPECT_EQ(events, "0");
    }
    // One message off, one on, and a paint at once without pumping messages.
    EXPECT_EQ(std::exchange(events, ""), "01P");

    (void)RedrawLock(host.window, RedrawLock::Repaint::Now, RedrawLock::Mode::PrepareSmartUpdate);
    // WM_SETREDRAW with TRUE would make a hidden window visible, so a lock on it must send
    // nothing.
    host.window.setVisible(false);
    (void)RedrawLock(host.window);
    EXPECT_EQ(events, "S");
    EXPECT_FALSE(host.window.isVisible());
    // The handler refers to events, which is destroyed before host.
    host.window.handler = nullptr;
}

TEST(SmallIcons, LoadAndAnIdKeepsItsFirstImage)
{
    EXPECT_TRUE(getAppSmallIcon() && getIconForId(Icon::ServerChanged));
    EXPECT_EQ(getIconForId(Icon::Copy), nullptr);

    assignImageToId(5, Icon::Copy);
    assignImageToId(5, Icon::Paste);
    // Id 0 takes no image, and the second image for 5 is ignored.
    assignImageToId(0, Icon::Paste);
    EXPECT_EQ(getImageIndexForId(5), findIconImage(Icon::Copy));
    EXPECT_EQ(getImageIndexForId(0), -1);

    ASSERT_TRUE(getSmallIconList());
    EXPECT_EQ(ImageList_GetImageCount(getSmallIconList()), 3);
    EXPECT_TRUE(getIconForId(Icon::ServerUnreachable) && getIconForId(Icon::NoServer));
}

TEST(TextHelpers, ReplaceInOnePassAndNeverGiveNull)
{
    std::wstring text = L"aaa";
    // Replaced text is not searched again: three letters give three replacements and six letters.
    EXPECT_EQ(replaceAllWords(text, L"a", L"aa"), 3);
    EXPECT_EQ(replaceAllWords(text, L"", L"b"), 0);
    EXPECT_EQ(text, L"aaaaaa");

    EXPECT_STREQ(Utf8Text(nullptr).utf8(), "");
    EXPECT_STREQ(Utf8Text(L"\u00D6").utf8(), "\xC3\x96");
}

} // namespace
