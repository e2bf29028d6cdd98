/*
 * Posts messages and quits to the test's own thread and records who gets to see them, in which
 * order, and what the loops return.
 */
#include "vu-ta/win/MessageLoop.h"

#include "basekit/UniqueHandle.h"
#include "tests/support/gui/TestWindow.h"

#include <gtest/gtest.h>

using namespace win;
using namespace std::chrono_literals;

namespace {

TEST(MessageLoop, FiltersRunNewestFirstAndIdleFollowsTheLastMessage)
{
    std::string events;
    test::TestWindow window;
    window.handler = [&](const Message& message) {
        if (message.id == WM_APP) events += 'W';
        return Declined;
    };
    const Subscription older = addMessageFilter([&](MSG& message) {
        if (message.message == WM_APP) events += 'O';
        return false;
    });
    // Declared before it is assigned because the filter resets it from inside its own call. The
    // filter still uses its captures after that, so removal must not destroy it while it runs.
    Subscription once;
    once = addMessageFilter([&](MSG& message) {
        if (message.message != WM_APP) return false;
        once.reset();
        events += 'N';
        return true;
    });
    const Subscription idle = addIdleHandler([&] {
        events += 'I';
        PostQuitMessage(5);
    });

    // The first message is swallowed by the newest filter (N). The second passes the older filter
    // (O) and reaches the window (W), and the empty queue then runs the idle handler (I).
    window.post(WM_APP);
    window.post(WM_APP);
    EXPECT_EQ(runMessageLoop(), 5);
    EXPECT_EQ(events, "NOWI");
}

TEST(MessageLoop, WaitingHandlesMessagesAndKeepsAQuitForTheMainLoop)
{
    const UniqueKernelHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    test::TestWindow window;
    window.handler = [&](const Message& message) {
        if (message.id == WM_TIMER) SetEvent(done.get());
        return Declined;
    };
    EXPECT_FALSE(waitPumping(done.get(), 10ms));

    PostQuitMessage(3);
    window.setTimer(1, 10ms);
    EXPECT_TRUE(waitPumping(done.get()));
    EXPECT_FALSE(pumpMessages());
    EXPECT_EQ(runMessageLoop(), 3);
}

} // namespace
