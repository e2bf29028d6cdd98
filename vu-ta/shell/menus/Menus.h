// The rows of the command table, one source file for each menu. They keep the reference and use it only later.
#pragma once

#include "vu-ta/shell/menus/CommandTable.h"

struct Shell;

/// All rows: the menus from left to right.
CommandRows menuBar(Shell& shell);

CommandRows fileMenu(Shell& shell);
CommandRows editMenu(Shell& shell);
CommandRows serverMenu(Shell& shell);
CommandRows projectMenu(Shell& shell);
CommandRows taskMenu(Shell& shell);
CommandRows viewMenu(Shell& shell);
CommandRows windowsMenu(Shell& shell);
CommandRows helpMenu(Shell& shell);
