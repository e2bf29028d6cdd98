// What the main window asks of a view or dialog that it shows as a docking pane.
#pragma once

#include "config/AppViewSettings.h"
#include "vu-ta/win/WindowRef.h"

#include <windows.h>

/// The main window moves the pane's window from parent to parent, sizes it, hides it while another tab is in front and
/// gives it the focus when its tab is chosen.
class DockPane {
public:
    virtual ~DockPane() = default;

    /// Creates the child window.
    [[nodiscard]] virtual bool createPane(HWND parent) = 0;
    virtual win::WindowRef paneWindow() const = 0;

    /// The pane's share of a view layout, such as its divider and its columns. `layout` is the working layout. It is
    /// applied at start-up, when the window may have no size yet, and whenever the user loads a stored layout.
    virtual void storeLayout(AppViewSettings& /*layout*/) {}
    virtual void applyLayout(const AppViewSettings& /*layout*/) {}
    /// The zoom is kept from one run to the next, but loading a stored layout leaves it alone.
    virtual void storeZoom(AppViewSettings& /*layout*/) {}
    virtual void applyZoom(const AppViewSettings& /*layout*/) {}

    /// Both see the queued messages of all windows that no shortcut has taken, and return true to swallow one.
    /// The first is for a dialog's keyboard navigation and is spared the keys of undo, redo, save and calculate.
    virtual bool isDialogMessage(MSG& /*message*/) { return false; }
    virtual bool preTranslateMessage(MSG& /*message*/) { return false; }

    /// The fonts and colours of `UiResources` have been replaced.
    virtual void updateFont() {}
};
