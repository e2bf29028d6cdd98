#include "vu-ta/shell/menus/Menus.h"

CommandRows menuBar(Shell& shell)
{
    return {
        {.menuText = L"&File", .submenu = fileMenu(shell)},

        {.menuText = L"&View", .submenu = viewMenu(shell)},

        // Reserved keys, which do nothing.
        {.id = Command::ReservedF10, .keys = {VK_F10}},
        {.id = Command::ReservedShiftF10, .keys = {Shift + VK_F10}},
        {.id = Command::TerminateGeneration, .keys = {Ctrl + VK_CANCEL}},
        {.id = Command::Replace, .keys = {Ctrl + 'H'}},
    };
}
