/*
 * Makes a bare popup window and brings it to the front, then offers each message first to the
 * test's own handler, and after that deals only with WM_ACTIVATE.
 */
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

win::Result TestWindow::onMessage(const win::Message& message)
{
    if (const win::Result result = handler ? handler(message) : win::Declined) return result;
    if (message.id != WM_ACTIVATE) return win::Declined;
    if (LOWORD(message.wParam) == WA_INACTIVE) {
        // The focus is still in place while the deactivation is reported. One outside this window
        // is stored as null, so that nothing is restored for it.
        const HWND focus = ::GetFocus();
        m_lastFocus = containsWindow(focus) ? focus : nullptr;
        return win::Declined;
    }
    if (!containsWindow(m_lastFocus) || !m_lastFocus.isVisible()) return win::Declined;
    m_lastFocus.setFocus();
    // Answering here keeps out the default treatment, which would focus this window itself.
    return 0;
}

} // namespace test
