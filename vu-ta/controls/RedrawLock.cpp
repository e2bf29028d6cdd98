#include "vu-ta/controls/RedrawLock.h"

#include <map>

namespace {

/// Holds only the windows that are locked.
std::map<HWND, int> redrawLockCounts;

} // namespace

RedrawLock::RedrawLock(HWND window, Repaint repaint, Mode mode) : m_repaint(repaint)
{
    // Suspending the painting clears the window's visible flag, so a locked window passes for hidden.
    if (!redrawLockCounts.contains(window) && !IsWindowVisible(window)) return;
    if (mode == Mode::PrepareSmartUpdate) {
        win::WindowRef(window).send(SmartUpdatePrepareMessage);
        return;
    }
    m_window = window;
    if (++redrawLockCounts[window] == 1) m_window.send(WM_SETREDRAW, FALSE);
}

RedrawLock::RedrawLock(const RedrawLock& other) : RedrawLock(other.m_window, other.m_repaint) {}

RedrawLock::~RedrawLock()
{
    if (!m_window || --redrawLockCounts[m_window] > 0) return;
    redrawLockCounts.erase(m_window);
    m_window.send(WM_SETREDRAW, TRUE);
    if (!m_window.isVisible()) return;

    if (hasAny(m_repaint, Repaint::Children)) m_window.invalidateWithChildren();
    if (hasAny(m_repaint, Repaint::Now)) {
        m_window.invalidate();
        m_window.updateNow();
    }
}
