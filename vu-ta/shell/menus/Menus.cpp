/*
 * Joins the rows of the separate menus into one tree, from File to Help, and adds rows that have
 * keys but neither text nor action. The rows of windowsMenu are not fetched here because viewMenu
 * nests them.
 */
#include "vu-ta/shell/menus/Menus.h"

CommandRows menuBar(Shell& shell)
{
    return {
        {.menuText = L"&File", .submenu = fileMenu(shell)},
        {.menuText = L"&Edit", .submenu = editMenu(shell)},
        {.menuText = L"&Server", .submenu = serverMenu(shell)},
        {.menuText = L"&Project", .submenu = projectMenu(shell)},
        {.menuText = L"&Task", .submenu = taskMenu(shell)},
        {.menuText = L"&View", .submenu = viewMenu(shell)},
        {.menuText = L"&Help", .submenu = helpMenu(shell)},

        // Reserved keys, which do nothing.
        {.id = Command::ReservedF10, .keys = {VK_F10}},
        {.id = Command::ReservedShiftF10, .keys = {Shift + VK_F10}},
        {.id = Command::TerminateGeneration, .keys = {Ctrl + VK_CANCEL}},
        {.id = Command::Replace, .keys = {Ctrl + 'H'}},
    };
}
