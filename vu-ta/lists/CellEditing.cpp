/*
 * Opens an editor over the current cell, keeps it there while rows and columns move, and takes its
 * value back. CellEditing::open records the object, the column and the opening value in m_edit,
 * and createEditor picks the control by kind. When the editor reports, onEditorValue empties
 * m_edit, commits the value and, after Tab or an arrow key, moves on and posts a request to edit
 * the new cell. In between, followCell looks the cell up again by object and column, because both
 * indices may have changed.
 */
#include "vu-ta/lists/CellEditing.h"

#include "basekit/Calendar.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/editors/ListNotify.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/lists/DataList.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <utility>

namespace {

/// Of a drop-down editor together with its opened list.
constexpr int DropDownHeight = 400;

std::optional<CellInput> getInput(const RowNode& node, TaskColumn column)
{
    // A row without a task offers its name, whatever the column.
    if (node.task) return getTaskCellInput(CachedTask(node.task), column);
    return CellInput{getNameText(node.item)};
}

/// Nothing when no date or no entry of a drop-down list is chosen.
std::optional<CellInput> getReportedInput(const ListNotify& notify, CellEditorKind kind)
{
    if (kind == CellEditorKind::Date) {
        if (!notify.date || notify.date->wYear == 0) return std::nullopt;
        return CellInput{.day = Calendar::getDay(*notify.date)};
    }
    if (kind == CellEditorKind::Choice && notify.index < 0) return std::nullopt;
    return CellInput{notify.text};
}

/// A picker shows nothing of a date that does not fit, and the date columns are narrow.
int getDatePickerWidth(const UiResources& ui)
{
    const std::wstring sample = Calendar::getString(Calendar::LastDay, true) + L"0000";
    return win::textExtent(ui.getFont(), sample).cx + ::GetSystemMetrics(SM_CXVSCROLL);
}

} // namespace

void CellEditing::open(CellEditorKind kind)
{
    // The list must have a current row with a node and a current column that is visible, since
    // both are used directly.
    const RowNode& node = *m_list.getRows().getNodeAt(m_list.getCurrentRow());
    const TaskColumn column = m_list.getColumns()[m_list.getCurrentColumn()].id;
    const std::optional<CellInput> input = getInput(node, column);
    if (!input) return;

    const win::Rect cell = m_list.getCellRect(m_list.getCurrentRow(), m_list.getCurrentColumn());
    m_edit = Edit{node.id, column, kind, *input};
    // m_edit is filled before the control exists, so it is emptied again if no editor comes up.
    InPlaceEditor* editor = createEditor(*m_edit, cell) ? getActiveEditor() : nullptr;
    if (!editor) return m_edit.reset();

    editor->setFont(m_list.getUi().getFont());
    editor->setBounds(getEditorBounds(kind, cell));
    m_list.getManager().setEditFocus(*editor, nullptr);
}

bool CellEditing::createEditor(const Edit& edit, const win::Rect& cell)
{
    const int row = m_list.getCurrentRow();
    // The editors are given the id of the column and not its place in the list, while the row is
    // an index.
    const int column = static_cast<int>(edit.column);
    switch (edit.kind) {
    case CellEditorKind::Date:
        return m_editors.date.create(m_list, row, column, cell, ListCellFlag::DateOnly,
                                     Calendar::getSystemTime(edit.opened.day));
    case CellEditorKind::Choice:
        return m_editors.combo.create(m_list, row, column, cell, ListCellFlag::UnsortedChoices, edit.opened.text,
                                      getColumnChoices(edit.column));
    default: return m_editors.edit.create(m_list, row, column, cell, ListCellFlag::None, edit.opened.text);
    }
}

win::Rect CellEditing::getEditorBounds(CellEditorKind kind, const win::Rect& cell) const
{
    // The height includes the opened list, and the box reaches one pixel past the cell on either
    // side: a cell 100 wide at x = 50 gets a box 102 wide at x = 49.
    if (kind == CellEditorKind::Choice)
        return {cell.topLeft() - win::Point(1, 1), {cell.width() + 2, m_list.getUi().scaleY(DropDownHeight)}};
    if (kind != CellEditorKind::Date) return cell;
    const win::Rect picker(cell.topLeft(), {std::max(cell.width(), getDatePickerWidth(m_list.getUi())), cell.height()});
    return picker.keptInside(m_list.clientRect());
}

void CellEditing::cancel()
{
    // m_edit is emptied before the editor goes, so a value reported while it closes is ignored by
    // onEditorValue.
    if (!std::exchange(m_edit, std::nullopt)) return;
    m_editors.cancel();
    m_list.getManager().setEditFocus(nullptr, nullptr);
}

bool CellEditing::followCell()
{
    InPlaceEditor* editor = getActiveEditor();
    // With nothing open there is no cell to lose, so this counts as success.
    if (!editor || !m_edit) return true;
    const int row = m_list.getRows().indexOfId(m_edit->object);
    const int column = m_list.getColumns().indexOf(m_edit->column);
    if (row == NoRow || column == NoColumn) return false;

    const win::Rect cell = m_list.getCellRect(row, column);
    const win::Rect bounds = getEditorBounds(m_edit->kind, cell);
    if (editor->bounds().topLeft() != bounds.topLeft()) editor->setBounds(bounds);
    // The cell is tested here and not the bounds of the editor: a date picker is kept inside the
    // client area and would still count as visible after its cell has scrolled away.
    return cell.intersects(m_list.viewport());
}

void CellEditing::onEditorValue(const ListNotify& notify)
{
    // Taking the edit out first means that a second report, or a cancel during the commit, finds
    // nothing left to do.
    const std::optional<Edit> edit = std::exchange(m_edit, std::nullopt);
    if (!edit) return;
    DatabaseManager& manager = m_list.getManager();
    manager.setEditFocus(nullptr, nullptr);

    const ModelChange change;
    const std::optional<CellInput> reported = getReportedInput(notify, edit->kind);
    // Escape commits nothing. With any other key, a missing date or choice leaves the object as it
    // was.
    if (reported && notify.key != VK_ESCAPE)
        commitCell(CIItem{manager.getObject(edit->object)}, edit->column, edit->opened, *reported);
    if (!moveOn(notify.key)) return;

    manager.clearPendingSelection();
    // Posted, so that this editor is through with its message and the rows are up to date.
    m_list.post(EditItemMessage);
}

/// False for a key that ends editing.
bool CellEditing::moveOn(UINT key)
{
    switch (key) {
    case VK_TAB: win::isShiftDown() ? m_list.previousCell(true) : m_list.nextCell(true); return true;
    case VK_UP: m_list.selectPrevious(); return true;
    case VK_DOWN: m_list.selectNext(); return true;
    default: return false;
    }
}
