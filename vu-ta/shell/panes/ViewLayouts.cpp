/*
 * Moves arrangements between the window, the working settings and the stored list. Storing goes
 * from the window into the working settings and, with automatic saving, on to the stored entries
 * of the same name. Applying copies a stored entry over the working settings and rebuilds the
 * panes from those. The name is the only link between a working layout and its stored entry.
 */
#include "vu-ta/shell/panes/ViewLayouts.h"

#include "basekit/Text.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/resources/Command.h"
#include "vu-ta/shell/panes/PaneManager.h"
#include "vu-ta/shell/panes/WindowPlacement.h"

#include <string>

namespace {

constexpr size_t NumberedLayouts = 10;
constexpr size_t CheckedLayouts = 16;

std::wstring menuTextOf(const AppViewSettings& layout, size_t index)
{
    const std::wstring name = win::escapeMenuText(layout.name);
    // The digits 1 to 9 and then 0 serve as access keys: index 0 gives `&1`, index 9 gives `&0`,
    // and from index 10 on the name stands alone.
    return index < NumberedLayouts ? formatText(L"&%d %s", (index + 1) % NumberedLayouts, name) : name;
}

} // namespace

void ViewLayouts::storeViewLayout()
{
    m_panes.storeLayout(*getAppConfig()->viewSettings);
}

void ViewLayouts::autoSaveViewLayout()
{
    const CIAppConfig config = getAppConfig();
    if (!config->autoSaveLayout) return;
    storeViewLayout();
    for (const CIAppViewSettings& stored : config->storedViewSettings) {
        if (stored->name == config->viewSettings->name) stored->copyFrom(config->viewSettings);
    }
}

void ViewLayouts::applyViewLayout(const CIAppViewSettings& layout)
{
    // Has to run while the working settings still carry the old name, or the old arrangement would
    // not reach its own entry. With automatic saving, choosing the layout already in use therefore
    // overwrites it first and keeps the current arrangement.
    autoSaveViewLayout();
    AppViewSettings& working = *getAppConfig()->viewSettings;
    working.copyFrom(layout);
    m_panes.applyLayout(working);
}

void ViewLayouts::storeWorkingViewState(HWND frame)
{
    const CIAppConfig config = getAppConfig();
    storeWindowPlacement(frame, *config);
    // `storeViewLayout` does not cover the zooms, so they are captured separately.
    m_panes.storeZoom(*config->viewSettings);
    storeViewLayout();
}

void ViewLayouts::renameCurrentViewLayout(std::wstring_view oldName, std::wstring_view newName)
{
    std::wstring& name = getAppConfig()->viewSettings->name;
    if (name == oldName) name = newName;
}

void ViewLayouts::fillMenu(win::MenuRef submenu)
{
    const CIAppConfig config = getAppConfig();
    const ConfigList<AppViewSettings>& stored = config->storedViewSettings;
    if (stored.empty()) submenu.append(Command::FirstViewLayout, L"(empty)", {.enabled = false});
    for (size_t index = 0; index < stored.size(); ++index) {
        const auto command = static_cast<Command>(idOf(Command::FirstViewLayout) + index);
        const bool isWorking = index < CheckedLayouts && stored[index]->name == config->viewSettings->name;
        // Index 0 maps to `FirstViewLayout`. An entry whose number lies beyond `LastViewLayout` is
        // listed but cannot be chosen.
        submenu.append(command, menuTextOf(*stored[index], index),
                       {.enabled = command <= Command::LastViewLayout, .checked = isWorking});
    }
}

void ViewLayouts::onViewLayoutCommand(size_t index)
{
    const ConfigList<AppViewSettings>& stored = getAppConfig()->storedViewSettings;
    if (index >= stored.size()) return;
    // Read before the rebuild, which may hide this window or move the focus.
    const win::WindowRef focus = ::GetFocus();
    applyViewLayout(stored[index]);
    if (focus.isVisible())
        focus.setFocus();
    else
        m_panes.focusFirstPane();
}
