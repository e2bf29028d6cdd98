// The entry point of vu-ta.exe.
#include "vu-ta/shell/startup/Program.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* arguments, int)
{
    return runProgram(arguments);
}
