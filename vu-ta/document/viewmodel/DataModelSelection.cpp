// The current object of the view model. The current rows and the current cell are derived from it.
#include "basekit/ScopedValue.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <algorithm>
#include <utility>

bool DataModel::isShown(const CIObject& object) const
{
    return m_taskRows.indexOfObject(object) != NoRow || m_resourceRows.indexOfObject(object) != NoRow;
}

void DataModel::setCurrent(const CIObject& object, const CIObject& remembered)
{
    // An equal object leaves the remembered id and the flag of the unassigned row untouched, so
    // callers that need a certain value of that flag set it afterwards. A real change without
    // `remembered` forgets the former one.
    if (object == m_current) return;
    m_rememberedId = rowIdOf(remembered);
    m_current = object;
    m_unassignedRowIsCurrent = false;
    addChangeFlags(eViewUpdate::CurrentRowChanged);
}

void DataModel::markCurrentRows()
{
    m_taskRows.markCurrentRow(m_taskRows.indexOfObject(m_current));
    m_resourceRows.markCurrentRow(m_unassignedRowIsCurrent ? m_resourceRows.indexOfId(DBUID{})
                                                           : m_resourceRows.indexOfObject(m_current));
    m_board.setCurrentCell(m_board.indexOf(m_current));
}

void DataModel::onRowSelected(const RowNodeList& list, int row)
{
    if (m_selecting) return;
    clearPendingSelection();
    if (&list == &m_taskRows && row == list.getCurrentRow()) return;
    const RowNode* node = list.getNodeAt(row);
    // A node without an item is the row of the unassigned tasks; with no node at all, the choice
    // is empty and that row is not current either.
    select(list.getObjectAt(row), node && !node->item);
}

void DataModel::onRowSelected(const CellGrid& grid, int cell)
{
    if (m_selecting) return;
    clearPendingSelection();
    m_board.setCurrentCell(cell);
    const BoardCell* card = grid.at(cell);
    select(card ? card->task : CITask{}, false);
}

void DataModel::select(const CIObject& object, bool unassignedRow)
{
    // smartUpdate tells the windows, and one that reports a row selection in response would come
    // back through onRowSelected; this flag makes that call return at once.
    const ScopedValue selecting{m_selecting, true};
    setCurrent(object);
    m_unassignedRowIsCurrent = unassignedRow;
    markCurrentRows();
    smartUpdate(eViewUpdate::CurrentRowChanged | eViewUpdate::RowsChanged);
}

void DataModel::showItem(const CIObject& object, bool quiet, bool onlyIfShown)
{
    const bool shown = isShown(object);
    // An object that is current but has no row goes on from here, so that it can get one.
    if (object == m_current && (shown || !object)) return;
    if (onlyIfShown && !shown) return setCurrent(object);

    makeCurrentAndReveal(object);
    markCurrentRows();
    setPendingSelection(object); // in place of a position that an open model update has remembered
    if (!quiet) smartUpdate(eViewUpdate::CurrentRowChanged | eViewUpdate::RowsChanged);
}

void DataModel::makeCurrentAndReveal(const CIObject& object)
{
    setCurrent(object);
    // The parents are opened before the test for a row. If one of them was closed, the nodes below
    // are looked at even though the object may already have a row.
    if (!object || (!expandParentsOf(m_current) && isShown(m_current))) return;

    const DBUID id = m_current->getUID();
    for (const RowNodeList* rows : {&m_taskRows, &m_resourceRows}) {
        const RowNode* node = rows->findNode(id);
        // Open parents do not help a node that is not visible, so its id becomes an exception to
        // the filter, and the Rows flag asks for the rows to be brought up to date.
        if (!node || node->visible) continue;
        m_filter.addException(id);
        addUpdateFlags(eModelUpdate::Rows);
    }
}

void DataModel::resetView()
{
    m_pending = SelectWhatFilterShows{};
    smartUpdate(eViewUpdate::None, eModelUpdate::Rows);
}

void DataModel::setPendingSelection(const CIObject& object)
{
    m_pending = SelectById{rowIdOf(object)};
}

void DataModel::rememberRowPosition()
{
    m_pending = SelectPosition{m_activeSide, getRows(m_activeSide).getCurrentRow()};
}

void DataModel::rememberNextRow()
{
    const int row = m_resourceRows.getCurrentRow();
    // The following row is remembered by its id, because its index shifts when a row above it
    // goes. After the last row there is none, and the position is kept instead.
    const RowNode* next =
        m_activeSide == RowSide::Resources && row != NoRow ? m_resourceRows.getNodeAt(row + 1) : nullptr;
    if (next)
        m_pending = SelectById{next->id};
    else
        rememberRowPosition();
}

void DataModel::applyPendingSelection()
{
    // The object has left the project, though undo may have brought back another instance of it.
    if (m_current && !m_current->getDB()) setCurrent(findObject(m_current->getUIDRef()));

    // Emptied before it is acted on, so that a selection is applied once and one set meanwhile is
    // not overwritten.
    const PendingSelection pending = std::exchange(m_pending, {});
    if (const auto* wanted = std::get_if<SelectById>(&pending)) {
        // An id that finds nothing gives an empty object, which clears the current one.
        if (const CIObject object = findObject(wanted->id); object != m_current) makeCurrentAndReveal(object);
    } else if (const auto* position = std::get_if<SelectPosition>(&pending)) {
        selectPosition(*position);
    } else if (std::holds_alternative<SelectWhatFilterShows>(pending)) {
        selectWhatFilterShows();
    }
}

void DataModel::selectPosition(SelectPosition position)
{
    const RowNodeList& rows = getRows(position.side);
    // An object that was current without a row on that side had no position to keep.
    if (rows.size() == 0 || (position.row == NoRow && m_current)) return;

    // If row 4 of 5 was remembered and one row has gone since, clamp(4, 0, 3) gives 3, now the
    // last row; NoRow becomes 0. The size test above keeps the upper bound from falling below the
    // lower.
    const CIObject object = rows.getObjectAt(std::clamp(position.row, 0, rows.size() - 1));
    if (object != m_current) makeCurrentAndReveal(object);
    // Set last, because setCurrent resets it.
    m_unassignedRowIsCurrent = !object;
}

void DataModel::selectWhatFilterShows()
{
    // Hiding empties the current object and stores its id. A later call that finds it shown again
    // restores it, which also clears the remembered id.
    if (m_current && !isShown(m_current))
        setCurrent({}, m_current);
    else if (const CIObject remembered = findObject(m_rememberedId); isShown(remembered))
        setCurrent(remembered);
}

bool DataModel::setDropTargetRow(int row, RowSide side, bool noUpdate)
{
    const bool changed = getRows(side).setDropTargetRow(row);
    if (changed && !noUpdate) smartUpdate(eViewUpdate::RowsChanged);
    return changed;
}
