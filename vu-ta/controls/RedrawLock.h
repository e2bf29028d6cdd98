// Suspends the painting of a window during a batch of changes.
#pragma once

#include "basekit/EnumFlags.h"
#include "vu-ta/win/Message.h"
#include "vu-ta/win/WindowRef.h"

/// Tells a view to remember what it shows, because its rows are about to change.
inline const win::RegisteredMessage SmartUpdatePrepareMessage{L"vu-ta::smartUpdatePrepare"};

/// Locks on one window nest, and a copy is one more lock. A lock on a null or hidden window does nothing.
class [[nodiscard]] RedrawLock {
public:
    /// What happens when the last lock on the window ends; the choices of the others do not count.
    enum class Repaint {
        None = 0,
        Now = 1,      ///< the window is invalidated and painted at once
        Children = 2, ///< the window and its children are invalidated
        ChildrenAndNow = 3,
    };
    friend constexpr bool enableFlags(Repaint) { return true; }

    enum class Mode {
        Suspend,
        /// Sends `SmartUpdatePrepareMessage` in place of suspending anything.
        PrepareSmartUpdate,
    };

    explicit RedrawLock(HWND window, Repaint repaint = Repaint::None, Mode mode = Mode::Suspend);
    RedrawLock(const RedrawLock& other);
    RedrawLock& operator=(const RedrawLock&) = delete;
    ~RedrawLock();

private:
    win::WindowRef m_window;
    Repaint m_repaint;
};
