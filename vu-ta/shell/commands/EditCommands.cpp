/*
 * Carries out the editing commands on the current object of the document manager. Creating,
 * deleting, undo and redo end an open in-place edit and leave the work to the document's
 * operations. Cut, copy and paste first offer their message to an editor that has the focus, and
 * act on the item only if there is none.
 */
#include "vu-ta/shell/commands/EditCommands.h"

#include "planstore/model/Model.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Creating.h"
#include "vu-ta/document/operations/Deleting.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/shell/panes/PaneManager.h"
#include "vu-ta/win/Input.h"

namespace {

constexpr int StepTaken = -1;

/// The object itself, or the resource whose own task it is.
CIResource resourceAt(const CIObject& object)
{
    // The parent of a subtask is another task, so the result is empty there, and onCreateTask
    // inserts a plain task instead.
    const CITask task{object};
    return CIResource{task ? task->getParent() : object};
}

} // namespace

void EditCommands::onCreateTask()
{
    finishInplaceEdit();
    const CIResource resource =
        m_panes.isActive(PaneId::Project) ? CIResource{} : resourceAt(m_manager.getCurrentObject());

    // Opened before the resource is expanded, so that expanding and creating belong to the same
    // change.
    const ModelChange change;
    if (resource) m_manager.getDataModel().expandItem(resource, false);
    if (resource ? createNewTask(resource) : insertNewTask()) editNewItem();
}

void EditCommands::onCreateChildTask()
{
    finishInplaceEdit();
    const CITask task = insertNewTask(CITask{m_manager.getCurrentObject()});
    if (!task) return;
    m_manager.showItemById(task->getUID());
    editNewItem();
}

void EditCommands::onCreateResource()
{
    const CIRoot root = m_manager.getRoot();
    if (!root || !root->getResourceRoot()->isWritable()) return;
    finishInplaceEdit();
    createNewResource();
}

void EditCommands::onDeleteItem()
{
    finishInplaceEdit();
    const CIObject current = m_manager.getCurrentObject();
    if (const CITask task{current})
        deleteItems(task, false);
    else if (const CIResource resource{current})
        deleteResourceConfirmed(resource);
}

void EditCommands::onDeleteKeepChildren()
{
    finishInplaceEdit();
    // A task without children is left alone here; onDeleteItem is the command for it.
    if (const CITask task{m_manager.getCurrentObject()}; task && !task->tasks().empty()) deleteItems(task, true);
}

void EditCommands::onCut()
{
    if (forwardToEditor(WM_CUT)) return;
    // What cannot be deleted is not put on the clipboard either.
    const CIObject current = m_manager.getCurrentObject();
    const bool deletable =
        current && current->isWritable() && CIItem{current->getParent()} && current->getParent()->isWritable();
    // The order matters: nothing is copied unless it can be deleted, and nothing is deleted unless
    // the copy succeeded.
    if (deletable && !isHeldByLockedReferrer(current) && copyCurrentObject()) onDeleteItem();
}

void EditCommands::onCopy()
{
    if (!forwardToEditor(WM_COPY)) copyCurrentObject();
}

void EditCommands::onPaste()
{
    if (forwardToEditor(WM_PASTE)) return;
    const win::WaitCursor wait;
    m_manager.paste();
}

int EditCommands::onUndo()
{
    finishInplaceEdit();
    return m_manager.undo() ? StepTaken : 0;
}

int EditCommands::onRedo()
{
    finishInplaceEdit();
    return m_manager.redo() ? StepTaken : 0;
}

bool EditCommands::forwardToEditor(UINT message) const
{
    const win::WindowRef focus = ::GetFocus();
    // False tells the caller to act on the item itself.
    if (!win::WindowRef(m_manager.getEditFocusWindow()).containsWindow(focus)) return false;
    focus.send(message);
    return true;
}

bool EditCommands::copyCurrentObject()
{
    const CIObject current = m_manager.getCurrentObject();
    if (!current) return false;
    if (m_manager.copyToClipboard(current, m_host.isShiftDown())) return true;
    m_host.showMessage(L"The item could not be copied to the clipboard.", L"Copy failed!", MB_ICONERROR);
    return false;
}

void EditCommands::editNewItem() const
{
    // Posted, not sent, so that editing starts after the command has returned and the ModelChange
    // in onCreateTask has ended.
    win::WindowRef(m_host.getMainWindow()).post(FrameEditItemMessage);
}
