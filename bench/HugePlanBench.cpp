// The largest generated plan in the real main window, with every row expanded: the calculation that gives its tasks
// their first stored schedule, the opening of the plan once the program has saved it, an edit that moves a large part
// of its tasks and one that moves nearly all of them, with their undo, each from the input to the end of the painting
// that it causes.
#include "basekit/FileSystem.h"
#include "bench/Measure.h"
#include "planstore/model/Model.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/server/ProjectCopies.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/win/Runtime.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double EditGoal = 1000, OpenGoal = 2000;
constexpr int Runs = 5;
constexpr double RaisedDays = 20;

void handleMessages()
{
    for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        ::DispatchMessageW(&message);
}

// The first leaf of the tree: every later task waits on it through the links, though many wait on their resource
// longer.
CITask firstLeafOf(const CIProjectRoot& project)
{
    CITask task = project->tasks().empty() ? CITask{} : *project->tasks().begin();
    while (task && !task->tasks().empty())
        task = *task->tasks().begin();
    bench::require(task && task->hasAssignment(), "finding the first task of the chain");
    return task;
}

std::vector<unsigned> calculatedStarts(const CIProjectRoot& project)
{
    std::vector<unsigned> starts;
    std::vector<CITask> waiting = project->tasks().toVector();
    while (!waiting.empty()) {
        const CITask task = waiting.back();
        waiting.pop_back();
        starts.push_back(task->getCalculatedStartTime());
        for (const CITask& child : task->tasks())
            waiting.push_back(child);
    }
    return starts;
}

class HugePlanBench {
public:
    explicit HugePlanBench(const std::wstring& home) : m_home(home)
    {
        bench::require(m_frame.create(L""), "creating the main window");
        handleMessages();
        ::ShowWindow(m_frame, SW_RESTORE);
        m_frame.setBounds({{}, {1600, 1000}});
        handleMessages();
    }

    ~HugePlanBench() { m_shell.files.closeProject(); }

    /// F5 of a plan that another program wrote, without stored dates; undone before each run.
    void measureFirstCalculation()
    {
        open(bench::planPath(bench::HugePlan));
        m_shell.manager.getDataModel().expandAll();
        m_shell.manager.getDataModel().smartUpdate();
        paint();
        const double time = bench::medianMilliseconds(
            [&] {
                m_shell.project.onCalculate();
                paint();
            },
            [&] {
                if (m_shell.manager.getDatabase()->getUndoCount() > 0) undo();
            },
            Runs);
        report("Calculate a plan without stored dates (F5)", time, 0);
        bench::require(m_shell.manager.getDatabase()->getUndoCount() > 0, "calculating the plan");
        m_saved = m_home + L"\\saved.px";
        bench::require(m_shell.files.saveProjectTo(m_saved), "saving the plan");
    }

    void measureOpening()
    {
        const double time = bench::medianMilliseconds([&] { open(m_saved); }, [&] { m_shell.files.closeProject(); }, 3);
        bench::require(m_shell.manager.getDataModel().getTaskRows().size() >= bench::HugePlan,
                       "opening with all rows expanded");
        report("Open a saved plan to the first paint", time, OpenGoal);
    }

    /// Two edits, each with its undo in turns: the work of the first task of the chain raised by 20 days, and the
    /// project's start moved by four weeks, which moves every task that has no progress and no fixed start.
    void measureEdits()
    {
        constexpr unsigned ShiftDays = 28;
        const CIProjectRoot project = m_shell.manager.getRoot()->getProjectRoot();
        const CITask task = firstLeafOf(project);
        const unsigned startDay = project->getStartDay();
        measureEdit({.name = "Raise the work of the chain's first task by 20 days",
                     .change = [&] { task->setWork(task->getWork() + RaisedDays); },
                     .movedShare = 1.0 / 3,
                     .moving = "moving a third of the tasks or more"});
        measureEdit({.name = "Move the project's start by four weeks",
                     .change = [&] { project->setStartDay(startDay + ShiftDays); },
                     .movedShare = 0.85,
                     .moving = "moving most tasks"});
    }

private:
    void open(const std::wstring& path)
    {
        bench::require(m_shell.files.openProject(path), "opening the plan");
        paint();
    }

    void undo() { bench::require(m_shell.edit.onUndo() != 0, "undoing"); }

    struct Edit {
        std::string name;
        std::function<void()> change; // one step to undo
        double movedShare;            // of the tasks, at least
        std::string_view moving;
    };

    void measureEdit(const Edit& edit)
    {
        const CIProjectRoot project = m_shell.manager.getRoot()->getProjectRoot();
        const std::string before = saveCopy(L"before.px");
        const std::vector<unsigned> starts = calculatedStarts(project);
        std::string edited;
        std::vector<double> edits, undos;
        for (int run = 0; run < Runs; ++run) {
            edits.push_back(bench::milliseconds([&] {
                {
                    const ModelChange change;
                    edit.change();
                }
                paint();
            }));
            if (run == 0) {
                requireMoved(starts, calculatedStarts(project), edit.movedShare, edit.moving);
                edited = saveCopy(L"edited.px");
            }
            undos.push_back(bench::milliseconds([&] {
                undo();
                paint();
            }));
        }
        bench::require(saveCopy(L"undone.px") == before, "undoing to the plan as it was");
        bench::require(m_shell.edit.onRedo() != 0 && saveCopy(L"redone.px") == edited, "redoing the edit");
        report(edit.name, bench::median(edits), EditGoal);
        report("  its undo", bench::median(undos), EditGoal);
    }

    void paint() const
    {
        handleMessages();
        ::RedrawWindow(m_frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::GdiFlush();
    }

    // At least that share of the tasks has another calculated start afterwards.
    static void requireMoved(const std::vector<unsigned>& before, const std::vector<unsigned>& after, double share,
                             std::string_view what)
    {
        bench::require(before.size() == after.size(), "keeping the tasks");
        std::size_t moved = 0;
        for (std::size_t index = 0; index < before.size(); ++index)
            moved += before[index] != after[index];
        bench::require(static_cast<double>(moved) >= share * static_cast<double>(before.size()), what);
    }

    std::string saveCopy(const wchar_t* name) const
    {
        const std::wstring path = m_home + L"\\" + name;
        bench::require(saveAsOneFile(*m_shell.manager.getDatabase(), path), "saving a copy of the plan");
        const std::optional<std::string> bytes = FileSystem::readFile(path);
        bench::require(bytes.has_value(), "reading a copy of the plan");
        bench::require(bytes->find("<Task ") != std::string::npos, "a copy that holds the tasks, not only the root");
        return *bytes;
    }

    static void report(const std::string& name, double time, double goal)
    {
        bench::report(name + ", 100,000 tasks", time, "ms", goal);
    }

    const std::wstring m_home;
    std::wstring m_saved;
    CMainFrame m_frame;
    Shell& m_shell = m_frame.shell();
};

} // namespace

void bench::run()
{
    const std::wstring home = FileSystem::getTempFileName(L"");
    _wputenv_s(L"APPDATA", home.c_str());
    {
        const win::GdiPlusScope gdiPlus;
        HugePlanBench bench{home};
        bench.measureFirstCalculation();
        bench.measureOpening();
        bench.measureEdits();
    }
    require(FileSystem::removeDirectory(home), "cleaning up");
}
