/*
 * Checks docking through real windows and simulated mouse input, apart from the first test, which
 * calls the drop zone arithmetic directly. The fixture keeps one root frame inside a host window
 * and a map from letters to edit controls. A typical test builds a layout, works out points in
 * root client coordinates, drags between them and compares the frame tree written as text.
 * Producing that text also checks which pane windows are visible and where they lie, so each
 * comparison covers the windows as well as the tree.
 */
#include "tests/support/gui/HandleCount.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestHost.h"
#include "vu-ta/shell/docking/DockFrame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using enum win::Splitter::Orientation;

TEST(DropZones, TheOuterFifthsDockBesideAndTheMiddleAsATab)
{
    // The page is 500 wide and 200 high, so the fifths are about 100 and 40 pixels deep. The cases
    // pin the edges: x 198 docks left while 199 is already the middle, and y 38 docks on top while
    // 39 does not. In the two corners tried, left and right win over top and bottom.
    constexpr win::Rect Page(100, 0, 600, 200);
    const std::pair<win::Point, DropSide> cases[] = {
        {{350, 100}, DropSide::Tabbed}, {{199, 39}, DropSide::Tabbed}, {{198, 100}, DropSide::Left},
        {{501, 100}, DropSide::Right},  {{350, 38}, DropSide::Top},    {{350, 161}, DropSide::Bottom},
        {{101, 1}, DropSide::Left},     {{599, 199}, DropSide::Right}, {{99, 100}, DropSide::None},
    };
    for (const auto& [point, side] : cases) {
        EXPECT_EQ(dropSideAt(Page, point, true), side) << point.x << ',' << point.y;
        // With side docking ruled out only the middle still accepts a drop. The outer zones then
        // give None and do not turn into Tabbed.
        EXPECT_EQ(dropSideAt(Page, point, false), side == DropSide::Tabbed ? side : DropSide::None);
    }
}

/// Panes are named by a letter. A tree reads like "(a*b|c*)": "|" is side by side, "/" above, "*" the active tab.
class Docking : public testing::Test {
protected:
    Docking()
    {
        // An ASSERT cannot stand in a constructor because it returns from the function, hence
        // EXPECT.
        EXPECT_TRUE(root.create(host.window));
        root.setBounds(host.window.clientRect());
    }

    // The title has to end in the pane's letter, because shape() reads the letter back from there.
    // The last pane added becomes the active tab, so adding "ab" gives "ab*".
    void add(DockFrame& frame, std::wstring_view names)
    {
        for (const wchar_t name : names) {
            pane[name] = win::createControl(L"EDIT", {.parent = host.window, .style = WS_CHILD | ES_MULTILINE});
            frame.addPane({std::wstring(L"Pane ") + name, pane[name], 0});
        }
    }

    void sideBySide(std::wstring_view left, std::wstring_view right)
    {
        ASSERT_TRUE(root.split(Vertical, 0.5));
        add(*root.firstChild(), left);
        add(*root.secondChild(), right);
    }

    // Recurses through the splitters and writes the tabs at the leaves. A frame without tabs adds
    // nothing, so an empty upper half above pane a reads "(/a*)".
    static std::wstring shape(const DockFrame& frame)
    {
        if (frame.splitter()) {
            const wchar_t bar = frame.splitter()->isVertical() ? L'|' : L'/';
            return L'(' + shape(*frame.firstChild()) + bar + shape(*frame.secondChild()) + L')';
        }
        std::wstring text;
        for (int index = 0; index < frame.tabCount(); ++index) {
            const bool active = index == frame.tabs()->activeTab();
            // Only the active tab's window may be visible, and it must fill the page area exactly.
            // Both rectangles are compared in screen coordinates, as the window is not a child of
            // the strip's page.
            EXPECT_EQ(frame.tabs()->tabWindow(index).isVisible(), active);
            if (active) {
                EXPECT_EQ(frame.tabs()->tabWindow(index).windowRect(),
                          frame.tabs()->toScreen(frame.tabs()->pageRect()));
            }
            text += frame.tabs()->tab(index)->title.back() + std::wstring(active ? L"*" : L"");
        }
        return text;
    }

    // Looks the frame up anew on each call, since a drop can move the pane to another frame. The
    // pane must be docked somewhere below root.
    SimpleTabControl& stripOf(wchar_t name) { return *root.findFrameOfWindow(pane[name])->tabs(); }

    win::Point tabOf(wchar_t name)
    {
        const SimpleTabControl& strip = stripOf(name);
        return root.toClient(strip.toScreen(strip.tabRect(strip.findTab(pane[name])))).center();
    }

    // A point on the strip but clear of its tabs, as long as these leave room at the right. A drag
    // from here takes all tabs of the frame along, and a drop here appends to them.
    win::Point besideTabsOf(wchar_t name)
    {
        return root.toClient(stripOf(name).toScreen(stripOf(name).stripRect())).bottomRight() - win::Point(5, 5);
    }

    win::Point inPageOf(wchar_t name, int percentX, int percentY)
    {
        // Multiplying before dividing matters in the return below: 10 / 100 alone would be 0 in
        // integers. Percentages below 20 or above 80 land in a docking zone at the side.
        const win::Rect page = root.toClient(stripOf(name).toScreen(stripOf(name).pageRect()));
        return page.topLeft() + win::Point(page.width() * percentX / 100, page.height() * percentY / 100);
    }

    // Leaves the mouse button down and the drag running, so the caller must release the button or
    // end the capture.
    void pickUp(win::Point from)
    {
        test::mouseDown(root, from);
        test::moveMouse(root, from - win::Point(0, 60));
        ASSERT_TRUE(root.isDragging());
    }

    std::wstring drag(win::Point from, win::Point to)
    {
        pickUp(from);
        test::moveMouse(root, to);
        test::mouseUp(root, to);
        return shape(root);
    }

    // Declared before root and so destroyed after it, which keeps the parent window alive for as
    // long as the frame exists.
    test::TestHost host;
    DockFrame root;
    std::map<wchar_t, win::WindowRef> pane;
};

TEST_F(Docking, AClickSelectsATabAndControlPageKeysStopAtTheEnds)
{
    sideBySide(L"abc", L"d");
    test::click(root, tabOf('b'));
    EXPECT_EQ(shape(root), L"(ab*c|d*)");
    EXPECT_TRUE(pane['b'].hasFocus());

    const MSG pageUp{.message = WM_KEYDOWN, .wParam = VK_PRIOR};
    EXPECT_FALSE(root.handleTabKey(pageUp));
    const test::HeldKeys control{VK_CONTROL};
    EXPECT_TRUE(root.handleTabKey(pageUp));
    // The first press went from b to a. This one finds no tab further left, yet the key still
    // counts as handled.
    EXPECT_TRUE(root.handleTabKey(pageUp));
    EXPECT_EQ(shape(root), L"(a*bc|d*)");
}

TEST_F(Docking, ATabDocksOnEachSideAndComesBack)
{
    sideBySide(L"ab", L"c");
    const std::tuple<int, int, std::wstring> cases[] = {
        {10, 50, L"(a*|(b*|c*))"}, {90, 50, L"(a*|(c*|b*))"}, {50, 10, L"(a*|(b*/c*))"},
        {50, 90, L"(a*|(c*/b*))"}, {50, 50, L"(a*|cb*)"},
    };
    for (const auto& [x, y, expected] : cases) {
        EXPECT_EQ(drag(tabOf('b'), inPageOf('c', x, y)), expected);
        EXPECT_TRUE(pane['b'].hasFocus());
        // Bringing b back restores the starting layout for the next case, and shows that the split
        // made for b disappears again.
        EXPECT_EQ(drag(tabOf('b'), besideTabsOf('a')), L"(ab*|c*)");
    }
}

TEST_F(Docking, TabsAreReorderedWithinTheirStripButCannotAllLeaveIt)
{
    add(root, L"abc");
    EXPECT_EQ(drag(tabOf('c'), tabOf('a')), L"c*ab");
    // Dropping a tab in the middle of its own page moves it to the end of the strip.
    EXPECT_EQ(drag(tabOf('c'), inPageOf('c', 50, 50)), L"abc*");
    EXPECT_EQ(drag(besideTabsOf('c'), inPageOf('c', 5, 50)), L"abc*");
    EXPECT_EQ(drag(tabOf('c'), {-10, 100}), L"abc*");
    // Tab a was active when it left, so its neighbour b takes over. Alone in its frame afterwards,
    // a cannot be split off from itself, as the next line shows.
    EXPECT_EQ(drag(tabOf('a'), inPageOf('c', 5, 50)), L"(a*|b*c)");
    EXPECT_EQ(drag(tabOf('a'), inPageOf('a', 5, 50)), L"(a*|b*c)");
}

TEST_F(Docking, AnEmptiedFrameMakesWayForItsSibling)
{
    sideBySide(L"ab", L"cd");
    EXPECT_EQ(drag(besideTabsOf('a'), inPageOf('c', 50, 5)), L"(ab*/cd*)");
    EXPECT_EQ(drag(tabOf('d'), inPageOf('c', 95, 50)), L"(ab*/(c*|d*))");
    // The whole frame lands in front of the tab it is dropped on, and its active tab b stays the
    // active one.
    EXPECT_EQ(drag(besideTabsOf('a'), tabOf('d')), L"(c*|ab*d)");
    EXPECT_EQ(drag(tabOf('c'), tabOf('b')), L"ac*bd");
}

TEST_F(Docking, LosingTheCaptureCancelsADragWithoutATrace)
{
    sideBySide(L"ab", L"c");
    // With b active beforehand, picking up its tab does not change the picture by a change of tab.
    // The caret is hidden because its blinking could make two captures differ.
    root.activatePane(pane['b']);
    ::HideCaret(pane['b']);
    const test::Picture before = test::capture(root);
    const win::Point target = inPageOf('c', 10, 50);

    pickUp(tabOf('b'));
    test::moveMouse(root, target);
    EXPECT_FALSE(test::capture(root) == before);
    ::ReleaseCapture();
    EXPECT_TRUE(test::capture(root) == before);
    // The button comes up over a valid target, but the drag has already ended and nothing may
    // dock.
    test::mouseUp(root, target);
    EXPECT_EQ(shape(root), L"(ab*|c*)");
}

TEST_F(Docking, MovingABarLeavesParallelBarsWhereTheyAreAndStopsAtThem)
{
    ASSERT_TRUE(root.split(Vertical, 0.5));
    for (DockFrame* const half : {root.firstChild(), root.secondChild()})
        ASSERT_TRUE(half->split(Vertical, 0.5));
    const auto barOf = [&](const DockFrame* frame) {
        return root.toClient(frame->splitter()->toScreen(frame->splitter()->barRect()));
    };
    const win::Rect left = barOf(root.firstChild());
    const win::Rect middle = barOf(&root);
    const win::Rect right = barOf(root.secondChild());

    // The left half grows by 40 pixels. If its bar merely kept its share of one half, it would
    // move by 20, so the bar's position has to be held instead.
    test::drag(root, middle.center(), middle.center() + win::Point(40, 0));
    EXPECT_EQ(barOf(&root), middle.moved(40, 0));
    EXPECT_EQ(barOf(root.firstChild()), left);
    EXPECT_EQ(barOf(root.secondChild()), right);

    test::drag(root, barOf(&root).center(), {10, 100});
    EXPECT_EQ(barOf(&root).left, left.right);
    EXPECT_EQ(barOf(root.firstChild()), left);
    EXPECT_EQ(barOf(root.secondChild()), right);
}

TEST_F(Docking, TabsThatDoNotFitScroll)
{
    add(root, L"abcdef");
    SimpleTabControl& strip = *root.tabs();
    const win::Rect first = strip.tabRect(0);
    root.setBounds({0, 0, 250, 200});
    const win::Rect arrow = strip.arrowRect(SimpleTabControl::Arrow::Left);
    // The last tab is the active one and must stay in view, so narrowing the window has already
    // scrolled the strip.
    EXPECT_LE(strip.tabRect(5).right, arrow.left);
    EXPECT_EQ(strip.tabAt(strip.arrowRect(SimpleTabControl::Arrow::Right).center()), NoTab);

    test::mouseDown(strip, arrow.center());
    EXPECT_TRUE(test::pumpUntil([&] { return strip.tabRect(0).left == first.left; }));
    test::mouseUp(strip, arrow.center());
    test::screenshot(host.window, L"tabs-scrolling");

    strip.selectTab(5);
    EXPECT_LT(strip.tabRect(0).left, 0);
    root.setBounds(host.window.clientRect());
    EXPECT_EQ(strip.tabRect(0), first);
    EXPECT_TRUE(strip.arrowRect(SimpleTabControl::Arrow::Left).isEmpty());
}

TEST_F(Docking, DetachingKeepsThePanesAndNothingElse)
{
    add(root, L"a");
    const auto rebuild = [&] {
        // Pane a's window goes back to the host and is docked again in every round. Root must be a
        // single frame after detaching, or the split that follows would fail.
        root.detachAllPanes(host.window);
        ASSERT_TRUE(root.split(Horizontal, 0.3));
        root.secondChild()->addPane({L"a", pane['a']});
        test::pump();
    };
    EXPECT_EQ(test::leakedHandles(5, rebuild), 0);
    EXPECT_EQ(shape(root), L"(/a*)");
}

} // namespace
