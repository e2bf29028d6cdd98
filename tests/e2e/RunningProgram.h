// The built vu-ta.exe as its users meet it: a process of its own that is known only by its windows.
//
//     test::RunningProgram program{home, test::quoted(path)};
//     test::pressKey('S', {VK_CONTROL});    // RealInput.h reaches the foreground window of any process
//     EXPECT_TRUE(program.awaitTitle(L"vu-ta - " + path));
#pragma once

#include "basekit/UniqueHandle.h"
#include "tests/support/TempFolder.h"
#include "vu-ta/win/WindowRef.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace test {

std::wstring programPath();
std::wstring quoted(const std::wstring& text);

/// The texts of a dialog's labels, one a line; for a message box, the message. Of any process.
std::wstring labelsOf(win::WindowRef dialog);

/// The number of menus that are open on the screen.
int openMenus();

/// Runs the program to its end, for the switches that open no window. Gives the exit code.
std::optional<DWORD> runProgramToEnd(const std::wstring& arguments);

/// Input only joins the program's queue, so follow it with one of the waits. Each of them gives up after a while.
class RunningProgram {
public:
    /// Its APPDATA is "AppData" in `home`. Waits for the main window, and throws when none comes.
    explicit RunningProgram(const TempFolder& home, const std::wstring& arguments = {});
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    /// Ends the process by force if it still runs.
    ~RunningProgram();

    win::WindowRef frame() const { return m_frame; }

    /// Brings the main window, or the dialog that is open over it, to the foreground.
    void activate() const;

    testing::AssertionResult awaitTitle(const std::wstring& title) const;

    /// Waits until a window whose class name contains this has the focus, such as an in-place editor.
    testing::AssertionResult awaitFocus(const std::wstring& className) const;
    testing::AssertionResult awaitFocus(const std::wstring& className, std::chrono::milliseconds patience) const;

    /// Waits for a dialog or message box and brings it to the foreground. Throws when none comes.
    win::WindowRef awaitDialog(const std::wstring& caption) const;

    /// The dialog or message box that is open now, if any.
    win::WindowRef openDialog() const { return findWindow(L"#32770", {}); }

    /// Presses a key in such a dialog and waits until that has closed it. Gives what the dialog said.
    std::wstring answer(const std::wstring& caption, int key = VK_RETURN) const;

    /// Types a path into a file dialog and confirms it.
    void chooseFile(const std::wstring& caption, const std::wstring& path) const;

    /// The exit code.
    std::optional<DWORD> awaitExit() const;

    /// Alt+F4, then `awaitExit`; fails the test with what the screen shows when the program does not end.
    std::optional<DWORD> quit() const;

    /// Ends the process at once, as a crash or a power cut would, and waits until it is gone.
    void kill() const;

    /// The main window answers a message within a second.
    bool isResponding() const;

private:
    std::string describeScreen() const;

    /// Of those that are visible; an empty text stands for any.
    win::WindowRef findWindow(const std::wstring& className, const std::wstring& caption) const;

    UniqueKernelHandle m_process;
    win::WindowRef m_frame;
};

} // namespace test
