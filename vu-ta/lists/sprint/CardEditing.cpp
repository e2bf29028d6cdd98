/*
 * Runs the in-place editor on the cards. A request is stored by `postEditItem` and taken up by
 * `onEditItem` once its posted message arrives; `startEditing` then opens the editor, and its
 * value comes back as a notification to `onEditorValue`. `m_edited` is set as long as an edit is
 * open, and whoever ends the edit empties it first, so that later notifications are ignored. Tasks
 * are kept by UID and looked up again at each step, because cards may move or vanish in between.
 */
#include "vu-ta/lists/sprint/CardEditing.h"

#include "planstore/model/Model.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/editors/ListNotify.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/document/viewmodel/CellGrid.h"
#include "vu-ta/lists/sprint/SprintCard.h"
#include "vu-ta/lists/sprint/SprintTaskView.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <utility>

namespace {

const win::RegisteredMessage EditItemMessage{L"CSprintTaskView::EditItem"};

/// Of the drop-down editor together with its opened list.
constexpr int DropDownHeight = 400;

/// The task's own value, where its card may show that of its children.
std::wstring getEditText(const CITask& task, TaskColumn part)
{
    switch (part) {
    case TaskColumn::Progress: return formatIntText(static_cast<int>(task->getProgress()));
    case TaskColumn::Work: return formatWorkText(task->getWork());
    default: return task->getName();
    }
}

} // namespace

win::Result CardEditing::onMessage(const win::Message& message)
{
    if (message.id == EditItemMessage)
        onEditItem();
    else if (message.id == WM_NOTIFY && message.record<NMHDR>().code == NotifyEditorCommit)
        onEditorValue(message.record<ListNotify>());
    else
        return win::Declined;
    return win::Handled;
}

CITask CardEditing::taskOf(const Field& field) const
{
    return CITask{m_board.getManager().getObject(field.task)};
}

void CardEditing::startEditing(int index, TaskColumn part)
{
    // Fetched before the running edit is finished, since its value may rearrange the cards and
    // leave `index` on another one.
    const CITask task = m_board.getTaskAt(index);
    finish();
    if (!task || !task->isWritable() || (part == TaskColumn::Resource && !CachedTask(task).canAssignResource())) return;
    finishInplaceEdit();

    index = m_board.getGrid().indexOf(task); // the other editor's value may have moved the card
    InPlaceEditor* editor = index != NoRow && createEditor(index, task, part) ? getActiveEditor() : nullptr;
    if (!editor) return;

    // Set only once an editor exists, and before `followCard`, which does nothing without it.
    m_edited = Field{task->getUID(), part};
    editor->setFont(m_board.getUi().getFont());
    followCard();
    m_board.getManager().setEditFocus(*editor, m_board);
}

bool CardEditing::createEditor(int index, const CITask& task, TaskColumn part)
{
    const win::Rect bounds = getSprintCellRect(part, m_board.getLayout().getCellRect(index), m_board.getUi());
    const int column = static_cast<int>(part);
    if (part != TaskColumn::Resource) {
        m_opened = {getEditText(task, part)};
        return m_editors.edit.create(m_board, index, column, bounds, ListCellFlag::None, m_opened.text);
    }

    std::vector<std::wstring> choices{std::wstring(NoResourceText)};
    // Runs parallel to `choices`: entry 0 is the null id for no resource, and the first resource
    // is entry 1. The list must stay unsorted, or the index that the editor returns would pick the
    // wrong id.
    m_choices = {DBUID{}};
    for (const CIResource& resource : collectSprintResources(task)) {
        choices.push_back(resource->getInitials());
        m_choices.push_back(resource->getUID());
    }
    if (!m_editors.combo.create(m_board, index, column, bounds, ListCellFlag::UnsortedChoices, {}, choices))
        return false;

    const CIResource assigned = assignedResourceOf(task);
    const auto found = std::ranges::find(m_choices, assigned ? assigned->getUID() : DBUID{});
    // An unassigned task finds the null id and opens on entry 0. A resource that is not on offer
    // gives `NoIndex`, so nothing is selected.
    m_openedChoice = found != m_choices.end() ? static_cast<int>(found - m_choices.begin()) : NoIndex;
    win::ComboBox(m_editors.combo.hwnd()).select(m_openedChoice);
    return true;
}

win::Rect CardEditing::getEditorBounds(int index, TaskColumn part) const
{
    const UiResources& ui = m_board.getUi();
    const win::Rect field = getSprintCellRect(part, m_board.getLayout().getCellRect(index), ui);
    if (part != TaskColumn::Resource) return field;

    // A third of a card has hardly room for the drop-down button.
    const int leastWidth = win::textExtent(ui.getFont(), L"WWW").cx + ::GetSystemMetrics(SM_CXVSCROLL);
    const int overhang = ui.getGap3();
    return {field.topLeft() - win::Point(overhang, overhang),
            {std::max(field.width() + overhang, leastWidth), ui.scaleY(DropDownHeight)}};
}

void CardEditing::followCard()
{
    InPlaceEditor* editor = getActiveEditor();
    if (!editor || !m_edited) return;
    const int index = m_board.getGrid().indexOf(taskOf(*m_edited));
    // If the card is no longer in the grid, the editor stays where it is.
    if (index != NoRow) editor->setBounds(getEditorBounds(index, m_edited->part));
}

void CardEditing::cancel()
{
    // Emptied before the editor closes, so that a value reported during the closing is not
    // written.
    if (!std::exchange(m_edited, std::nullopt)) return;
    m_editors.cancel();
    m_board.getManager().setEditFocus(nullptr, nullptr);
}

void CardEditing::postEditItem(const CITask& task, TaskColumn part)
{
    if (!task) return;
    m_requested = Field{task->getUID(), part};
    // Posted and not called, so that the current handler, such as the commit that Tab sets off, is
    // through before the next editor opens. There is one slot: a second request replaces the
    // first, and the surplus message finds it empty.
    m_board.post(EditItemMessage);
}

void CardEditing::onEditItem()
{
    const std::optional<Field> field = std::exchange(m_requested, std::nullopt);
    if (!field) return;
    const int index = m_board.getGrid().indexOf(taskOf(*field));
    if (index == NoRow) return;
    m_board.getGrid().select(index);
    startEditing(index, field->part);
}

void CardEditing::onEditorValue(const ListNotify& notify)
{
    const std::optional<Field> field = std::exchange(m_edited, std::nullopt);
    if (!field) return;
    m_board.getManager().setEditFocus(nullptr, nullptr);
    m_board.invalidate(); // a list that was dropped down leaves traces on the card

    const CITask task = taskOf(*field);
    if (!task || notify.key == VK_ESCAPE) return;
    // The neighbour is chosen while the card is still in its old place, before the commit below
    // can move it.
    if (notify.key == VK_TAB) postNeighbour(task, field->part, win::isShiftDown() ? -1 : 1);

    const ModelChange change{AfterUpdate::KeepObject};
    if (field->part == TaskColumn::Resource)
        commitChoice(task, notify.index);
    else
        commitCell(task, field->part, m_opened, {notify.text});
}

void CardEditing::commitChoice(const CITask& task, int choice) const
{
    // Leaving the list as it was opened writes nothing, so an assignment that the list could not
    // show survives.
    if (choice == NoIndex || choice == m_openedChoice) return;
    const DBUID& id = m_choices.at(choice);
    const CIResource resource{m_board.getManager().getObject(id)};
    // The null id clears the assignment on purpose. An id whose resource is no longer found is
    // ignored, so that it does not do the same.
    if (resource || id.isNull()) assignTaskToResource(task, resource);
}

/// Goes on with the next or the previous part, from card to card in the order of the cells.
void CardEditing::postNeighbour(const CITask& task, TaskColumn part, int direction)
{
    const auto next = std::ranges::find(CardParts, part) - CardParts.begin() + direction;
    // Stepping back from the first part gives -1 and on from the last gives the size; both go on
    // to another card.
    if (next >= 0 && next < std::ssize(CardParts)) return postEditItem(task, CardParts[next]);

    const int start = m_board.getGrid().indexOf(task);
    if (start == NoRow) return;
    const CITask neighbour = m_board.findCard(start + direction, direction);
    // Going forward enters the next card at its first part, going back at its last. Without a
    // further card the task is empty and nothing is posted.
    postEditItem(neighbour, direction > 0 ? CardParts.front() : CardParts.back());
}
