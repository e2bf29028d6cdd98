/*
 * Builds the Help menu, whose help topic is looked up from the panes and the manager only when the
 * command runs, and whose About row opens a temporary dialog modally.
 */
#include "vu-ta/dialogs/AboutDlg.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/shell/help/Help.h"
#include "vu-ta/shell/menus/Menus.h"

CommandRows helpMenu(Shell& shell)
{
    return {
        {.id = Command::Help,
         .menuText = L"Help...\tF1",
         .prompt = L"Show Help",
         .tooltip = L"Help",
         .keys = {VK_F1},
         .run = [&] { showHelp(getFocusHelpTopic(shell.panes, shell.manager)); }},
        Separator,
        {.id = Command::About, .menuText = L"&About...", .run = [&] { CAboutDlg{}.doModal(); }},
    };
}
