// What the view model and the bars cost by themselves in the large plan, fully expanded.
#include "bench/Measure.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/bars/ChartBars.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/win/Runtime.h"

#include <vector>

namespace {

// Both the memory bitmap and the half-page shift in paintPages take their size from here.
constexpr win::Size ChartSize{1600, 1000};

// The median over pages throughout the plan, each right after a change and scrolled to its bars.
double paintPages(DataModel& model, RowSide side)
{
    constexpr int Pages = 15;
    const TimeScale scale{model.getVisibleRange().first, model.getVisibleRange().last};
    ChartBars bars(model, side, scale);
    const win::MemoryDc dc(ChartSize);
    std::vector<double> times;
    for (int page = 0; page < Pages; ++page) {
        // Spreads the pages evenly over the rows and stays below the row count: of 10,000 rows,
        // page 1 takes row 666 and page 14 row 9333. There must be at least one row.
        const win::Rect bar = bars.getBar(page * model.getRows(side).size() / Pages)->getRect();
        // Stands outside the timed function, so the time covers only what draw does after the
        // relayout request.
        model.smartUpdate(eViewUpdate::RelayoutBars);
        // Puts the bar's left edge in the middle of the page and its top at the upper edge: a bar
        // at x = 2000 is drawn from x = 1200.
        times.push_back(bench::milliseconds([&] { bars.draw(dc, {bar.left - ChartSize.cx / 2, bar.top}); }));
    }
    return bench::median(times);
}

} // namespace

void bench::run()
{
    std::vector<ParseErrorInfo> errors;
    const sptr<CIDB> database = openZintraDb(planPath(LargePlan), false, errors);
    require(static_cast<bool>(database), "opening the plan");
    const CIRoot root = rootOf(*database);

    // Declared before the model, so GDI+ shuts down only after the model is destroyed.
    const win::GdiPlusScope gdiPlus;
    UiResources& ui = getUiResources();
    ui.initForDevice(win::ScreenDc());
    ui.updateFromAppearance(getAppConfig()->appearance, win::ScreenDc());

    DataModel model(ui);
    ProjectCalculationResult result;
    model.getProjectCalculation().calculateProject(result, root->getProjectRoot()->getStartDay(), root, {}, 0, false,
                                                   true);
    model.setRoot(root);
    model.expandAll();
    model.smartUpdate();

    // Passes no view update, so the time is that of the named model steps.
    const auto update = [&](eModelUpdate steps) {
        return medianMilliseconds([&] { model.smartUpdate(eViewUpdate::None, steps); });
    };
    // Notes all tasks first and updates once, so one run handles them as a single large change.
    const auto changeEveryTask = [&] {
        for (const RowNode* node : model.getTaskRows().getRows())
            model.noteChangedObject(node->id);
        model.smartUpdate();
    };
    report("View model: every task changed, 10,000 tasks", medianMilliseconds(changeEveryTask), "ms");
    report("View model: filter and sort the rows", update(eModelUpdate::Rows), "ms");
    report("View model: build everything anew", update(eModelUpdate::All), "ms");
    report("Lay out and paint a page of the Gantt chart's bars", paintPages(model, RowSide::Tasks), "ms");
    // Has to follow the Gantt measurement, which needs the expanded rows.
    model.clearExpanded();
    report("Lay out and paint a page of resource loads", paintPages(model, RowSide::Resources), "ms");
}
