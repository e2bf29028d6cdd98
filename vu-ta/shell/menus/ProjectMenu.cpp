/*
 * Builds the rows of the Project menu, whose actions work on the project as a whole. Some go to
 * shell.project, the others to free functions for checking, HTML export and calendars. All rows
 * but the configuration need only an open project; that one asks for a project root instead.
 */
#include "vu-ta/charts/export/HtmlExportDlg.h"
#include "vu-ta/dialogs/calendar/CalendarEditDialog.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/shell/menus/Menus.h"

CommandRows projectMenu(Shell& shell)
{
    // The export reads session.untitled when it runs, not when the rows are built, because the
    // lambda holds the shell by reference. Copying the flag here would freeze its value at start.
    return {
        {.id = Command::CalculateProject,
         .menuText = L"Calculate project\tF5",
         .prompt = L"Recalculates the project",
         .tooltip = L"Calculate project (F5)",
         .keys = {VK_F5},
         .run = [&] { shell.project.onCalculate(); },
         .enabled = &CommandFacts::open},
        {.id = Command::ShowStatistic,
         .menuText = L"Show statistic\tF6",
         .prompt = L"Show project statistic",
         .tooltip = L"Show statistic (F6)",
         .keys = {VK_F6},
         .run = [&] { shell.project.onShowStatistic(); },
         .enabled = &CommandFacts::open},
        {.id = Command::CheckProject,
         .menuText = L"Check project\tF7",
         .prompt = L"Checks the project for errors",
         .tooltip = L"Check project (F7)",
         .keys = {VK_F7},
         .run =
             [&](CommandCall call) {
                 // The way of calling picks the check: F7 arrives with fromKey true and runs
                 // onCheckProject, while a call with fromKey false runs checkProjectSilently on
                 // the manager.
                 call.fromKey ? shell.project.onCheckProject() : checkProjectSilently(shell.manager);
             },
         .enabled = &CommandFacts::open},
        {.id = Command::ExportHtml,
         .menuText = L"Export Html\tF8",
         .prompt = L"Creates a Html export of the loaded project",
         .tooltip = L"Export Html",
         .keys = {VK_F8},
         .run = [&] { onExportHtml(shell.session.untitled); },
         .enabled = &CommandFacts::open},
        Separator,
        {.id = Command::ProjectConfiguration,
         .menuText = L"Project configuration...\tCtrl+F7",
         .prompt = L"Opens the project configuration dialog",
         .tooltip = L"Project configuration...",
         .keys = {Ctrl + VK_F7},
         .run = [&] { shell.project.onProjectConfiguration(); },
         .enabled = &CommandFacts::hasProjectRoot},
        {.id = Command::EditCalendars,
         .menuText = L"Edit calendars...",
         .prompt = L"Edit the project calendars",
         .tooltip = L"Edit calendars...",
         .run = [] { editCalendars(); },
         .enabled = &CommandFacts::open},
    };
}
