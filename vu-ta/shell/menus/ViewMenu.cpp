/*
 * Builds the View menu, with toggles for the two bars, the view layouts and the nested Windows
 * menu. The check marks are asked from the bars themselves, so no second copy of their state can
 * get out of step.
 */
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/shell/menus/Menus.h"

CommandRows viewMenu(Shell& shell)
{
    // One row stands for the whole id range from FirstViewLayout to LastViewLayout, and call.index
    // tells its action which layout was chosen.
    return {
        {.id = Command::ViewToolbar,
         .menuText = L"&Toolbar",
         .prompt = L"Show or hide the toolbar",
         .tooltip = L"Toggle ToolBar",
         .run = [&] { shell.frame.toggleToolbar(); },
         .checked = [&](const CommandFacts&) { return shell.toolbar.isShown(); }},
        {.id = Command::ViewStatusBar,
         .menuText = L"&Status bar",
         .prompt = L"Show or hide the status bar",
         .tooltip = L"Toggle StatusBar",
         .run = [&] { shell.frame.toggleStatusBar(); },
         .checked = [&](const CommandFacts&) { return shell.statusBar.isShown(); }},
        Separator,

        Separator,
        {.id = Command::FirstViewLayout,
         .lastId = Command::LastViewLayout,
         .menuText = L"Load &view layout",
         .run = [&](CommandCall call) { shell.layouts.onViewLayoutCommand(call.index); },
         .fill = &ViewLayouts::fillMenu},
        {.menuText = L"Windows", .submenu = windowsMenu(shell)},
    };
}
