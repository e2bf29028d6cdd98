/*
 * Puts Window objects on real windows and checks how handle and object depend on each other:
 * creation, subclassing, deletion from inside a handler, exceptions, notifications, painting and
 * leaks. Probe logs each message it gets and hands it to a replaceable handler, so a test can
 * interfere at a chosen message. Handled or another result ends the processing, while Declined
 * passes the message on to the window's default or base behaviour. The fixture's frame is the
 * parent and child holds the usual creation parameters.
 */
#include "vu-ta/win/Window.h"

#include "tests/support/gui/HandleCount.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "tests/support/gui/TestWindow.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Exceptions.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Menu.h"
#include "vu-ta/win/Tooltip.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace win;

namespace {

constexpr WindowClass ProbeClass{.name = L"Probe"};
constexpr Rect Place(10, 10, 210, 110);

struct Probe : Window {
    using Handler = std::function<Result(const Message&)>;

    Result onMessage(const Message& message) override
    {
        // Logged before the handler runs, because the object may be gone when it returns.
        seen.push_back(message.id);
        // A copy, since the handler may delete this object.
        return handler ? Handler(handler)(message) : Declined;
    }
    Result onReflected(const Message& message) override { return reflected ? reflected(message) : Declined; }
    int timesSeen(UINT id) const { return static_cast<int>(std::ranges::count(seen, id)); }

    Handler handler;
    Handler reflected;
    std::vector<UINT> seen;
};

Result refuseDigits(const Message& message)
{
    // The test for WM_CHAR comes first, since other messages carry no character.
    return message.id == WM_CHAR && iswdigit(message.character()) ? Handled : Declined;
}

struct WindowTest : testing::Test {
    // The frame must stay before child, whose initializer uses it, as members are initialized in
    // the order of their declaration.
    test::TestWindow frame;
    const CreateParams child{.parent = frame, .bounds = Place, .id = 7};
};

TEST_F(WindowTest, SeesItsWholeLifeAndCanBeCreatedAgain)
{
    Probe probe;
    // The second round shows that destroying the window leaves the object fit for another one and
    // that the class can be used again.
    for (int round = 0; round < 2; ++round) {
        probe.seen.clear();
        ASSERT_TRUE(probe.create(ProbeClass, child));
        EXPECT_EQ(probe.bounds(), Place);
        EXPECT_EQ(Window::fromHandle(frame.item(7)), &probe);
        probe.destroy();
        EXPECT_EQ(probe.seen.front(), UINT{WM_NCCREATE});
        EXPECT_EQ(probe.seen.back(), UINT{WM_NCDESTROY});
        EXPECT_EQ(probe.hwnd(), nullptr);
    }
}

TEST_F(WindowTest, ObjectDestroysWhatItCreatedAndReleasesWhatItSubclassed)
{
    const WindowRef edit = createControl(L"EDIT", child);
    WindowRef created;
    {
        // At the end of this scope owner destroys the window it created, whereas subclasser just
        // lets go of the edit. The edit therefore refuses the 1 typed inside but accepts the 2
        // typed afterwards.
        Probe owner, subclasser, latecomer;
        ASSERT_TRUE(owner.create(ProbeClass, child));
        created = owner;
        subclasser.handler = refuseDigits;
        ASSERT_TRUE(subclasser.subclass(edit));
        // A window that already belongs to a Window object cannot be taken over by a second one.
        EXPECT_FALSE(latecomer.subclass(edit));
        edit.setFocus();
        test::typeText(L"A1b");
    }
    test::typeText(L"2\u00E9");
    EXPECT_FALSE(created.exists());
    EXPECT_EQ(edit.text(), L"Ab2\u00E9");
}

TEST_F(WindowTest, SuperclassLeavesDeclinedMessagesToItsBase)
{
    Probe probe;
    probe.handler = refuseDigits;
    ASSERT_TRUE(probe.create({.name = L"LetterEdit", .base = L"EDIT"}, child));
    probe.setFocus();
    test::typeText(L"x7y");
    // The digit is stopped by the handler. The letters are declined and so reach the EDIT class
    // underneath, which inserts them.
    EXPECT_EQ(probe.text(), L"xy");
    EXPECT_EQ(probe.timesSeen(WM_CREATE), 1);
}

TEST_F(WindowTest, LettingGoKeepsALaterSubclassWorking)
{
    const WindowRef edit = createControl(L"EDIT", child);
    Probe probe;
    probe.handler = refuseDigits;
    ASSERT_TRUE(probe.subclass(edit));
    Tooltip tooltip;
    ASSERT_TRUE(tooltip.create(frame));
    // The tooltip hooks the edit after the probe did, so the probe is no longer the outermost
    // subclass and cannot simply put the old window procedure back.
    tooltip.setTool(edit, L"Subclasses the edit as well");

    probe.unsubclass();
    // The 1 gets through because the probe has let go. Once it is attached again the 2 is refused
    // and z passes, which gives "1z".
    edit.send(WM_CHAR, L'1');
    ASSERT_TRUE(probe.subclass(edit));
    edit.send(WM_CHAR, L'2');
    edit.send(WM_CHAR, L'z');
    EXPECT_EQ(edit.text(), L"1z");
}

TEST_F(WindowTest, HandlerMayDeleteTheObjectOrDestroyTheWindow)
{
    for (const UINT fatal : {WM_APP, WM_DESTROY, WM_NCDESTROY}) {
        auto probe = std::make_unique<Probe>();
        ASSERT_TRUE(probe->create(ProbeClass, child));
        // The plain handle and the watch are taken beforehand, since the probe cannot be asked
        // once the handler has deleted it.
        const WindowRef window = *probe;
        const LifeWatch alive = probe->watch();
        probe->handler = [&](const Message& message) {
            if (message.id == fatal) probe.reset();
            return Declined;
        };
        EXPECT_TRUE(alive);
        fatal == WM_APP ? window.send(WM_APP) : DestroyWindow(window);
        EXPECT_FALSE(probe || alive || window.exists()) << fatal;
    }

    Probe probe;
    ASSERT_TRUE(probe.create(ProbeClass, child));
    // This handler destroys the window on whatever message arrives, including the WM_DESTROY it
    // causes itself. The nested call must not start a second destruction, so that message is seen
    // once.
    probe.handler = [&](const Message&) {
        probe.destroy();
        return Declined;
    };
    probe.send(WM_APP);
    EXPECT_EQ(probe.timesSeen(WM_DESTROY), 1);
    EXPECT_FALSE(frame.item(7));
}

TEST_F(WindowTest, ExceptionsAreReportedAndFailACreation)
{
    // Static, so that the reporter can write to it without capturing anything.
    static std::string reported;
    reported.clear();
    const ExceptionReporter previous = setExceptionReporter([](std::string_view what) { reported += what; });
    UINT failing = WM_CREATE;
    Probe probe;
    probe.handler = [&](const Message& message) {
        return message.id == failing ? throw std::runtime_error("boom") : Declined;
    };
    EXPECT_FALSE(probe.create(ProbeClass, child));

    // An exception in WM_CREATE makes create return false, but one in WM_PAINT comes too late for
    // that and is merely reported. One report from each gives "boomboom", so the failed paint must
    // not be requested again and again.
    failing = WM_PAINT;
    EXPECT_TRUE(probe.create(ProbeClass, child));
    test::pump();
    EXPECT_EQ(reported, "boomboom");
    setExceptionReporter(previous);
}

TEST_F(WindowTest, NotificationsThatTheParentDeclinesGoBackToTheControl)
{
    Probe probe;
    ASSERT_TRUE(probe.create(ProbeClass, child));
    probe.reflected = [](const Message& message) { return message.record<NMHDR>().idFrom; };
    NMHDR header;
    // The header is passed uninitialized, so notifyParent has to fill it in. The frame has no
    // handler yet and declines, the message returns to the probe, and its answer is the control's
    // ID 7.
    EXPECT_EQ(probe.notifyParent(header, NM_CLICK), 7);

    frame.handler = [](const Message& message) { return message.id == WM_NOTIFY ? 99 : Declined; };
    EXPECT_EQ(probe.notifyParent(header, NM_CLICK), 99);
}

TEST_F(WindowTest, RealMouseInputArrivesWhereAndAsItWasGiven)
{
    Probe probe;
    ASSERT_TRUE(probe.create(ProbeClass, child));
    std::vector<Point> presses;
    probe.handler = [&](const Message& message) {
        if (message.id == WM_LBUTTONDOWN && message.keys().control()) presses.push_back(message.point());
        return Declined;
    };
    {
        // Ctrl is held until the end of this block, so the double click below is made without it.
        const test::HeldKeys control{VK_CONTROL};
        test::click(probe, {33, 21});
        test::click(probe, {33, 21});
    }
    // Two clicks in the same place must arrive as two separate presses and not merge into a double
    // click.
    EXPECT_EQ(presses, std::vector<Point>(2, {33, 21}));
    test::doubleClick(probe, {33, 21});
    EXPECT_EQ(probe.timesSeen(WM_LBUTTONDBLCLK), 1);
}

TEST_F(WindowTest, BufferedPaintingLandsOnlyInTheInvalidArea)
{
    constexpr COLORREF Red = RGB(200, 0, 0), Blue = RGB(0, 0, 200);
    COLORREF color = Red;
    Probe probe;
    probe.handler = [&](const Message& message) {
        return paintBuffered(probe, message, [&](HDC dc, const Rect& area) {
            fillRect(dc, area, color);
            frameRect(dc, {50, 50, 54, 54}, 0);
        });
    };
    ASSERT_TRUE(probe.create(ProbeClass, child));
    // The first paint has to happen while the colour is still red. Otherwise the whole window
    // would turn blue and nothing would show where the second paint ended.
    test::pump();
    color = Blue;
    probe.invalidate(Rect(40, 40, 60, 70));

    const test::Picture picture = test::capture(probe);
    // The outline of a 4 x 4 square has 16 - 4 = 12 pixels. The invalid area has 20 * 30 = 600, so
    // 588 of them stay blue.
    EXPECT_EQ(picture.count(0, {50, 50, 54, 54}), 12);
    EXPECT_EQ(picture.count(Blue), 20 * 30 - 12);
    EXPECT_EQ(test::pixelAt(frame, Place.topLeft()), Red);
}

TEST_F(WindowTest, AnInvalidAreaHandsTheWindowTheUnionOfItsPartsAtTheEndOfItsScope)
{
    Probe probe;
    ASSERT_TRUE(probe.create(ProbeClass, child));
    test::pump();
    const auto invalid = [&] {
        UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
        ::GetUpdateRgn(probe, region.get(), FALSE);
        return region;
    };
    // The parts include an overlapping pair, an empty rectangle and one that lies inside another,
    // none of which may distort the union.
    const std::vector<Rect> parts{{10, 10, 20, 20}, {}, {15, 15, 30, 25}, {40, 0, 50, 5}, {41, 1, 42, 2}};
    {
        InvalidArea area(probe);
        for (const Rect& part : parts)
            area.add(part);
        RECT pending{};
        EXPECT_FALSE(::GetUpdateRect(probe, &pending, FALSE)) << "nothing is invalid before the scope ends";
    }
    const UniqueRegion expected(::CreateRectRgn(0, 0, 0, 0));
    for (const Rect& part : parts) {
        const UniqueRegion piece(::CreateRectRgnIndirect(&part));
        ::CombineRgn(expected.get(), expected.get(), piece.get(), RGN_OR);
    }
    EXPECT_TRUE(::EqualRgn(invalid().get(), expected.get()));

    test::pump();
    {
        // An area without parts must invalidate nothing. Passing a null region to InvalidateRgn
        // would invalidate the entire window instead.
        const InvalidArea nothing(probe);
    }
    RECT pending{};
    EXPECT_FALSE(::GetUpdateRect(probe, &pending, FALSE));
}

TEST_F(WindowTest, LeaksNoHandles)
{
    const auto openAndClose = [&] {
        Probe probe;
        Tooltip tooltip;
        ASSERT_TRUE(probe.create(ProbeClass, child) && tooltip.create(probe));
        tooltip.setTool(1, Place, L"Tip");
        Menu().appendSubmenu(L"More").append(1, L"Item");
        MemoryDc buffer({8, 8});
        // Assigning over a buffer in use must release the bitmap and context it held.
        buffer = MemoryDc({9, 9});
        InvalidArea area(probe);
        area.add({1, 1, 4, 4});
        area.add({5, 5, 9, 9});
    };
    EXPECT_EQ(test::leakedHandles(100, openAndClose), 0);

    std::vector<UniqueBrush> brushes;
    std::vector<UniqueMenu> menus;
    const auto hoard = [&] {
        brushes.push_back(makeBrush(1));
        menus.emplace_back(CreateMenu());
        createControl(L"STATIC", {.parent = frame, .style = WS_CHILD});
    };
    // Each run keeps a brush, a menu and a child window, so ten runs must count as 30. Without
    // this check, a counter that sees nothing would pass the test above.
    EXPECT_EQ(test::leakedHandles(10, hoard), 30) << "The count itself is blind.";
}

} // namespace
