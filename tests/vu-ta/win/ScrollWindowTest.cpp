/*
 * Scrolls a window whose pixel colours encode their content position, so that a single pixel tells
 * whether the contents are where the offset says. The fixture's client area is 400 x 330 with a
 * header of 30, which leaves 300 rows for the content when no horizontal bar is shown. The tests
 * move it by wheel, thumb, command and resizing, then compare the offset with the pixels or the
 * bars.
 */
#include "vu-ta/win/ScrollWindow.h"

#include "tests/support/gui/Picture.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestWindow.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <gtest/gtest.h>

using namespace win;

namespace {

constexpr int Header = 30;
constexpr int Line = 20;
// As a number this is above 16 million, while the content positions used here stay below 2
// million, so no row can be mistaken for the header.
constexpr COLORREF HeaderColor = RGB(1, 2, 250);

/// Each line of pixels has its content position for its colour.
struct Ruler : ScrollWindow {
    Result onMessage(const Message& message) override
    {
        // The united area shows how much was repainted since it was last cleared. A message that
        // paintBuffered does not take goes on to the base class, which does the scrolling.
        const Result painted = paintBuffered(*this, message, [&](HDC dc, const Rect& area) {
            paintedArea = paintedArea.united(area);
            for (int y = area.top; y < area.bottom; ++y)
                fillRect(dc, {area.left, y, area.right, y + 1},
                         y < Header ? HeaderColor : y - Header + scrollOffset().y);
        });
        return painted ? painted : ScrollWindow::onMessage(message);
    }
    int headerHeight() const override { return Header; }
    void onScrolled(Point) override { ++scrolls; }

    Rect paintedArea;
    int scrolls = 0;
};

struct ScrollWindowTest : testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(ruler.create({.name = L"Ruler"}, {.parent = frame, .bounds = {0, 0, 400, 330}}));
        ruler.setScrollLine({Line, Line});
        ruler.setFocus();
    }

    test::TestWindow frame;
    Ruler ruler;
};

TEST_F(ScrollWindowTest, WheelMovesThePixelsBelowTheHeaderAndPaintsOnlyTheNewStrip)
{
    ruler.setScrollSize({100, 5000});
    const test::Picture before = test::capture(ruler);
    ruler.paintedArea = {};
    test::turnWheel(ruler, {50, 50}, -1);

    const test::Picture after = test::capture(ruler);
    EXPECT_EQ(after.count(HeaderColor), before.count(HeaderColor));
    // One notch scrolls three lines of 20, so the first row below the header shows position 60 and
    // the last one 329 - 30 + 60 = 359.
    EXPECT_EQ(after.at({5, Header}), COLORREF{3 * Line});
    EXPECT_EQ(after.at({5, 329}), COLORREF{3 * Line + 299});
    EXPECT_EQ(ruler.paintedArea.height(), 3 * Line);
    EXPECT_EQ(ruler.scrolls, 1);
}

TEST_F(ScrollWindowTest, FineWheelTurnsAddUpAndGoSidewaysWhenTheRowsFit)
{
    ruler.setScrollSize({5000, 100});
    // Twelve turns of -10 make up one notch of -120, so fractions have to be kept between
    // messages. The 100 rows fit into the window, which is why the movement goes to the horizontal
    // axis.
    for (int turn = 0; turn < 12; ++turn)
        ruler.send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 12)));
    EXPECT_EQ(ruler.scrollOffset(), Point(3 * Line, 0));
}

TEST_F(ScrollWindowTest, ThumbReachesPositionsBeyondSixteenBits)
{
    ruler.setScrollSize({100, 2'000'000});
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const int x = 400 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    // Scroll messages carry just 16 bits of position, too few for this content. Dragging the thumb
    // to the lower arrow must reach the end, 2,000,000 - 300 = 1,999,700, with position 1,999,999
    // in the last row.
    test::drag(ruler, {x, arrow + 4}, {x, 329 - arrow});
    EXPECT_EQ(ruler.scrollOffset().y, 2'000'000 - 300);
    EXPECT_EQ(test::pixelAt(ruler, {5, 329}), COLORREF{1'999'999});
}

TEST_F(ScrollWindowTest, OffsetStaysValidWhenWindowOrContentChange)
{
    ruler.setScrollSize({100, 1000});
    ruler.scroll(Axis::Vertical, SB_BOTTOM);
    // The end was at 1000 - 300 = 700. With 500 rows visible the largest valid offset is 500, and
    // both the window and its bar must be brought back to it.
    ruler.setBounds({0, 0, 400, 530});
    EXPECT_EQ(ruler.scrollOffset().y, 500);
    EXPECT_EQ(ScrollBar(ruler, Axis::Vertical).position(), 500);

    ruler.setScrollSize({400, 500});
    EXPECT_EQ(ruler.scrollOffset(), Point());
    EXPECT_EQ(ruler.clientRect().size(), Size(400, 530)) << "Neither bar is needed once the other has gone.";
}

TEST_F(ScrollWindowTest, BarPoliciesHideOrKeepTheBars)
{
    ruler.setScrollSize({100, 1000});
    ruler.setBarPolicy(Axis::Vertical, BarPolicy::AlwaysHidden);
    ruler.setBarPolicy(Axis::Horizontal, BarPolicy::DisableWhenUnused);
    ruler.scrollTo(Axis::Vertical, 123);
    EXPECT_EQ(ruler.scrollOffset().y, 123);
    // The hidden vertical bar takes no width although the content is taller than the window. The
    // horizontal one is kept although 100 columns fit, and costs its height.
    EXPECT_EQ(ruler.clientRect().size(), Size(400, 330 - GetSystemMetrics(SM_CYHSCROLL)));
}

} // namespace
