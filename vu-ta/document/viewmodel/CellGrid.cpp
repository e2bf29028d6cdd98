/*
 * Lays the sprints out in one row-major vector of cells and keeps an id map beside it for finding
 * an object's cell. A sprint stands on the row of its first story, and each story takes as many
 * rows as its fullest status group needs, but at least one. Cells to repaint gather in m_marks
 * until publishMarks hands them over for the running update.
 */
#include "vu-ta/document/viewmodel/CellGrid.h"

#include "planstore/model/Navigation.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"

#include <array>
#include <utility>

namespace {

// In the order of their columns.
enum StatusGroup { Finished, Running, Pending };

StatusGroup statusOf(const CITask& task)
{
    const unsigned progress = task->getProgress();
    return progress == 0 ? Pending : progress == 100 ? Finished : Running;
}

void collectSprints(const RowNode& node, std::vector<CITask>& sprints)
{
    // A sprint ends the descent, so sprints nested in it are not collected.
    if (node.task->getType() == eTaskType::Sprint) return sprints.push_back(node.task);
    for (const auto& child : node.children)
        collectSprints(*child, sprints);
}

} // namespace

COLORREF BoardCell::getColor(const UiResources& ui) const
{
    const CIResource resource = assignedResourceOf(task);
    return resource ? resource->getTaskColor() : ui.getColor(UiColor::WindowBackground);
}

const BoardCell* CellGrid::at(int index) const
{
    return contains(index) && m_cells[index].task ? &m_cells[index] : nullptr;
}

const BoardCell* CellGrid::at(int row, int column) const
{
    const bool inside = row >= 0 && row < getRows() && column >= 0 && column < getColumns();
    return inside ? at(row * getColumns() + column) : nullptr;
}

int CellGrid::indexOf(const CIObject& object) const
{
    const auto found = object ? m_cellById.find(object->getUIDRef()) : m_cellById.end();
    return found != m_cellById.end() ? found->second : NoRow;
}

void CellGrid::select(int index)
{
    m_owner.onRowSelected(*this, index);
}

void CellGrid::build(const RowNodeList& taskRows, int columnsPerGroup)
{
    // Comes before the new width is set, because getRows divides the cell count by the width.
    clear();
    m_columnsPerGroup = columnsPerGroup;

    std::vector<CITask> sprints;
    for (const auto& node : taskRows.getTopNodes())
        if (node->visible) collectSprints(*node, sprints);
    for (const CITask& sprint : sprints)
        addSprint(sprint);
}

void CellGrid::addSprint(const CITask& sprint)
{
    const int row = getRows();
    for (const CITask& story : sprint->tasks())
        addStory(story);
    // Placed last: placing it first would create the row and push the first story one row down.
    place(row, SprintColumn, sprint);
}

void CellGrid::addStory(const CITask& story)
{
    const int row = getRows();
    place(row, StoryColumn, story);

    std::array<int, StatusGroups> placed{};
    for (const CITask& task : story->tasks()) {
        if (task->getTaskCount() > 0) continue;
        const StatusGroup group = statusOf(task);
        const int number = placed[group]++;
        const int firstColumn = FirstTaskColumn + group * m_columnsPerGroup;
        // With 2 columns per group, the third running task has number 2 and lands one row down in
        // column 4.
        place(row + number / m_columnsPerGroup, firstColumn + number % m_columnsPerGroup, task);
    }
}

void CellGrid::place(int row, int column, const CITask& task)
{
    // Grows by whole rows, so that getRows stays exact.
    if (row >= getRows()) m_cells.resize((row + 1) * getColumns());
    const int index = row * getColumns() + column;
    m_cells[index].task = task;
    m_cellById[task->getUIDRef()] = index;
}

void CellGrid::clear()
{
    m_cells.clear();
    m_cellById.clear();
    m_marks.clear();
    m_currentCell = NoRow;
}

void CellGrid::setCurrentCell(int index)
{
    if (index == m_currentCell) return;
    // The old cell is marked even when the new index lies outside the grid, and it then remains
    // current.
    if (m_currentCell != NoRow) m_marks.insert(m_currentCell);
    if (!contains(index)) return;
    m_currentCell = index;
    m_marks.insert(index);
}

void CellGrid::publishMarks()
{
    m_changedCells = std::exchange(m_marks, {});
}
