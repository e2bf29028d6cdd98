/*
 * Carries the value of a cell into an editor and back. begin closes the open editor and then goes
 * by kind: check boxes, colours and actions are dealt with on the spot, and the other kinds get an
 * editor through openEditor. A commit returns through the grid's WM_NOTIFY to onNotify and
 * onEditorNotify, which stores the value and then tells the owner. Since the grid may be refilled
 * along the way, a cell is remembered by position and id and looked up again.
 */
#include "vu-ta/controls/grid/GridEditing.h"

#include "basekit/Text.h"
#include "vu-ta/controls/ControlHost.h"
#include "vu-ta/controls/dialog/DialogStack.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/grid/GridControl.h"
#include "vu-ta/win/CommonDialogs.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/FocusKeeper.h"
#include "vu-ta/win/Input.h"

namespace {

/// Makes up for the indent that the combo box gives itself.
constexpr int ComboOverhang = 3;
/// By how much a choice is lower than a line, at 96 DPI.
constexpr int ChoiceInset = 4;

/// The text alone does not tell equal choices apart, nor find one that is indented.
bool namesItsChoice(const GridCell& cell)
{
    return cell.intValue >= 0 && cell.intValue < std::ssize(cell.choices) &&
           trim(cell.choices[cell.intValue]) == trim(cell.text);
}

void storeValue(GridCell& cell, const ListNotify& notify)
{
    // A choice takes both the index and the text, by way of the fallthrough. A date cell keeps its
    // old date when the notification carries none.
    switch (cell.kind) {
    case GridCellKind::Choice: cell.intValue = notify.index; [[fallthrough]];
    case GridCellKind::Text: cell.text = notify.text; break;
    case GridCellKind::Date:
    case GridCellKind::SecondaryDate:
        if (notify.date) cell.date = *notify.date;
        break;
    case GridCellKind::Integer: cell.intValue = leadingInt(notify.text); break;
    case GridCellKind::Decimal:
    case GridCellKind::TwoDecimals: cell.doubleValue = leadingDouble(notify.text); break;
    default: break;
    }
}

} // namespace

void GridEditing::begin(CellPosition position, bool openDropDown)
{
    // Comes before the lookup, because a commit by the old editor reaches the owner, who may
    // replace the rows.
    finish();
    GridCell* cell = m_grid.cellAt(position);
    if (!cell || !cell->isEditable()) return;

    switch (cell->kind) {
    case GridCellKind::CheckBox:
        // Only the toggle depends on openDropDown; the owner gets the commit either way.
        if (openDropDown) cell->checked = !cell->checked;
        m_grid.invalidateCell(*cell);
        m_grid.notifyOwner(NotifyEditorCommit, cell);
        break;
    case GridCellKind::Colour: chooseColour(*cell); break;
    case GridCellKind::Action:
    case GridCellKind::ClickAction: {
        const win::FocusKeeper focus;
        m_grid.notifyOwner(NotifyEditorCommit, cell);
        break;
    }
    default: openEditor(GridCell(*cell), openDropDown); // A copy: the change of focus may lead to a refill.
    }
}

void GridEditing::openEditor(const GridCell& cell, bool openDropDown)
{
    // At commit this is compared with the id of the cell then found at the same position.
    m_editedId = cell.id;
    // Must come before createEditor, because the editor's rectangle is in client coordinates and
    // so depends on the scroll offset.
    m_grid.scrollIntoView(cell.row);
    InPlaceEditor* editor = createEditor(cell) ? m_editors.active() : nullptr;
    if (!editor) return;
    editor->setFont(m_grid.font());
    getControlHost().setEditFocus(*editor, m_grid);
    if (cell.kind == GridCellKind::Choice && openDropDown)
        m_editors.combo.dropDown(m_ui.getLineHeight() - m_ui.scaleY(ChoiceInset));
}

bool GridEditing::createEditor(const GridCell& cell)
{
    win::Rect rect = m_grid.layoutOf(cell).editorRect;
    if (cell.isDate())
        return m_editors.date.create(m_grid, cell.row, cell.column, rect, ListCellFlag::DateOnly, cell.date);
    // Text and numbers share the edit box and start with the text that the cell shows, so 3 opens
    // as "3.00" in a TwoDecimals cell and as "3" in a Decimal cell.
    if (cell.kind != GridCellKind::Choice)
        return m_editors.edit.create(m_grid, cell.row, cell.column, rect, ListCellFlag::None, cell.valueText());
    rect.left -= m_ui.scaleX(ComboOverhang);
    if (!m_editors.combo.create(m_grid, cell.row, cell.column, rect, ListCellFlag::UnsortedChoices, cell.text,
                                cell.choices))
        return false;
    // The index is used only when it agrees with the text. With the choices "A" and " B", text "B"
    // and index 1 select the second entry, while text "A" with index 1 leaves the index unused.
    if (namesItsChoice(cell)) win::ComboBox(m_editors.combo.hwnd()).select(cell.intValue);
    return true;
}

void GridEditing::chooseColour(const GridCell& cell)
{
    // Copied because the dialog runs its own message loop, in which the grid may be refilled and
    // `cell` left dangling.
    const CellPosition position = cell.position();
    const int id = cell.id;
    const win::FocusKeeper focus;
    const std::optional<COLORREF> colour = win::chooseColor(getModalOwner(), cell.colour);
    GridCell* chosenFor = findAgain(position, id);
    if (!colour || !chosenFor) return;
    chosenFor->colour = *colour;
    m_grid.invalidateCell(*chosenFor);
    m_grid.notifyOwner(NotifyEditorCommit, chosenFor);
}

void GridEditing::cancel()
{
    // With no editor open, the edit focus is left alone, since it may belong to another control.
    if (!m_editors.active()) return;
    m_editors.cancel();
    getControlHost().setEditFocus(nullptr, nullptr);
}

win::Result GridEditing::onNotify(NMHDR& header)
{
    switch (header.code) {
    case NotifyEditorCommit: onEditorNotify(ListNotify::of(header)); return win::Handled;
    case DTN_DATETIMECHANGE: m_editors.date.commit(); return win::Handled;
    case DTN_CLOSEUP: m_editors.date.finish(); return win::Handled;
    default: return win::Declined;
    }
}

void GridEditing::onEditorNotify(const ListNotify& notify)
{
    const CellPosition position{notify.row, notify.column};
    // Read before the focus changes, because that may set off other code that opens an editor and
    // overwrites m_editedId.
    const int id = m_editedId;
    getControlHost().setEditFocus(nullptr, nullptr);
    GridCell* cell = findAgain(position, id);
    // Escape leaves here, so nothing is stored and the owner hears of no commit.
    if (notify.key == VK_ESCAPE || !cell) return;
    storeValue(*cell, notify);
    m_grid.invalidateCell(*cell);

    if (notify.key == VK_TAB || notify.key == VK_UP || notify.key == VK_DOWN) {
        // Up and Down follow the order of the cells, as Tab does, so Down may stop at the next
        // cell of the same row.
        const bool forward = notify.key == VK_TAB ? !win::isShiftDown() : notify.key == VK_DOWN;
        // Posted, so that the owner sees this value before the next editor opens.
        if (m_grid.moveToEditableCell(forward)) m_grid.post(GridEditItemMessage);
    }
    // The move above notifies the owner of the cells it passes, so the edited cell may be gone by
    // now. In that case no commit is reported.
    if (GridCell* edited = findAgain(position, id)) m_grid.notifyOwner(NotifyEditorCommit, edited);
}

GridCell* GridEditing::findAgain(CellPosition position, int id) const
{
    GridCell* cell = m_grid.cellAt(position);
    return cell && cell->id == id ? cell : nullptr;
}
