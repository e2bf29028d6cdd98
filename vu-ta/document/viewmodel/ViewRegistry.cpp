/*
 * Tells each registered view of a change while the painting of visible windows is held back.
 * ViewRegistry::notify goes over a copy of the list in three rounds: suspend a window and let its
 * view react, let the incremental windows prepare, then repaint. One SuspendedWindow per view
 * carries the state from round to round, and its destructor ends the suspension for a view that
 * drops out halfway.
 */
#include "vu-ta/document/viewmodel/ViewRegistry.h"

#include <algorithm>
#include <utility>

namespace {

// Keeps a visible window from painting. Switching its redrawing off makes a window forget what it had yet to paint,
// so that is handed back afterwards.
class SuspendedWindow {
public:
    SuspendedWindow() = default;
    SuspendedWindow(const SuspendedWindow&) = delete;
    SuspendedWindow& operator=(const SuspendedWindow&) = delete;
    ~SuspendedWindow() { resume(); }

    void suspend(HWND window)
    {
        // A hidden window leaves m_window null, so the later rounds do nothing to it.
        if (!::IsWindowVisible(window)) return;
        m_window = window;
        m_suspended = true;
        ::GetUpdateRect(window, &m_unpainted, FALSE);
        ::SendMessageW(window, WM_SETREDRAW, FALSE, 0);
        m_incremental = ::SendMessageW(window, SmartUpdateTestMessage, 0, 0) == 1;
    }

    void prepare()
    {
        if (!m_incremental) return;
        ::SendMessageW(m_window, SmartUpdatePrepareMessage, 0, 0);
        // Redrawing has to be on again before SmartUpdateMessage comes in the last round.
        resume();
    }

    void repaint()
    {
        if (m_incremental) {
            ::SendMessageW(m_window, SmartUpdateMessage, 0, 0);
        } else if (m_window) {
            resume();
            ::InvalidateRect(m_window, nullptr, FALSE);
        }
    }

private:
    void resume()
    {
        // The exchange makes this run once, however many of prepare, repaint and the destructor
        // ask for it.
        if (!std::exchange(m_suspended, false)) return;
        ::SendMessageW(m_window, WM_SETREDRAW, TRUE, 0);
        if (!::IsRectEmpty(&m_unpainted)) ::InvalidateRect(m_window, &m_unpainted, TRUE);
    }

    HWND m_window = nullptr;
    RECT m_unpainted{};
    bool m_suspended = false;
    bool m_incremental = false;
};

} // namespace

void ViewRegistry::add(ListCallbackInterface* view)
{
    if (view && !contains(view)) m_views.push_back(view);
}

void ViewRegistry::remove(ListCallbackInterface* view)
{
    std::erase(m_views, view);
}

bool ViewRegistry::contains(const ListCallbackInterface* view) const
{
    return std::ranges::find(m_views, view) != m_views.end();
}

void ViewRegistry::notify(eViewUpdate changes, const IdSet& changedObjects) const
{
    // Handlers may change m_views during the loops, so these run on a copy and ask contains before
    // each call.
    const std::vector<ListCallbackInterface*> views = m_views;
    std::vector<SuspendedWindow> windows(views.size());
    const auto forEachView = [&](auto round) {
        for (std::size_t i = 0; i < views.size(); ++i)
            if (contains(views[i])) round(views[i], windows[i]);
    };

    forEachView([&](ListCallbackInterface* view, SuspendedWindow& window) {
        window.suspend(view->getWindow());
        // Suspending sends messages to the window, and the view may have been removed while they
        // were handled.
        if (contains(view)) view->onListChanged(changes, changedObjects);
    });
    forEachView([](ListCallbackInterface*, SuspendedWindow& window) { window.prepare(); });
    forEachView([](ListCallbackInterface*, SuspendedWindow& window) { window.repaint(); });
}
