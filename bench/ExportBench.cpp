// The HTML export with all its graphs, of plans that lie in the future: the short views around today stay empty.
#include "bench/Measure.h"

#include "basekit/FileSystem.h"
#include "vu-ta/charts/export/HtmlExporter.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/win/Runtime.h"

namespace {

double measure(Shell& shell, int tasks, const std::wstring& folder)
{
    bench::require(shell.files.openProject(bench::planPath(tasks)), "opening the plan");
    shell.project.onCalculate();
    const auto config = makeCounted<HtmlExportCfg>();
    config->exportDirectory = folder + L"\\plan.html";
    const double time =
        bench::medianMilliseconds([&] { bench::require(exportHtml(config, false), "exporting"); }, {}, 3);
    shell.files.closeProject();
    return time;
}

void measureIn(const std::wstring& home)
{
    const win::GdiPlusScope gdiPlus;
    CMainFrame frame;
    bench::require(frame.create({}), "creating the main window");
    win::pumpMessages();

    const double tenth = measure(frame.shell(), bench::SmallPlan, home);
    const double medium = measure(frame.shell(), bench::MediumPlan, home);
    bench::report("Export 1,000 tasks as HTML", medium, "ms", 10'000);
    bench::report("Ten times the tasks take", medium / tenth, "x", 13);
}

} // namespace

void bench::run()
{
    const std::wstring home = FileSystem::getTempFileName(L"");
    require(FileSystem::createDirectory(home), "making a folder");
    _wputenv_s(L"APPDATA", home.c_str());
    measureIn(home);
    require(FileSystem::removeDirectory(home), "cleaning up");
}
