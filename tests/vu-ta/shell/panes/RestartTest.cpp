/*
 * Checks that the frame window and its panes come back where they were when start() runs a second
 * time within a test.
 */
#include "tests/support/ShellFixture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"

#include <gtest/gtest.h>

namespace {

class Restart : public testing::Test, public test::ShellFixture {
protected:
    win::Rect paneRect(PaneId pane) { return shell().panes.paneWindow(pane).windowRect(); }
};

TEST_F(Restart, TheWindowAndADraggedPaneKeepTheirPlaces)
{
    constexpr win::Rect Bounds(60, 70, 1160, 770);
    frame().setBounds(Bounds);
    test::activate(frame());
    test::pressKey('7', {VK_MENU});
    ASSERT_TRUE(shell().panes.isActive(PaneId::Find));

    const SimpleTabControl& strip = *shell().panes.dockFrame().findFrameOfWindow(::GetParent(::GetFocus()))->tabs();
    // In the coordinates of the tab strip: 5 pixels from its left edge, halfway down the page,
    // where a drop docks the pane on the left.
    const win::Point leftEdge(5, strip.pageRect().center().y);
    test::drag(strip, strip.tabRect(strip.activeTab()).center(), leftEdge);
    const win::Rect find = paneRect(PaneId::Find);
    // Makes sure that the drag moved the pane; otherwise equal places after the restart would
    // prove nothing.
    ASSERT_LT(find.right, paneRect(PaneId::Macro).left);

    start();
    EXPECT_EQ(frame().windowRect(), Bounds);
    EXPECT_EQ(paneRect(PaneId::Find), find);
    EXPECT_TRUE(shell().panes.isVisible(PaneId::Macro));
}

TEST_F(Restart, AMaximisedWindowComesBackMaximised)
{
    ::ShowWindow(frame(), SW_MAXIMIZE);
    start();
    EXPECT_TRUE(::IsZoomed(frame()));
}

} // namespace
