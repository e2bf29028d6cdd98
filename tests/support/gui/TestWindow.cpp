#include "tests/support/gui/TestWindow.h"

#include "tests/support/gui/RealInput.h"
#include "vu-ta/win/Exceptions.h"
#include "vu-ta/win/Runtime.h"

#include <gtest/gtest.h>

namespace test {

TestWindow::TestWindow(win::Size client)
{
    win::setExceptionReporter([](std::string_view what) { ADD_FAILURE() << "A handler threw: " << what; });
    EXPECT_TRUE(win::initControlClasses());

    constexpr win::WindowClass Class{.name = L"TestWindow", .background = COLOR_BTNFACE};
    constexpr win::Point Origin(100, 100);
    // Without a frame, the window manager has no reason to move it after it has appeared.
    EXPECT_TRUE(create(Class, {.bounds = {Origin, client}, .style = WS_POPUP | WS_CLIPCHILDREN, .text = L"Test"}));
    setVisible(true);
    activate(*this);
}

} // namespace test
