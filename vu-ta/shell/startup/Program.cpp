#include "vu-ta/shell/startup/Program.h"

#include "basekit/Process.h"
#include "basekit/Text.h"
#include "comkit/Module.h"
#include "vu-ta/automation/ComServer.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/shell/startup/ProgramRegistration.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/MessageLoop.h"
#include "vu-ta/win/Runtime.h"

namespace {

/// Lets automation clients finish their last calls before the process is gone.
constexpr DWORD ExitPauseMs = 1000;

HRESULT lastFailure()
{
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

HRESULT startNewInstance()
{
    const std::wstring program = getModulePath();
    return startProcess(program, L'"' + program + L'"') ? S_OK : lastFailure();
}

} // namespace

int runMainWindow(std::wstring_view arguments)
{
    SetPriorityClass(GetCurrentProcess(), ABOVE_NORMAL_PRIORITY_CLASS);
    CMainFrame frame;
    if (!frame.create(arguments)) {
        const HRESULT failure = lastFailure();
        win::messageBoxInFront(formatText(L"vu-ta cannot start, because %s could not be created.", frame.failure()),
                               L"vu-ta", MB_ICONERROR);
        return failure;
    }
    Shell& shell = frame.shell();
    const ComServer server{shell.automation, shell.manager, shell.macros};
    const int exitCode = win::runMessageLoop();
    return shell.returnCode.value_or(exitCode);
}

StartupSwitch findStartupSwitch(std::wstring_view commandLine)
{
    if (endsWithNoCase(commandLine, L"/ACTIVATE")) return StartupSwitch::Activate;
    if (endsWithNoCase(commandLine, L"/RegServer")) return StartupSwitch::RegServer;
    if (endsWithNoCase(commandLine, L"/UnregServer")) return StartupSwitch::UnregServer;
    return StartupSwitch::None;
}

int runProgram(std::wstring_view arguments)
{
    const win::OleScope ole;
    // The program speaks English, and so should the system's message boxes and dialogs within it.
    SetThreadUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));

    switch (findStartupSwitch(arguments)) {
    case StartupSwitch::Activate: return startNewInstance();
    case StartupSwitch::RegServer: return registerProgram();
    case StartupSwitch::UnregServer: return unregisterProgram();
    case StartupSwitch::None: break;
    }

    const win::GdiPlusScope gdiPlus;
    const int exitCode = runMainWindow(arguments);
    Sleep(ExitPauseMs);
    return exitCode;
}
