#include "vu-ta/shell/panes/ViewLayouts.h"

#include "basekit/Text.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/shell/panes/PaneManager.h"
#include "vu-ta/shell/panes/WindowPlacement.h"

#include <string>

namespace {

constexpr size_t NumberedLayouts = 10;
constexpr size_t CheckedLayouts = 16;

size_t indexOf(Command command)
{
    return idOf(command) - idOf(Command::FirstViewLayout);
}

/// Empty for a command without one.
CIAppViewSettings layoutOf(Command command)
{
    const ConfigList<AppViewSettings>& stored = getAppConfig()->storedViewSettings;
    const bool exists = command <= Command::LastViewLayout && indexOf(command) < stored.size();
    return exists ? stored[indexOf(command)] : CIAppViewSettings();
}

std::wstring menuTextOf(const AppViewSettings& layout, size_t index)
{
    const std::wstring name = win::escapeMenuText(layout.name);
    return index < NumberedLayouts ? formatText(L"&%d %s", (index + 1) % NumberedLayouts, name) : name;
}

} // namespace

void ViewLayouts::storeViewLayout()
{
    m_panes.storeLayout(*getAppConfig()->viewSettings);
}

void ViewLayouts::applyViewLayout(const CIAppViewSettings& layout)
{
    const CIAppConfig config = getAppConfig();
    const CIAppViewSettings& working = config->viewSettings;
    if (config->autoSaveLayout) {
        storeViewLayout();
        for (const CIAppViewSettings& stored : config->storedViewSettings) {
            if (stored->name == working->name) stored->copyFrom(working);
        }
    }
    if (!layout) return;
    working->copyFrom(layout);
    m_panes.applyLayout(*working);
}

void ViewLayouts::storeWorkingViewState(HWND frame)
{
    const CIAppConfig config = getAppConfig();
    storeWindowPlacement(frame, *config);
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
    for (int position = submenu.count() - 1; position >= 0; --position)
        submenu.removeAt(position);

    const ConfigList<AppViewSettings>& stored = getAppConfig()->storedViewSettings;
    if (stored.empty()) submenu.append(Command::FirstViewLayout, L"(empty)", {.enabled = false});
    for (size_t index = 0; index < stored.size(); ++index) {
        const auto command = static_cast<Command>(idOf(Command::FirstViewLayout) + index);
        submenu.append(command, menuTextOf(*stored[index], index),
                       {.enabled = isCommandEnabled(command), .checked = isCommandChecked(command)});
    }
}

bool ViewLayouts::isCommandEnabled(Command command)
{
    return static_cast<bool>(layoutOf(command));
}

bool ViewLayouts::isCommandChecked(Command command)
{
    const CIAppViewSettings layout = layoutOf(command);
    return layout && indexOf(command) < CheckedLayouts && layout->name == getAppConfig()->viewSettings->name;
}

void ViewLayouts::onViewLayoutCommand(Command command)
{
    const CIAppViewSettings layout = layoutOf(command);
    if (!layout) return;
    const win::WindowRef focus = ::GetFocus();
    applyViewLayout(layout);
    if (focus.isVisible())
        focus.setFocus();
    else
        m_panes.focusFirstPane();
}
