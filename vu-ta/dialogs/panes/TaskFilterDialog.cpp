/*
 * Shows the model's task filter as a grid of check boxes and chooser cells, and writes edits back
 * to the filter as they come in. refresh rebuilds the rows from the filter, and onCellChanged uses
 * the id of the edited cell to pick the handler. The check boxes share one table that pairs an id
 * with a getter and a setter. The list of root tasks is kept between the two, since the grid
 * reports a choice only as an index into it.
 */
#include "vu-ta/dialogs/panes/TaskFilterDialog.h"

#include "planstore/model/Model.h"
#include "vu-ta/dialogs/panes/PaneDialogIds.h"
#include "vu-ta/dialogs/panes/ResourceFilterDialog.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <algorithm>

namespace {

using enum CTaskFilterDialog::Cell;

constexpr int IndentPerLevel = 3;
constexpr bool EditOnClick = true;

struct Switch {
    CTaskFilterDialog::Cell id;
    const wchar_t* label;
    bool (TaskFilter::*get)() const;
    void (TaskFilter::*set)(bool);
};

constexpr Switch Switches[] = {
    {FinishedTasks, L"Finished tasks", &TaskFilter::getShowFinishedTasks, &TaskFilter::setShowFinishedTasks},
    {BaseLoads, L"Base loads", &TaskFilter::getShowBaseLoadTasks, &TaskFilter::setShowBaseLoadTasks},
    {AllMilestones, L"All milestones", &TaskFilter::getShowAllMileStones, &TaskFilter::setShowAllMileStones},
    {ResourceFilter, L"Resource filter", &TaskFilter::getResourceFilterEnabled, &TaskFilter::setResourceFilterEnabled},
    {ShowParents, L"Show parents", &TaskFilter::getShowParentTasks, &TaskFilter::setShowParentTasks},
    {DependenciesOnly, L"Dependencies only", &TaskFilter::getShowDependenciesOnly,
     &TaskFilter::setShowDependenciesOnly},
    {IssuesOnly, L"Issues only", &TaskFilter::getShowIssuesOnly, &TaskFilter::setShowIssuesOnly},
    {ResourceTasksOnly, L"Resource tasks only", &TaskFilter::getShowResourceOnly, &TaskFilter::setShowResourceOnly},
};

// Precondition: the table has an entry for the id. ShowOnly and Resources have none, so
// onCellChanged must branch off before it calls this.
const Switch& switchOf(int id)
{
    return *std::ranges::find(Switches, id, &Switch::id);
}

GridCell makeSwitchCell(const TaskFilter& filter, int id, int span)
{
    const Switch& entry = switchOf(id);
    GridCell cell = GridCell::ofCheckBox((filter.*entry.get)(), entry.label, id, span, EditOnClick);
    cell.readOnly = id == ResourceFilter && filter.getResourceFilter().empty();
    return cell;
}

std::wstring chosenResourcesText(const TaskFilter& filter)
{
    std::vector<std::wstring> initials;
    for (const DBUID& id : filter.getResourceFilter()) {
        // An id for which the database yields no resource still counts as chosen and shows as
        // "n.a.".
        const CIResource resource{getDatabaseManager()->getObject(id)};
        initials.push_back(resource ? resource->getInitials() : std::wstring(L"n.a."));
    }
    std::ranges::sort(initials);

    std::wstring text;
    for (const std::wstring& each : initials)
        text += (text.empty() ? L"" : L", ") + each;
    return text.empty() ? std::wstring(NothingChosenText) : text;
}

} // namespace

CTaskFilterDialog::CTaskFilterDialog() : GridPane(IDD_TASK_FILTER, IDC_FILTER_GRID, L"Task Filter") {}

void CTaskFilterDialog::refresh()
{
    // Comes before the exit for a missing root, so that the old choices are replaced even when the
    // grid is emptied. makeRootTaskCell reads them below.
    fillRootTaskChoices();
    if (!model().getRoot()) return grid().setRows({});

    const TaskFilter& filter = model().getTaskFilter();
    const auto box = [&filter](Cell id, int span = 1) { return makeSwitchCell(filter, id, span); };
    GridCell filler;
    filler.id = GridCell::NoId;
    grid().setRows({
        {makeRootTaskCell()},
        {box(FinishedTasks), box(BaseLoads), box(AllMilestones)},
        {box(ResourceFilter),
         GridCell::ofKind(GridCellKind::Action, chosenResourcesText(filter), Resources, 2, EditOnClick)},
        {box(ShowParents), box(DependenciesOnly), box(IssuesOnly)},
        {box(ResourceTasksOnly, 2), filler},
    });
}

void CTaskFilterDialog::fillRootTaskChoices()
{
    CITask lowest{model().getCurrentObject()};
    if (!lowest) lowest = model().getTaskFilter().getRootTask();

    // The position in this list is the choice that the grid hands back, so entry 0 stands for no
    // root task. With C current, below B and A, the list is {empty, C, B, A}; the climb ends at
    // the first parent that is not a task.
    m_rootTaskChoices = {CITask{}};
    for (CITask task = lowest; task; task = CITask{task->getParent()})
        m_rootTaskChoices.push_back(task);
}

GridCell CTaskFilterDialog::makeRootTaskCell() const
{
    const CITask& root = model().getTaskFilter().getRootTask();
    GridCell cell = InfoFieldRow(L"Show only", root ? root->getName() : std::wstring(NothingChosenText),
                                 {NothingChosenText}, ShowOnly, 3, EditOnClick);
    // Entry 0 is already there as the nothing-chosen text, so the loop starts at 1. Entries 1, 2
    // and 3 are indented by 0, 3 and 6 spaces.
    for (int index = 1; index < std::ssize(m_rootTaskChoices); ++index) {
        const CITask& task = m_rootTaskChoices[index];
        cell.choices.push_back(std::wstring((index - 1) * IndentPerLevel, L' ') + task->getName());
        if (task == root) cell.intValue = index;
    }
    return cell;
}

void CTaskFilterDialog::onCellChanged(const GridCell& cell)
{
    // Returns here because chooseRootTask resets the view itself, and only if setRootTask returns
    // true.
    if (cell.id == ShowOnly) return chooseRootTask(cell.intValue);

    if (cell.id == Resources)
        chooseResources(cornerOf(cell));
    else
        (model().getTaskFilter().*switchOf(cell.id).set)(cell.checked);
    // Comes before resetView, so that the reset finds the parents of the current task already
    // expanded.
    if (cell.id == Resources || cell.id == ShowParents) revealCurrentTask();
    model().resetView();
}

void CTaskFilterDialog::chooseRootTask(int choice)
{
    // A list that does not offer the present root task opens without a selection, and may be left that way.
    if (choice < 0 || choice >= std::ssize(m_rootTaskChoices)) return;
    if (model().getTaskFilter().setRootTask(m_rootTaskChoices[choice])) model().resetView();
}

void CTaskFilterDialog::chooseResources(win::Point position)
{
    TaskFilter& filter = model().getTaskFilter();
    // The dialog writes the chosen resources to the filter itself. A confirmed choice also
    // switches off "Dependencies only"; Escape leaves that as it was.
    if (CResourceFilterDialog{filter, position}.doModal() == IDOK) filter.setShowDependenciesOnly(false);
}

void CTaskFilterDialog::revealCurrentTask()
{
    const CITask task{model().getCurrentObject()};
    if (task && model().getTaskFilter().getShowParentTasks()) model().expandParentsOf(task);
}
