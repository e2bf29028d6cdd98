// The working layout of the main window, the stored layouts and their menu.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/win/Menu.h"

#include <string_view>

class PaneManager;

/// Works on the settings of `getAppConfig`.
class ViewLayouts {
public:
    explicit ViewLayouts(PaneManager& panes) : m_panes(panes) {}

    /// Captures the window's arrangement into the working layout.
    void storeViewLayout();
    /// With AutoSaveLayout, copies the arrangement into the stored layouts that are named like the working one.
    void autoSaveViewLayout();
    /// After `autoSaveViewLayout`, makes `layout` the working layout and rebuilds the window from it.
    void applyViewLayout(const CIAppViewSettings& layout);
    /// When the main window closes: its placement, the zooms and the arrangement.
    void storeWorkingViewState(HWND frame);
    static void renameCurrentViewLayout(std::wstring_view oldName, std::wstring_view newName);

    /// An item for each stored layout, with a check mark on the working one.
    static void fillMenu(win::MenuRef submenu);
    /// Applies a stored layout. The focus stays where it is, unless that gets hidden.
    void onViewLayoutCommand(size_t index);

private:
    PaneManager& m_panes;
};
