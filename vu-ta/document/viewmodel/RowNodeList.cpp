#include "vu-ta/document/viewmodel/RowNodeList.h"

#include "vu-ta/controls/drawing/UiResources.h"

#include <algorithm>
#include <iterator>
#include <utility>

CIIItem* RowNodeList::getObjectPointerAt(int row) const
{
    const RowNode* node = getNodeAt(row);
    return node ? node->item.get() : nullptr;
}

int RowNodeList::indexOfObject(const CIObject& object) const
{
    return object ? indexOfId(object->getUIDRef()) : NoRow;
}

int RowNodeList::indexOfId(const DBUID& id) const
{
    const RowNode* node = findNode(id);
    return node ? node->rowIndex : NoRow;
}

RowNode* RowNodeList::findNode(const DBUID& id) const
{
    RowNode* const* found = m_nodeById.find(id);
    return found ? *found : nullptr;
}

bool RowNodeList::setCurrentRow(int row, bool quiet)
{
    const int before = m_currentRow;
    if (quiet)
        markCurrentRow(row);
    else if (row != m_currentRow)
        m_owner.onRowSelected(*this, row);
    return m_currentRow != before;
}

bool RowNodeList::setCurrentObject(const DBUID& id, bool quiet)
{
    return setCurrentRow(id.isNull() ? NoRow : indexOfId(id), quiet);
}

int RowNodeList::getScrollPosToShow(int pageHeight, int scrollPos) const
{
    int row = m_dropTargetRow != NoRow ? m_dropTargetRow : m_currentRow;
    if (row == NoRow && !m_resourceHighlight.empty()) row = *m_resourceHighlight.begin();
    if (row == NoRow) return scrollPos;

    const int top = row * m_ui.getLineHeight();
    const int bottom = top + m_ui.getLineHeight() - 1;
    if (top < scrollPos) return top;
    return bottom > scrollPos + pageHeight ? bottom - pageHeight : scrollPos;
}

void RowNodeList::clear()
{
    setRows({});
    m_nodeById.clear();
    m_topNodes.clear();
}

RowNode& RowNodeList::addNode(RowNode* parent, const CIItem& item)
{
    RowNode& node = *(parent ? parent->children : m_topNodes).emplace_back(std::make_unique<RowNode>());
    node.parent = parent;
    node.item = item;
    node.task = CITask{item};
    node.id = rowIdOf(item);
    node.hasChildren = !node.task || node.task->getTaskCount() > 0;
    if (node.task) node.calculatedEnd = node.task->getCalculatedEndTime();
    m_nodeById.tryEmplace(node.id, &node);
    return node;
}

void RowNodeList::setRows(std::vector<RowNode*> rows, std::vector<const RowNode*> milestones)
{
    indexRows(std::move(rows));
    m_milestones = std::move(milestones);
    m_currentRow = NoRow;
    m_resourceHighlight.clear();
    m_endChainHighlight.clear();
    m_marks.clear();
}

void RowNodeList::reorderRows(std::vector<RowNode*> rows)
{
    for (int row = 0; const RowNode* node : rows) {
        if (node->rowIndex != row) markRow(row, true);
        ++row;
    }
    indexRows(std::move(rows));
}

void RowNodeList::indexRows(std::vector<RowNode*> rows)
{
    // The links hold rows alone, so the same nodes in the same order keep them, as after an undo that only changed
    // values. Nodes made anew cannot pass for the former ones: the list was cleared before they were.
    if (rows != m_rows) outdateLinks();
    for (RowNode* node : m_rows)
        node->rowIndex = NoRow;
    m_rows = std::move(rows);
    for (int row = 0; RowNode * node : m_rows)
        node->rowIndex = row++;
    outdateBars();
}

void RowNodeList::markRow(int row, bool wholeRow)
{
    if (row >= 0) m_marks.emplace_back(row, wholeRow);
}

bool RowNodeList::moveMark(int& mark, int row)
{
    if (mark == row) return false;
    markRow(std::exchange(mark, row), true);
    markRow(row, true);
    return true;
}

void RowNodeList::moveMarks(std::set<int>& marks, std::set<int> rows)
{
    for (const int row : marks)
        if (!rows.contains(row)) markRow(row, true);
    for (const int row : rows)
        if (!marks.contains(row)) markRow(row, true);
    marks = std::move(rows);
}

// The map is made at once from the sorted marks: taking them one by one, in the order of the objects that changed, it
// spent most of an update that marks a hundred thousand rows in looking for their places.
void RowNodeList::publishMarks()
{
    std::ranges::stable_sort(m_marks, {}, &std::pair<int, bool>::first);
    m_changedRows.clear();
    for (const auto& [row, wholeRow] : m_marks) {
        if (!m_changedRows.empty() && std::prev(m_changedRows.end())->first == row)
            std::prev(m_changedRows.end())->second |= wholeRow;
        else
            m_changedRows.emplace_hint(m_changedRows.end(), row, wholeRow);
    }
    m_marks.clear();
}
