// The keyboard of a data list.
#include "planstore/model/Navigation.h"
#include "vu-ta/controls/RedrawLock.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/lists/DataList.h"
#include "vu-ta/win/Input.h"

#include <algorithm>

namespace {

// A null node is no parent, so callers may pass what getNodeAt() gives them without a check.
bool isParent(const RowNode* node, bool expanded)
{
    return node && !node->children.empty() && node->expanded == expanded;
}

/// The first row from `row` on, in the given direction, that has children and is in that state.
int findParentRow(const RowNodeList& rows, int row, int direction, bool expanded)
{
    for (; rows.getNodeAt(row); row += direction) {
        if (isParent(rows.getNodeAt(row), expanded)) return row;
    }
    return NoRow;
}

// Goes down into collapsed children too, so that nothing below is still expanded when the node is
// opened again.
void collapseSubtree(DataModel& model, const RowNode& node)
{
    for (const std::unique_ptr<RowNode>& child : node.children)
        collapseSubtree(model, *child);
    if (node.expanded) model.collapseItem(node.item);
}

} // namespace

win::Result CDataList::onKeyDown(const win::Message& message)
{
    const bool control = win::isControlDown();
    const bool shift = win::isShiftDown();
    // Taken before the adoption below. The tree keys (Ctrl+Left, Ctrl+Right and the numpad's
    // plus-or-minus kind) use this row, while the other keys ask for the current row again and can
    // work on the adopted one.
    const int rowAtPress = getCurrentRow();
    if (rowAtPress == NoRow) adoptCurrentObject();
    const auto passToChart = [&] { getPartnerWindow().post(message.id, message.wParam, message.lParam); };

    switch (message.key()) {
    case VK_TAB:
        if (control && !shift) return win::Declined;
        stepCell(shift ? -1 : 1, false);
        break;
    case VK_SPACE:
        if (getEditorKindAt(getCurrentRow(), m_currentColumn) == CellEditorKind::Toggle) beginCellEdit(true);
        break;
    case VK_F2: beginCellEdit(true); break;
    case VK_PRIOR: turnPage(-1); break;
    case VK_NEXT: turnPage(1); break;
    case VK_HOME:
        if (control) scrollAndSelect(SB_TOP, 0);
        break;
    case VK_END:
        if (control) scrollAndSelect(SB_BOTTOM, getRows().size() - 1);
        break;
    case VK_UP: control ? passToChart() : selectPrevious(); break;
    case VK_DOWN: control ? passToChart() : selectNext(); break;
    case VK_LEFT:
    case VK_RIGHT: {
        const bool right = message.key() == VK_RIGHT;
        // Ctrl is tested before Shift, because walkTree() reads Shift itself to choose between one
        // row and its level.
        if (control)
            walkTree(rowAtPress, right);
        else if (shift)
            stepCell(right ? 1 : -1, false);
        else
            passToChart();
        break;
    }
    case VK_INSERT: insertItem(control && shift ? CITask{getRows().getCurrentObject()} : CITask()); break;
    case VK_DELETE: deleteCurrentItem(); break;
    case VK_MULTIPLY: setSubtreeExpanded(rowAtPress, true); break;
    case VK_SUBTRACT: setSubtreeExpanded(rowAtPress, false); break;
    }
    // Keys without a case count as handled too; Ctrl+Tab alone is declined.
    return win::Handled;
}

void CDataList::onContextKey()
{
    onContextClick({0, getCurrentRow() == NoRow ? 0 : getRowRect(getCurrentRow()).top});
}

/// An assigned task is stood for by its resource.
void CDataList::adoptCurrentObject()
{
    const CIObject current = getManager().getCurrentObject();
    const CIResource resource = assignedResourceOf(CITask{current});
    setCurrentRow(getRows().indexOfObject(resource ? CIObject(resource) : current));
}

void CDataList::turnPage(int direction)
{
    const int row = getCurrentRow();
    // Of 100 rows with 20 to a page, row 95 goes down to 99 and row 5 goes up to 0. Without a
    // current row the list just scrolls. A current row implies that the list is not empty, which
    // keeps the bounds of the clamp in order.
    const int target = row == NoRow ? NoRow : std::clamp(row + direction * getRowsPerPage(), 0, getRows().size() - 1);
    scrollAndSelect(direction > 0 ? SB_PAGEDOWN : SB_PAGEUP, target);
}

/// Both windows paint once, with the row marked.
void CDataList::scrollAndSelect(int scrollCode, int row)
{
    // Both locks have to span the scrolling and the change of row, or the steps between would
    // show.
    const RedrawLock ownLock(hwnd(), RedrawLock::Repaint::Now);
    const RedrawLock partnerLock(getPartnerWindow(), RedrawLock::Repaint::Now);
    scroll(win::Axis::Vertical, scrollCode);
    // In an empty list Ctrl+End arrives here with row -1, which has no node and selects nothing.
    if (getRows().getNodeAt(row)) setCurrentRow(row);
}

/// Expands or collapses the row, with Shift its whole level; where that cannot be done, goes to a row where it can.
void CDataList::walkTree(int row, bool expand)
{
    const RowNode* node = getRows().getNodeAt(row);
    // Only a collapsed parent can be expanded and only an expanded one collapsed. From a row
    // without children, expanding thus goes down to the next collapsed parent, and collapsing goes
    // up to the nearest expanded one. If there is none, the current row stays.
    if (!isParent(node, !expand)) {
        const int direction = expand ? 1 : -1;
        if (const int next = findParentRow(getRows(), row + direction, direction, !expand); next != NoRow)
            setCurrentRow(next);
    } else if (!win::isShiftDown()) {
        toggleRowExpanded(row);
    } else if (const CIItem item = node->item; expand) {
        getModel().expandLevel(item);
    } else {
        getModel().collapseLevel(item);
    }
}

void CDataList::setSubtreeExpanded(int row, bool expanded)
{
    const RowNode* node = getRows().getNodeAt(row);
    if (!node || node->children.empty()) return;
    {
        const SmartUpdateLock lock(getModel());
        expanded ? getModel().expandSubtree(getSide(), *node) : collapseSubtree(getModel(), *node);
    }
    getModel().smartUpdate();
}
