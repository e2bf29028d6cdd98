// A top-level window to put the windows under test in.
#pragma once

#include "vu-ta/win/Window.h"

#include <functional>

namespace test {

/// Visible and in the foreground once it is constructed. From then on an exception in any window's handler fails
/// the test.
class TestWindow : public win::Window {
public:
    explicit TestWindow(win::Size client = {800, 600});

    /// Sees the window's messages, the notifications of its children among them.
    std::function<win::Result(const win::Message&)> handler;

protected:
    win::Result onMessage(const win::Message& message) override;

private:
    // As the program's main window does, an activation gives the focus back to the child that had it when the window
    // was deactivated: the display can activate the window again at any moment, such as after a dialog has closed.
    win::WindowRef m_lastFocus;
};

} // namespace test
