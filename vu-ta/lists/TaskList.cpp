/*
 * Supplies the shared list with what is particular to the task tree: its default columns, the
 * indentation, and how tasks are inserted and deleted. Editing follows the common task rules with
 * no exceptions. Inserting, deleting and the menu each end by taking care of the selection or of
 * the visible rows, because the rows may have changed meanwhile.
 */
#include "vu-ta/lists/TaskList.h"

#include "planstore/model/Navigation.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/operations/Creating.h"
#include "vu-ta/document/operations/Deleting.h"
#include "vu-ta/win/Input.h"

#include <algorithm>

namespace {

constexpr bool Hidden = false;

constexpr DataListColumn DefaultColumns[] = {
    {TaskColumn::Name, 200, DT_LEFT},
    {TaskColumn::Work, 50, DT_RIGHT},
    {TaskColumn::Duration, 50, DT_RIGHT},
    {TaskColumn::Progress, 50, DT_RIGHT},
    {TaskColumn::Identifier, 50, DT_RIGHT},
    {TaskColumn::Milestone, 50, DT_RIGHT, Hidden},
    {TaskColumn::AllocationType, 50, DT_LEFT, Hidden},
    {TaskColumn::StartDate, 50, DT_LEFT, Hidden},
    {TaskColumn::EndDate, 50, DT_LEFT, Hidden},
    {TaskColumn::Cost, 50, DT_RIGHT, Hidden},
    {TaskColumn::Percentage, 50, DT_RIGHT, Hidden},
    {TaskColumn::Resource, 50, DT_LEFT, Hidden},
    {TaskColumn::StartType, 50, DT_LEFT, Hidden},
    {TaskColumn::ExternCost, 50, DT_RIGHT, Hidden},
};

} // namespace

TaskList::TaskList(const UiResources& ui, DatabaseManager& manager, DataModel& model)
    : CDataList(ui, manager, model, RowSide::Tasks, L"ProjectTaskList", DefaultColumns)
{}

CellEditorKind TaskList::getCellEditorKind(const RowNode&, const CachedTask& task, TaskColumn column) const
{
    return getTaskCellEditorKind(task, column);
}

// Counts the tasks above the item; the callback returns true at the first ancestor that is no
// task. A task below two nested tasks gets level 2, and one directly below the project gets 0. The
// row must have an item.
int TaskList::getIndentLevel(const RowNode& node) const
{
    int level = 0;
    findAncestor(node.item->getParent(), [&](CIIObject& ancestor) {
        const bool isTask = ancestor.isKindOf(eCIObjectType::Task);
        if (isTask) ++level;
        return !isTask;
    });
    return level;
}

void TaskList::insertItem(const CITask& parent)
{
    const CITask task = insertNewTask(parent);
    // The editor is requested once the new task is shown. Posting lets this call return before the
    // message is handled.
    if (task && getManager().showItemById(task->getUID())) post(EditItemMessage);
}

void TaskList::deleteCurrentItem()
{
    const int row = getCurrentRow();
    if (row == NoRow) return;
    // The Control key is read at the moment of deletion and changes how `deleteItems` proceeds.
    deleteItems(CITask{getRows().getCurrentObject()}, win::isControlDown());
    // Keeps the selection at the same place, or on the new last row: after row 4 of five rows is
    // gone, min(4, 3) selects row 3.
    setCurrentRow(std::min(row, getRows().size() - 1));
}

void TaskList::showItemMenu(win::Point screen)
{
    DocumentHost* frame = getManager().getMainFrame();
    if (!frame) return;
    // A command chosen from the menu may destroy this window, so no member may be touched
    // afterwards until `alive` has been tested.
    const win::LifeWatch alive = watch();
    frame->trackItemContextMenu(screen);
    if (alive) ensureRowVisible(getRows().indexOfObject(getManager().getCurrentObject()));
}
