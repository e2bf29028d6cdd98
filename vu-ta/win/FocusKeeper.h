// Gives the keyboard focus back, at the end of a scope, to the window that had it at the start.
#pragma once

#include "vu-ta/win/WindowRef.h"

namespace win {

/// A window that is gone or hidden by then does not get it.
class [[nodiscard]] FocusKeeper {
public:
    FocusKeeper() = default;
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;
    ~FocusKeeper()
    {
        if (m_window.isVisible() && !m_window.hasFocus()) m_window.setFocus();
    }

private:
    WindowRef m_window = ::GetFocus();
};

} // namespace win
