// The project view and the resource view in the real main window, with every row expanded: from an input to the end of
// the painting that it causes.
#include "bench/Measure.h"

#include "planstore/model/Model.h"
#include "vu-ta/charts/PlanViews.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/TaskAttributes.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/win/Runtime.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr win::Size WindowSize{1600, 1000};
// The goals are milliseconds, except MemoryGoal, which is megabytes.
constexpr double OpenGoal = 1500, FrameGoal = 16, LargeEditGoal = 100, MemoryGoal = 150;
constexpr int Runs = 21;

// Returns as soon as the queue is empty instead of waiting for further messages.
void handleMessages()
{
    for (MSG message; ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        ::DispatchMessageW(&message);
}

// Owns one main window and drives it for one plan size. measureOpening has to run before
// measureView, which works on the project that it leaves open and expanded.
class ViewsBench {
public:
    explicit ViewsBench(int tasks) : m_tasks(tasks)
    {
        bench::require(m_frame.create(L""), "creating the main window");
        handleMessages();
        ::ShowWindow(m_frame, SW_RESTORE);
        m_frame.setBounds({{}, WindowSize});
        handleMessages();
    }

    // Closes the project while the frame, and with it the shell, still exists; members are
    // destroyed only after this body.
    ~ViewsBench() { m_shell.files.closeProject(); }

    void measureOpening()
    {
        const auto open = [&] {
            bench::require(m_shell.files.openProject(bench::planPath(m_tasks)), "opening the plan");
            paint();
        };
        // This opening is not timed. It supplies the rows to expand, so that the timed openings
        // can show an expanded plan.
        open();
        m_model.expandAll();
        m_model.smartUpdate();
        // Closing is passed as a separate function, apart from the opening that is to be timed.
        // Three runs are made.
        const double time = bench::medianMilliseconds(
            open, [&] { m_shell.files.closeProject(); }, 3);
        // Fewer rows than tasks would mean that the reopened plan came up collapsed and that the
        // time was for a smaller job.
        bench::require(m_model.getTaskRows().size() >= m_tasks, "opening with all rows expanded");
        report("Open to first paint", time, OpenGoal);
    }

    // Scrolling, zooming and selecting come first because they leave the plan as it is; the edit
    // and the drag then change it. Most inputs alternate by the run's parity, so that they go back
    // and forth instead of running into an end.
    void measureView(PaneId pane, const std::string& name)
    {
        m_shell.panes.activatePane(pane);
        CDataList& list = m_shell.panes.find<PlanView>(pane)->list();
        ChartView& chart = m_shell.panes.find<PlanView>(pane)->chart();
        const CITask task = selectMovableTask(chart);
        // Only edits and drags get the looser goal in the large plan; scrolling keeps FrameGoal at
        // both sizes.
        const double editGoal = m_tasks == bench::LargePlan ? LargeEditGoal : FrameGoal;

        measure(name + ": scroll a row", FrameGoal, [&](int) { list.send(WM_VSCROLL, SB_LINEDOWN); });
        measure(name + ": scroll a page", FrameGoal,
                [&](int run) { list.send(WM_VSCROLL, run % 2 ? SB_PAGEDOWN : SB_PAGEUP); });
        measure(name + ": scroll sideways", FrameGoal,
                [&](int run) { chart.send(WM_HSCROLL, run % 2 ? SB_LINELEFT : SB_LINERIGHT); });
        // Run 0 zooms in and run 1 out again, so the scale does not drift over the runs.
        measure(name + ": zoom", 0, [&](int run) { chart.zoom(run % 2 ? Zoom::Out : Zoom::In, 0); });
        measure(name + ": next row", FrameGoal, [&](int) { list.selectNext(); });

        // The inputs above have scrolled away and moved the selection, so the task is brought back
        // before it is edited.
        show(chart, task);
        measure(name + ": edit work", editGoal, [&](int run) {
            const ModelChange change;
            // Alternates between 3 and 4, so each run after the first sets a value that differs
            // from the one before.
            task->setWork(3 + run % 2);
        });

        // A dynamic task may have nowhere to go; this one follows every step and pushes the others aside.
        setTaskScheduleType(task, eScheduleType::FixedStart);
        // The new schedule type can move the bar, so it is shown again before its position is
        // read.
        show(chart, task);
        // Turns chart coordinates into those of the window, which mouse messages carry: a centre
        // at x = 5000 with the chart scrolled by 4200 is grabbed at 800.
        const win::Point grab = chart.getBarRect(chart.getCurrentRow()).center() - chart.scrollOffset();
        // Taken before the button goes down and compared after it is released, which proves that
        // the mouse messages really dragged the bar.
        const auto modifications = m_shell.manager.getDatabase()->getModificationCount();
        constexpr int Stride = 60;
        chart.send(WM_LBUTTONDOWN, MK_LBUTTON, win::toLParam(grab));
        measure(name + ": drag step", editGoal, [&](int run) {
            // Positions are relative to the grab point, not to the last step: run 0 goes 60 to its
            // left, run 1 60 to its right, so later steps cover 120.
            chart.send(WM_MOUSEMOVE, MK_LBUTTON, win::toLParam(grab + win::Point(run % 2 ? Stride : -Stride, 0)));
        });
        chart.send(WM_LBUTTONUP, 0, win::toLParam(grab));
        bench::require(m_shell.manager.getDatabase()->getModificationCount() != modifications, "dragging a bar");
    }

private:
    // An assigned task in the middle of the rows, where a change moves many others.
    CITask selectMovableTask(ChartView& chart)
    {
        const RowNodeList& rows = chart.getRows();
        // Starts at the middle row, such as row 5000 of 10,000, and takes the first that fits.
        // Rows without a task, parents, unassigned tasks and those with a fixed start are passed
        // over.
        for (const RowNode* node : rows.getRows().subspan(rows.size() / 2)) {
            if (!node->task || node->hasChildren || !node->task->hasAssignment() || node->isFixedStart()) continue;
            const CITask task = node->task;
            show(chart, task);
            return task;
        }
        bench::require(false, "finding a task to move");
        return {};
    }

    // In the middle of the chart.
    void show(ChartView& chart, const CITask& task)
    {
        m_model.showItem(task);
        chart.showRowOfInterest();
        const XRange view = chart.getVisibleRange();
        // Scrolls by the distance between the two centres: with 1000 to 2600 visible and the bar's
        // centre at 2600, it scrolls by 800.
        chart.scrollBy(chart.getBarRect(chart.getCurrentRow()).center().x - (view.left + view.right) / 2);
        paint();
    }

    // Without RDW_INVALIDATE, this paints only what the input itself made invalid. GdiFlush then
    // completes batched drawing, so that it counts in the measured time.
    void paint() const
    {
        ::RedrawWindow(m_frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::GdiFlush();
    }

    // The run number starts at 0 for each measurement and rises with each call of the input.
    // Painting belongs to the step, so the time reaches from the input to the finished picture.
    void measure(const std::string& name, double goal, const std::function<void(int run)>& input) const
    {
        int run = 0;
        const auto step = [&] {
            input(run++);
            paint();
        };
        report(name, bench::medianMilliseconds(step, {}, Runs), goal);
    }

    void report(const std::string& name, double time, double goal) const
    {
        bench::report(name + ", " + std::to_string(m_tasks) + " tasks", time, "ms", goal);
    }

    int m_tasks;
    // Must stay above the two references, which are initialized through it in the order of
    // declaration.
    CMainFrame m_frame;
    Shell& m_shell = m_frame.shell();
    DataModel& m_model = m_shell.manager.getDataModel();
};

} // namespace

void bench::run()
{
    const win::GdiPlusScope gdiPlus;
    // Replaces the last part of the plan's path, giving a settings folder beside the plan. APPDATA
    // is redirected to it for this process only.
    const std::filesystem::path settings = std::filesystem::path(planPath(LargePlan)).replace_filename("settings");
    ::SetEnvironmentVariableW(L"APPDATA", settings.c_str());

    for (const int tasks : {MediumPlan, LargePlan}) {
        // Comes before the window is created, so each plan size starts without settings left by
        // the one before.
        std::filesystem::remove_all(settings);
        ViewsBench views(tasks);
        views.measureOpening();
        views.measureView(PaneId::Project, "Project view");
        views.measureView(PaneId::Resources, "Resource view");
        // Read while the large plan's window and project still exist.
        if (tasks == LargePlan) report("Memory after all of this", workingSetMegabytes(), "MB", MemoryGoal);
    }
}
