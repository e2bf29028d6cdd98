/*
 * Edits the cells of the list, either in a built-in editor, in the custom editor of a column or in
 * the colour dialog. Built-in editors report their end through WM_NOTIFY, which leads to
 * onEditorNotify, while custom ones call onEditorEnd on this object as their host. Both paths
 * write the result into the cell by its data index and can then move on to a neighbouring cell.
 * `m_custom` is set exactly while a custom editor is open, and `m_customCell` has a meaning only
 * then.
 */
#include "vu-ta/controls/list/ListEditing.h"

#include "basekit/Text.h"
#include "vu-ta/controls/dialog/DialogStack.h"
#include "vu-ta/controls/editors/CustomCellEditor.h"
#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <utility>

namespace {

/// Lets a double click end before the colour dialog appears under the pointer.
constexpr DWORD ColorDialogDelayMilliseconds = 300;
/// By how much a choice is lower than its cell, at 96 DPI.
constexpr int ChoiceInset = 4;

} // namespace

bool ListEditing::begin(CellPosition cell)
{
    // Scrolling comes before the layout is read, because it changes the rectangle in which the
    // editor is placed.
    if (!m_list.ensureVisible(cell.row, cell.column) || !m_list.hasFocus()) return false;
    const std::optional<win::Rect> rect = m_list.layout().getItemRect(cell);
    if (!rect) return false;
    const bool opened = openEditor(cell, *rect);
    m_list.invalidate();
    return opened;
}

bool ListEditing::openEditor(CellPosition cell, const win::Rect& rect)
{
    const auto [row, column] = cell;
    const int dataIndex = m_list.getColumnDataIndex(column);
    const ListCellFlag flags = m_model.cellFlags(row, dataIndex);
    // True means that nothing went wrong, not that an editor is open.
    if (hasAny(flags, ListCellFlag::ReadOnly)) return true;

    const std::wstring text = m_model.cellText(row, dataIndex);
    switch (m_model.cellType(row, dataIndex)) {
    case ListCellType::CellText: return m_editors.edit.create(m_list, row, column, rect, flags, text);
    case ListCellType::CellDate: {
        const std::optional<SYSTEMTIME> date = m_list.getItemDate(row, dataIndex);
        return date && m_editors.date.create(m_list, row, column, rect, flags, *date);
    }
    case ListCellType::CellChoice: {
        const std::vector<std::wstring> choices = m_model.cellChoices(row, dataIndex);
        if (choices.empty() || !m_editors.combo.create(m_list, row, column, rect, flags, text, choices)) return false;
        // The entry is a little lower than the cell: at 96 DPI, a cell 20 pixels high gives 20 - 4
        // = 16.
        m_editors.combo.dropDown(rect.height() - win::scaleY(ChoiceInset));
        return true;
    }
    // A row can be edited without a column; a negative position such as -1 then becomes 0, the
    // first column.
    case ListCellType::CellCustom: openCustomEditor({row, std::max(column, 0)}, rect); return true;
    case ListCellType::CellColor: return editColor(row, dataIndex);
    default: return true;
    }
}

void ListEditing::openCustomEditor(CellPosition cell, const win::Rect& rect)
{
    const ListColumn* column = m_list.getColumn(cell.column);
    if (!column || !column->editor || column->editorDisabled) return;
    // Shares ownership, so the editor lives until it is closed even if its column goes away first.
    m_custom = column->editor;
    m_customCell = cell;

    const win::WindowRef window = m_custom->getWindow();
    m_custom->setHost(this);
    window.setParent(m_list);
    window.setBounds(rect);
    window.setFont(m_list.getCellFont(cell.row, column->dataIndex));
    // The object is bound while the window is still hidden, and the focus comes last, once the
    // window can be seen.
    m_custom->bindObject(m_list.getCellObject(cell.row, cell.column));
    window.setVisible(true);
    window.setFocus();
}

bool ListEditing::editColor(int row, int dataIndex)
{
    const std::optional<int> value = m_list.getCellValue(row, dataIndex);
    if (!value) return false;
    ::Sleep(ColorDialogDelayMilliseconds);
    const std::optional<COLORREF> color = win::chooseColor(getModalOwner(), *value);
    // Cancelling the dialog gives no colour, so the cell keeps its value and the result is false.
    return color && m_list.setItemValue(row, dataIndex, static_cast<int>(*color));
}

void ListEditing::finish()
{
    commitEdit();
    m_editors.finish();
}

void ListEditing::commitEdit()
{
    if (!m_custom) return;
    const auto [row, column] = m_customCell;
    // The text has to be read before closing, which unbinds the object from the editor.
    m_list.setItemText(row, m_list.getColumnDataIndex(column), m_custom->getText(m_list.getCellObject(row, column)));
    closeCustomEditor();
}

// Needs an open custom editor; both callers check `m_custom` first.
void ListEditing::closeCustomEditor()
{
    // The editor reports its end once more when it loses the focus, and has to find itself closed by then.
    const std::shared_ptr<CustomCellEditor> editor = std::exchange(m_custom, nullptr);
    const win::WindowRef window = editor->getWindow();
    editor->bindObject({});
    // The focus returns to the list before the editor is hidden, but only if the editor has it. If
    // the user has gone to another control, it stays there.
    if (window.containsWindow(::GetFocus())) m_list.setFocus();
    window.setVisible(false);
    m_list.invalidate();
}

// Ends edits in this row and those below without storing them. With `row` 3, an editor in row 5 is
// closed and one in row 2 stays open; 0 covers all rows.
void ListEditing::cancelFrom(int row)
{
    if (m_custom && m_customCell.row >= row) closeCustomEditor();
    if (InPlaceEditor* editor = m_editors.active(); editor && editor->cell().row >= row) editor->cancel();
}

void ListEditing::destroyEditors()
{
    cancelFrom(0);
    for (int position = 0; const ListColumn* column = m_list.getColumn(position); ++position) {
        if (!column->editor) continue;
        // The host is removed before the window closes, so that the editor cannot report its end
        // to this object any more.
        column->editor->setHost(nullptr);
        win::WindowRef(column->editor->getWindow()).send(WM_CLOSE);
    }
}

win::Result ListEditing::onNotify(NMHDR& header)
{
    if (header.code != NotifyEditorCommit) return win::Declined;
    onEditorNotify(ListNotify::of(header));
    return win::Handled;
}

void ListEditing::onEditorNotify(const ListNotify& notify)
{
    m_list.invalidate();
    if (notify.key == VK_ESCAPE) return;

    const int dataIndex = m_list.getColumnDataIndex(notify.column);
    // A date is stored only if the text starts with a number other than 0: with 24 the date is
    // taken, with 0 the cell becomes empty.
    if (notify.date && leadingInt(notify.text) != 0)
        m_list.setItemDate(notify.row, dataIndex, *notify.date);
    else
        m_list.setItemText(notify.row, dataIndex, notify.date ? L"" : notify.text);
    // The owner gets the data index here, whereas the editor reported a column position.
    m_list.notifyOwner(NotifyValueChanged, notify.row, dataIndex);
    if (notify.key == VK_TAB && m_model.settings().cellFocus) continueAfterTab({notify.row, notify.column});
}

void ListEditing::continueAfterTab(CellPosition edited)
{
    // The owner may have moved the current cell along with its row, or dropped it by refilling the list.
    const CellPosition current = m_model.selection().current();
    const CellPosition from = current.row == NoIndex ? edited : current;
    const std::optional<CellPosition> next =
        win::isShiftDown() ? m_model.cellBefore(from) : m_model.cellAfter(from).value_or(CellPosition{from.row, 0});
    if (!next || !m_list.selectItem(next->row, next->column)) return;
    m_list.setCurrentCell(next->row, next->column);
    // Posted rather than called, because the previous editor is still in the middle of its
    // notification; the next one opens after that has returned.
    m_list.post(ListEditItemMessage, next->row, next->column);
}

// The text passed in is not used, since commitEdit asks the editor for it. A repeated report finds
// `m_custom` empty and does nothing.
void ListEditing::onEditorEnd(const std::wstring&, EditorEndReason reason)
{
    if (!m_custom) return;
    const CellPosition edited = m_customCell;
    commitEdit();

    std::optional<CellPosition> next;
    if (reason == EditorEndReason::NextCell) next = m_model.cellAfter(edited);
    if (reason == EditorEndReason::PreviousCell) next = m_model.cellBefore(edited);
    if (!next) return;
    m_list.setCurrentCell(next->row, next->column);
    // Editing needs the list to have the focus, which closing the previous editor gave back if
    // that editor held it.
    m_list.editItem(next->row, next->column);
}
