// What an edit and a click cost in the large plan, from the setter to the view model, without windows.
#include "bench/Measure.h"
#include "planstore/files/ProjectFiles.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/DatabaseManagerImpl.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/document/tasks/TaskQueries.h"

#include <functional>
#include <vector>

namespace {

constexpr std::size_t Samples = 21;

std::vector<CITask> sampleAssignedLeaves(const RowNodeList& rows)
{
    std::vector<CITask> leaves;
    for (int row = 0; row < rows.size(); ++row)
        if (const CITask task{rows.getObjectAt(row)}; task->hasAssignment() && task->tasks().empty())
            leaves.push_back(task);
    bench::require(leaves.size() >= Samples, "finding tasks to edit");

    std::vector<CITask> samples;
    for (std::size_t sample = 0; sample < Samples; ++sample)
        samples.push_back(leaves[sample * leaves.size() / Samples]);
    return samples;
}

double medianOver(const std::vector<CITask>& tasks, const std::function<void(const CITask&)>& work)
{
    std::vector<double> times;
    for (const CITask& task : tasks)
        times.push_back(bench::milliseconds([&] { work(task); }));
    return bench::median(times);
}

} // namespace

void bench::run()
{
    std::vector<ParseErrorInfo> errors;
    const sptr<CIDB> database = openZintraDb(planPath(LargePlan), false, errors);
    require(static_cast<bool>(database), "opening the plan");

    DatabaseManagerImpl manager{getUiResources()};
    const DocumentScope scope{manager};
    manager.attachDatabase(database, true);
    calculateProjectTimed();
    manager.commitChanges();
    database->enableUndo(true);

    DataModel& model = manager.getDataModel();
    model.expandAll();
    model.smartUpdate();
    RowNodeList& rows = model.getTaskRows();
    const std::vector<CITask> tasks = sampleAssignedLeaves(rows);
    const std::vector<CIResource> resources = collectResources();

    const auto select = [&](const CITask& task) { rows.setCurrentRow(rows.indexOfObject(task)); };
    const auto addWork = [](const CITask& task) {
        const ModelChange change;
        task->setWork(task->getWork() + 1);
    };
    const auto undo = [&](const CITask&) { require(manager.undo(), "undoing"); };
    const auto reassign = [&](const CITask& task) {
        assignTaskToResource(task, resources[assignedResourceOf(task) == resources[0] ? 1 : 0]);
    };
    report("Select a task, 10,000 tasks", medianOver(tasks, select), "ms", 1);
    report("Change a task's work, 10,000 tasks", medianOver(tasks, addWork), "ms", 60);
    report("Undo that change", medianOver(tasks, undo), "ms");
    report("Assign a task to another resource", medianOver(tasks, reassign), "ms");
    manager.closeProject();
}
