/*
 * Builds the rows that show a pane and give it the focus. It starts from a fixed list of texts and
 * keys, drops the commands that no pane in the pane table uses, and then gives all remaining rows
 * the same kind of action. The pane table thus decides which rows survive, while this list decides
 * their order and wording.
 */
#include "vu-ta/shell/Shell.h"
#include "vu-ta/shell/menus/Menus.h"

#include <algorithm>

CommandRows windowsMenu(Shell& shell)
{
    // The rows are kept in a variable and have no action yet, since the steps below still change
    // them. A new pane needs a row here as well as its entry in the pane table; with the entry
    // alone it gets no menu item.
    CommandRows rows = {
        {.id = Command::ShowProjectView,
         .menuText = L"Project view\tAlt-1",
         .prompt = L"Shows the project view window and sets the input focus to it",
         .tooltip = L"Project view",
         .keys = {Alt + '1'}},
        {.id = Command::ShowResourceView,
         .menuText = L"ResourceView\tAlt-2",
         .prompt = L"Shows the resource view window and sets the input focus to it",
         .tooltip = L"Resource view",
         .keys = {Alt + '2'}},
        {.id = Command::ShowDetails,
         .menuText = L"Details\tAlt-3",
         .prompt = L"Shows the details window and sets the input focus to it",
         .tooltip = L"Details view",
         .keys = {Alt + '3'}},
        {.id = Command::ShowTaskFilter,
         .menuText = L"Task filter\tAlt-4",
         .prompt = L"Shows the task filter window and sets the input focus to it",
         .tooltip = L"Task filter",
         .keys = {Alt + '4'}},
        {.id = Command::ShowDocumentation,
         .menuText = L"Documentation\tAlt-5",
         .prompt = L"Shows the documentation window and sets the input focus to it",
         .tooltip = L"Documentation",
         .keys = {Alt + '5'}},
        {.id = Command::ShowOutput,
         .menuText = L"Output\tAlt-6",
         .prompt = L"Shows the output window and sets the input focus to it",
         .tooltip = L"Output",
         .keys = {Alt + '6'}},
        {.id = Command::ShowFindResults,
         .menuText = L"Find results\tAlt-7",
         .prompt = L"Shows the find results window and sets the input focus to it",
         .tooltip = L"Find results",
         .keys = {Alt + '7'}},
        {.id = Command::ShowMacroOutput,
         .menuText = L"Macro output\tAlt-8",
         .prompt = L"Shows the macro output window and sets the input focus to it",
         .tooltip = L"Macro output",
         .keys = {Alt + '8'}},
        {.id = Command::ShowCheckOutput, .menuText = L"Check output\tAlt+9", .keys = {Alt + '9'}},
        {.id = Command::ShowSprintBoard,
         .menuText = L"Sprint board",
         .prompt = L"Shows the sprint board window and sets the input focus to it",
         .tooltip = L"Sprint board"},
        {.id = Command::ShowSprintResources,
         .menuText = L"Sprint resources",
         .prompt = L"Shows the sprint resources window and sets the input focus to it",
         .tooltip = L"Sprint resources"},
    };
    // The pane table says which pane a command shows.
    std::erase_if(rows, [](const CommandRow& row) {
        // A count of 0 means that no pane names this command. If the table had no entry for
        // ShowSprintBoard, for example, that row would vanish instead of remaining without effect.
        return std::ranges::count(getPaneTable(), row.id, &PaneInfo::command) == 0;
    });
    // The id is copied into the callback because row refers to an element of the local vector and
    // must not be used after the loop. Only the shell is held by reference.
    for (CommandRow& row : rows)
        row.run = [&shell, command = row.id] { shell.panes.onPaneCommand(command); };
    return rows;
}
