// How the time of a macro that builds a plan grows with the number of tasks, in the real main window.
#include "basekit/FileSystem.h"
#include "basekit/ReplaceFile.h"
#include "bench/Measure.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/win/Runtime.h"

#include <cstdlib>

namespace {

// Runs of each macro, every one in a new project.
constexpr int Runs = 5;

// One person and one group for every fifty tasks, each of which waits for the one before it.
constexpr std::string_view Macros = R"(
Sub Fill(count)
    Set people = Application.Database.ResourceRoot
    Set calendar = people.CreateCalendar()
    For dayIndex = 0 To 6
        Set availability = calendar.CreateAvailability()
        If dayIndex < 5 Then availability.WorkingTime = 480 Else availability.WorkingTime = 0
    Next
    For number = 0 To count - 1
        If number Mod 50 = 0 Then
            Set person = people.CreateResource()
            Set reference = person.CreateCalendarReference()
            Set reference.Calendar = calendar
            Set group = Application.Database.ProjectRoot.CreateTask()
        End If
        Set task = group.CreateTask()
        task.Name = "Task " & number
        task.Work = 2
        Set assignment = task.CreateAssignment()
        Set assignment.Resource = person
        If number Mod 50 > 0 Then
            Set dependency = task.CreateDependency()
            Set dependency.Predecessor = previous
        End If
        Set previous = task
    Next
End Sub

Sub Medium
    Fill 1000
End Sub

Sub Large
    Fill 10000
End Sub
)";

double measure(Shell& shell, std::wstring_view macro, const std::wstring& planPath)
{
    // The macro adds to whatever the project holds, so each run starts from a newly created one.
    // The messages that this causes are handled here, before the clock starts, and are not charged
    // to the macro.
    const auto startAfresh = [&] {
        shell.files.closeProject();
        bench::require(shell.files.createProject(planPath), "creating a project");
        win::pumpMessages();
    };
    const auto runMacro = [&] { bench::require(shell.macros.executeMacro(macro), "running the macro"); };
    return bench::medianMilliseconds(runMacro, startAfresh, Runs);
}

void measureIn(const std::wstring& home)
{
    const std::wstring macroFile = getUserDataFolder() << L"macros" << L"bench.vbs";
    // The macro file is in place before the window, and with it the shell that runs the macros, is
    // created.
    FileSystem::createDirsForFile(macroFile);
    bench::require(replaceFileContent(macroFile, Macros), "writing the macros");

    // Declared before the frame, so that GDI+ is shut down only after the frame is destroyed.
    const win::GdiPlusScope gdiPlus;
    CMainFrame frame;
    bench::require(frame.create({}), "creating the main window");
    win::pumpMessages();

    // With a group and a person for every 50 tasks, Medium makes 20 of each and 980 links.
    const double medium = measure(frame.shell(), L"Medium", home + L"\\plan.px");
    const double large = measure(frame.shell(), L"Large", home + L"\\plan.px");
    bench::report("A macro creates, assigns and links 1,000 tasks", medium, "ms");
    bench::report("A macro creates, assigns and links 10,000 tasks", large, "ms");
    // Large makes 200 groups, 200 people and 9,800 links, ten times Medium in each respect, so
    // proportional growth would show as 10.
    bench::report("Ten times the tasks take", large / medium, "x", 13);
}

} // namespace

void bench::run()
{
    const std::wstring home = FileSystem::getTempFileName(L"");
    _wputenv_s(L"APPDATA", home.c_str());
    measureIn(home);
    // The frame is local to measureIn() and is gone by now, before its data folder is removed.
    require(FileSystem::removeDirectory(home), "cleaning up");
}
