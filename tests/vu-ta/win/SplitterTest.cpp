/*
 * Creates a splitter with two panes in a frame and checks where the panes end up after resizing,
 * dragging and key presses. The bar takes 4 pixels, so a length of 1004 leaves 1000 to share out
 * and the initial middle position is 500. During a drag the panes stay put, and the new position
 * is applied when the drag ends.
 */
#include "vu-ta/win/Splitter.h"

#include "tests/support/gui/Picture.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestWindow.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

struct LimitedSplitter : Splitter {
    using Splitter::Splitter;
    // The lower limit stops a drag at 100. The upper one is beyond the widths used here, so the
    // range may exceed the space there is.
    Range dragRange() const override { return {100, 5000}; }
};

struct SplitterTest : testing::Test {
    void open(Splitter& splitter, const Rect& bounds)
    {
        ASSERT_TRUE(splitter.create({.parent = frame, .bounds = bounds}));
        first = createControl(L"EDIT", {.parent = splitter});
        second = createControl(L"BUTTON", {.parent = splitter, .id = 42});
        // The panes are children of the splitter, so it has to be created before them and can be
        // given them last.
        splitter.setPanes(first, second);
    }

    test::TestWindow frame{{1100, 400}};
    LimitedSplitter splitter{Splitter::Orientation::Vertical};
    WindowRef first, second;
};

TEST_F(SplitterTest, RatioSetBeforeThereIsASizeSurvivesEveryResize)
{
    open(splitter, {});
    splitter.setSplitterRatio(0.3);
    // Tiny and zero widths leave no room for an exact split. Deriving the ratio from the rounded
    // position would lose it, yet at 1004 the bar must be at 0.3 * 1000 = 300.
    for (const int width : {11, 0, 504, 1004})
        splitter.setBounds({0, 0, width, 300});
    EXPECT_EQ(first.bounds(), Rect(0, 0, 300, 300));
    EXPECT_EQ(second.bounds(), Rect(304, 0, 1004, 300));
    EXPECT_DOUBLE_EQ(splitter.splitterRatio(), 0.3);
}

TEST_F(SplitterTest, DragMovesThePanesAtItsEndWithinTheLimitsAndGivesTheFocusBack)
{
    open(splitter, {0, 0, 1004, 300});
    second.setFocus();
    // The bar is gripped 2 pixels from its left edge and keeps that distance, so releasing at 702
    // puts it at 700.
    test::mouseDown(splitter, {502, 50});
    test::moveMouse(splitter, {702, 50});
    EXPECT_EQ(splitter.position(), 500);
    test::mouseUp(splitter, {702, 50});
    EXPECT_EQ(first.bounds().right, 700);
    EXPECT_TRUE(second.hasFocus());

    // Following the mouse would lead to position 4. The limit makes it 100, and 100 of 1000 is the
    // ratio 0.1.
    test::drag(splitter, {701, 50}, {5, 50});
    EXPECT_DOUBLE_EQ(splitter.splitterRatio(), 0.1);
    test::doubleClick(splitter, {101, 50});
    EXPECT_EQ(splitter.position(), 500);
}

TEST_F(SplitterTest, EscapeCancelsAndLeavesNoTraceOfTheGhostBar)
{
    open(splitter, {0, 0, 1004, 300});
    const test::Picture before = test::capture(splitter);
    test::mouseDown(splitter, {502, 50});
    test::moveMouse(splitter, {202, 50});
    EXPECT_FALSE(test::capture(splitter) == before);
    test::pressKey(VK_ESCAPE);
    test::mouseUp(splitter, {502, 50});
    frame.setFocus();
    EXPECT_EQ(splitter.position(), 500);
    EXPECT_TRUE(test::capture(splitter) == before);
}

TEST_F(SplitterTest, HorizontalBarObeysKeysAndPassesNotificationsOn)
{
    Splitter stacked(Splitter::Orientation::Horizontal);
    open(stacked, {0, 0, 300, 204});
    test::mouseDown(stacked, {50, 101});
    test::pressKey(VK_DOWN);
    test::pressKey(VK_RETURN);
    // Return has already ended the drag at 100 + 10 = 110, so the second pane starts at 114.
    // Releasing the button at the old place must not move the bar back.
    test::mouseUp(stacked, {50, 101});
    EXPECT_EQ(second.bounds(), Rect(0, 114, 300, 204));

    int command = 0;
    frame.handler = [&](const Message& message) {
        if (message.id == WM_COMMAND) command = message.commandId();
        return Declined;
    };
    // The button notifies its parent, which is the splitter, so the frame learns of the click
    // because the splitter passes it on. The click also leaves the focus in this pane, where
    // focusing the splitter then returns it.
    test::click(second);
    EXPECT_EQ(command, 42);
    stacked.setFocus();
    EXPECT_TRUE(second.hasFocus());
}

} // namespace
