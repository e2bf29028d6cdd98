/*
 * Runs the real main window inside a test. `start` creates it, sets a watchdog timer and activates
 * it; `open` saves a plan to a file and loads that as the program would; `run` and `select` act on
 * the shell and then pump, so that their effects have arrived when they return. `stop` takes the
 * window down and may be called at any time, also by `start` for a second run.
 */
#include "tests/support/ShellFixture.h"

#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"
#include "vu-ta/win/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace test {
namespace {

constexpr UINT_PTR WatchdogTimer = 100;
constexpr UINT WatchdogIntervalMs = 20'000;

CITask findBelow(const CIObject& parent, std::wstring_view name)
{
    // Searches depth first: a task's children come before its next sibling, and the first match
    // wins when names repeat.
    for (const CITask& task : taskListOf(parent))
        if (CITask found = task->getName() == name ? task : findBelow(task, name)) return found;
    return {};
}

/// A question that no `DialogAnswer` takes would hold the suite up for good.
void CALLBACK cancelForgottenDialog(HWND frame, UINT, UINT_PTR, DWORD)
{
    static HWND seenLast = nullptr;
    const win::WindowRef dialog = IsWindowEnabled(frame) ? nullptr : GetLastActivePopup(frame);
    // A dialog is given up only when two ticks in a row see it: opened after 5 seconds, it is
    // noted at 20 and cancelled at 40. GetLastActivePopup gives the frame itself when it has no
    // popup.
    if (std::exchange(seenLast, dialog) != dialog || !dialog || dialog == frame) return;
    ADD_FAILURE() << "Nobody answered " << testing::PrintToString(dialog.text());
    dialog.postCommand(IDCANCEL);
    // A message box with just Yes and No has no Cancel button to obey the first command.
    dialog.postCommand(IDNO);
}

} // namespace

ShellFixture::ShellFixture()
{
    win::setExceptionReporter([](std::string_view what) { ADD_FAILURE() << "A handler threw: " << what; });
    start();
}

ShellFixture::~ShellFixture()
{
    stop();
}

void ShellFixture::stop()
{
    if (!m_frame) return;
    shell().files.closeProject();
    frame().send(WM_CLOSE);
    m_frame.reset();

    // The quit message is made only once the queue is empty.
    MSG message;
    // A quit message left in the queue would end the message loop of the next window at once.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

void ShellFixture::start(std::wstring_view commandLine)
{
    stop();
    if (!m_frame.emplace().create(commandLine)) throw std::runtime_error("The main window was not created.");
    // The timer belongs to the window and ends with it, so `stop` does not kill it.
    SetTimer(frame(), WatchdogTimer, WatchdogIntervalMs, &cancelForgottenDialog);
    pump();
    activate(frame());
}

void ShellFixture::open(const Plan& plan)
{
    const std::wstring& document = plan.db->getDocumentFileName();
    // A plan that lives in memory has no file name and gets one in the test's folder.
    const std::wstring path = document.empty() ? folder / L"plan.px" : document;
    if (!saveDistributedDatabase(plan.db.get(), path) || !shell().files.openProject(path))
        throw std::runtime_error("The plan was not opened.");
    pump();
}

CITask ShellFixture::findTask(std::wstring_view name)
{
    const CITask task = findBelow(rootOf(database())->getProjectRoot(), name);
    return task ? task : throw std::runtime_error("There is no such task.");
}

void ShellFixture::select(const CIObject& object)
{
    shell().manager.getDataModel().showItem(object);
    pump();
}

void ShellFixture::run(Command command)
{
    frame().sendCommand(command);
    pump();
}

bool ShellFixture::isEnabled(Command command)
{
    const CommandRow* row = shell().commands.find(idOf(command));
    // A command without a row counts as disabled, one whose row has no condition as enabled.
    return row && (!row->enabled || row->enabled(shell().facts()));
}

FilePathString installationFolder()
{
    wchar_t library[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleHandleW(L"basekit.dll"), library, MAX_PATH);
    FilePathString folder(library);
    // The first step up drops the file name, the second the folder of the library:
    // `X\bin\basekit.dll` leads to `X`.
    return folder << L".." << L"..";
}

} // namespace test
