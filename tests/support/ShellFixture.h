// The whole program inside the test's process: the real main window with all its parts, and settings of its own.
//
//     class CommandTest : public testing::Test, public test::ShellFixture {};
//
//     test::Plan plan{folder / L"office.px"};
//     plan.task(L"Design", 2);
//     open(plan);
//     select(findTask(L"Design"));
//     run(Command::IncreaseWork);
#pragma once

#include "basekit/FilePathString.h"
#include "tests/support/AppDataScope.h"
#include "tests/support/Plan.h"
#include "tests/support/TempFolder.h"
#include "vu-ta/resources/Command.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/win/Runtime.h"

#include <optional>

namespace test {

class ShellFixture {
public:
    /// Starts the program without a project.
    ShellFixture();
    ~ShellFixture();

    /// Closes the window, dropping unsaved changes, which saves the settings.
    void stop();
    /// Stops the program if it runs, and starts it with the settings that it has saved.
    void start(std::wstring_view commandLine = {});

    CMainFrame& frame() { return *m_frame; }
    Shell& shell() { return m_frame->shell(); }
    CIDB& database() { return *shell().session.database; }

    /// Saves the plan, to "plan.px" if it has no file, and opens that. Its handles stay those of another database.
    void open(const Plan& plan);
    /// At any depth of the open project. Throws when there is none.
    CITask findTask(std::wstring_view name);
    void select(const CIObject& object);

    /// As if chosen from a menu, followed by the idle work.
    void run(Command command);
    bool isEnabled(Command command);

    /// Holds the settings too, in "AppData".
    const TempFolder folder;

private:
    AppDataScope m_appData{folder / L"AppData"};
    win::GdiPlusScope m_gdiPlus;
    std::optional<CMainFrame> m_frame;
};

/// The program folder of this build: it holds the libraries that the tests load and the sample that it ships.
FilePathString installationFolder();

} // namespace test
