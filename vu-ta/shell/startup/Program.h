// The program from its start to its end.
#pragma once

#include <string_view>

enum class StartupSwitch { None, Activate, RegServer, UnregServer };

/// A switch counts only as the very end of the command line, after a "/", in any case.
StartupSwitch findStartupSwitch(std::wstring_view commandLine);

/// `arguments` is the command line without the program's name. Returns the exit code.
int runProgram(std::wstring_view arguments);

/// The main window until it is closed. When it cannot be made, a message box says what failed, and the code is not 0.
int runMainWindow(std::wstring_view arguments);
