// Owns the panes of the main window and the docking frame that they sit in.
#pragma once

#include "config/AppViewSettings.h"
#include "vu-ta/controls/DockPane.h"
#include "vu-ta/shell/docking/DockFrame.h"
#include "vu-ta/shell/panes/PaneTable.h"

#include <windows.h>

#include <memory>
#include <vector>

/// A pane that the table does not have, or that has no window, is never visible, and activating it does nothing.
class PaneManager {
public:
    explicit PaneManager(PaneTable table = getPaneTable()) : m_table(table) {}

    /// Creates the docking frame as a child of `frame`, and the panes in the arrangement of `layout`.
    [[nodiscard]] bool createPanes(HWND frame, AppViewSettings& layout);
    /// The main window's client window.
    DockFrame& dockFrame() { return m_dockFrame; }

    /// Null before `createPanes`: `find<COutputListDlg>(PaneId::Find)`.
    template <class Pane = DockPane>
    Pane* find(PaneId id) const
    {
        return dynamic_cast<Pane*>(findPane(id));
    }
    win::WindowRef paneWindow(PaneId id) const;
    /// The window of the pane that is or contains `window`, or null.
    win::WindowRef paneContaining(HWND window) const;

    /// Brings the pane's tab to the front and the focus into the pane. `restoreFocus` then hands the focus back,
    /// unless its window has been hidden.
    void activatePane(PaneId id, bool restoreFocus = false);
    /// The one that shows in the top left strip.
    void focusFirstPane();
    /// The commands of the View menu that show a pane; any other does nothing.
    void onPaneCommand(Command command);
    /// Whether its tab is in front.
    bool isVisible(PaneId id) const { return paneWindow(id).isVisible(); }
    /// Whether the focus is in it.
    bool isActive(PaneId id) const { return paneWindow(id).containsWindow(::GetFocus()); }

    /// The arrangement and each pane's own share.
    void storeLayout(AppViewSettings& layout);
    void storeZoom(AppViewSettings& layout);
    /// An arrangement that does not place every pane exactly once is first replaced by the default one.
    void applyLayout(AppViewSettings& layout);

    /// The keys that switch tabs, then the panes' own filters. For messages that no shortcut has taken.
    bool preTranslateMessage(MSG& message);
    /// After `UiResources` has been updated.
    void updateFont();

private:
    struct Entry {
        const PaneInfo* info;
        std::unique_ptr<DockPane> pane;
    };

    const Entry* findEntry(PaneId id) const;
    DockPane* findPane(PaneId id) const;
    void buildDockFrame(DockFrame& frame, const FrameWindowCfg& node);
    void storeDockLayout(const DockFrame& frame, FrameWindowCfg& node) const;

    PaneTable m_table;
    std::vector<Entry> m_panes;
    // After the panes: their windows go with it, while their objects can still handle that.
    DockFrame m_dockFrame;
};
