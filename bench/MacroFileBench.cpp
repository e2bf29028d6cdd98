// How the time to load a macro file grows with the number of its procedures, in the real main window.
#include "basekit/FileSystem.h"
#include "basekit/ReplaceFile.h"
#include "bench/Measure.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/win/Runtime.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int Runs = 3;

/// Each Sub of a few lines, as a library of small macros has them.
std::string library(int subs)
{
    // And one that often calls a Function of the file and one of the engine, as a macro of a large library does.
    std::string code = "Function Twice(n)\n    Twice = 2 * n\nEnd Function\n"
                       "Sub Calls\n    For i = 1 To 10000\n        n = Twice(Len(\"ab\"))\n    Next\nEnd Sub\n";
    for (int sub = 0; sub < subs; ++sub)
        code += "Sub Step" + std::to_string(sub) + "\n    n = " + std::to_string(sub) +
                "\n    If n > 1 Then Trace n\nEnd Sub\n";
    return code;
}

double measure(Shell& shell, const std::wstring& macroFile, int subs)
{
    const std::string code = library(subs);
    int runs = 0;
    const auto write = [&] {
        // A file that is rewritten within one tick of the clock is known by its size.
        bench::require(replaceFileContent(macroFile, code + std::string(++runs, '\n')), "writing the macros");
    };
    const auto load = [&] {
        bench::require(shell.macros.reloadIfChanged(), "loading the macros");
        bench::require(shell.macros.getMacroNames().size() == static_cast<std::size_t>(subs) + 1, "listing the macros");
    };
    return bench::medianMilliseconds(load, write, Runs);
}

void measureIn()
{
    const std::wstring macroFile = getUserDataFolder() << L"macros" << L"library.vbs";
    FileSystem::createDirsForFile(macroFile);

    const win::GdiPlusScope gdiPlus;
    CMainFrame frame;
    bench::require(frame.create({}), "creating the main window");
    win::pumpMessages();

    double previous = 0;
    for (const int subs : {20'000, 50'000}) {
        const double time = measure(frame.shell(), macroFile, subs);
        bench::report("Loading a macro file of " + std::to_string(subs / 1000) + ",000 Subs", time, "ms");
        if (subs == 20'000) previous = time;
        if (subs == 50'000) bench::report("Two and a half times the Subs take", time / previous, "x", 5);
    }
    const auto calls = [&] { bench::require(frame.shell().macros.executeMacro(L"Calls"), "running the macro"); };
    bench::report("A macro beside 50,000 Subs calls a Function and Len 10,000 times",
                  bench::medianMilliseconds(calls, {}, 3), "ms");
}

} // namespace

void bench::run()
{
    const std::wstring home = FileSystem::getTempFileName(L"");
    _wputenv_s(L"APPDATA", home.c_str());
    measureIn();
    require(FileSystem::removeDirectory(home), "cleaning up");
}
