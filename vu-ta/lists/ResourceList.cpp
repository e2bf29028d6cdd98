/*
 * Supplies what the shared list needs to know about the resource view, where a row stands either
 * for a resource or for a task below it. The base class is given the side, the storage name and
 * the default columns, and the overrides tell the two kinds of row apart by whether `node.task` is
 * set. Inserting and the item menu go through the main frame, and do nothing without one, while
 * deleting works directly on the current object.
 */
#include "vu-ta/lists/ResourceList.h"

#include "planstore/model/Navigation.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Deleting.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/document/viewmodel/DataModel.h"

namespace {

constexpr bool Hidden = false;

constexpr DataListColumn DefaultColumns[] = {
    {TaskColumn::Name, 200, DT_LEFT},
    {TaskColumn::Work, 50, DT_RIGHT},
    {TaskColumn::Duration, 50, DT_RIGHT},
    {TaskColumn::Progress, 50, DT_RIGHT},
    {TaskColumn::Identifier, 50, DT_LEFT},
    {TaskColumn::StartDate, 50, DT_RIGHT},
    {TaskColumn::EndDate, 50, DT_RIGHT},
    {TaskColumn::Cost, 50, DT_RIGHT},
    {TaskColumn::Percentage, 50, DT_RIGHT},
    {TaskColumn::StartType, 50, DT_LEFT, Hidden},
    {TaskColumn::AllocationType, 50, DT_LEFT, Hidden},
    {TaskColumn::ExternCost, 50, DT_RIGHT},
};

/// What this list refuses beyond the rules that all task cells share.
bool isRefusedHere(const CachedTask& task, TaskColumn column)
{
    // These refusals come before the shared rules, so they can take an editor away but cannot
    // grant one. A task with child tasks keeps its Name editor here, say, but gets none for Work
    // or StartDate.
    switch (column) {
    case TaskColumn::Work:
    case TaskColumn::StartDate: return task.hasChildTasks();
    case TaskColumn::Percentage: return !task.canEditPercent();
    default: return false;
    }
}

} // namespace

ResourceList::ResourceList(const UiResources& ui, DatabaseManager& manager, DataModel& model)
    : CDataList(ui, manager, model, RowSide::Resources, L"ResourceList", DefaultColumns)
{}

CellEditorKind ResourceList::getCellEditorKind(const RowNode& node, const CachedTask& task, TaskColumn column) const
{
    // A task row follows the task rules. Any other row can be edited in its name alone, and there
    // `item` may be null, hence the test before `isWritable`.
    if (node.task) return isRefusedHere(task, column) ? CellEditorKind::None : getTaskCellEditorKind(task, column);
    const bool isResourceName = column == TaskColumn::Name && node.item && node.item->isWritable();
    return isResourceName ? CellEditorKind::Text : CellEditorKind::None;
}

int ResourceList::getIndentLevel(const RowNode& node) const
{
    return node.task ? 1 : 0;
}

void ResourceList::insertItem(const CITask&)
{
    const CIItem current = getRows().getCurrentObject();
    // With a task row current, the new task goes to the resource of that task, so both kinds of
    // row lead to the same result.
    const CIResource resource = CITask{current} ? assignedResourceOf(CITask{current}) : CIResource{current};
    // A project without resources has just the row of the unassigned tasks.
    DocumentHost* frame = getManager().getMainFrame();
    // Without a resource, a single row leads to CreateResource. With three rows and an unassigned
    // task current, nothing happens.
    if (!frame || (!resource && getRows().size() != 1)) return;

    // Lives until the function returns, and so spans the selection as well as the command.
    const ModelChange change;
    setCurrentColumn(0);
    if (resource) getModel().showItem(resource);
    frame->sendCommand(resource ? Command::CreateTask : Command::CreateResource);
}

void ResourceList::deleteCurrentItem()
{
    const CIItem current = getRows().getCurrentObject();
    if (const CITask task{current})
        deleteItems(task, false);
    else if (const CIResource resource{current})
        deleteResourceConfirmed(resource);
}

void ResourceList::showItemMenu(win::Point screen)
{
    if (DocumentHost* frame = getManager().getMainFrame()) frame->trackChartContextMenu(screen);
}
