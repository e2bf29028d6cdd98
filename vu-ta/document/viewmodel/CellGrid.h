// The sprint board as a grid of cells: sprint, story, and the story's finished, running and pending tasks.
#pragma once

#include "basekit/DBUID.h"
#include "planstore/model/CIITask.h"
#include "planstore/model/Handles.h"
#include "vu-ta/document/viewmodel/ListOwner.h"

#include <windows.h>

#include <set>
#include <unordered_map>
#include <vector>

class UiResources;

struct BoardCell {
    /// The colour of the task's resource, or the window background.
    COLORREF getColor(const UiResources& ui) const;

    CITask task;
};

/// A cell's index is row × getColumns() + column. Each of the three status groups is getColumnsPerGroup() wide.
class CellGrid {
public:
    static constexpr int SprintColumn = 0;
    static constexpr int StoryColumn = 1;
    static constexpr int FirstTaskColumn = 2;
    static constexpr int StatusGroups = 3;
    static constexpr int MaxColumnsPerGroup = 10;

    explicit CellGrid(ListOwner& owner) : m_owner(owner) {}
    CellGrid(const CellGrid&) = delete;
    CellGrid& operator=(const CellGrid&) = delete;

    int getRows() const { return static_cast<int>(m_cells.size()) / getColumns(); }
    int getColumns() const { return FirstTaskColumn + StatusGroups * m_columnsPerGroup; }
    int getColumnsPerGroup() const { return m_columnsPerGroup; }

    /// Null for an empty cell and outside the grid.
    const BoardCell* at(int index) const;
    const BoardCell* at(int row, int column) const;
    /// -1 for an object that is not on the board.
    int indexOf(const CIObject& object) const;

    /// -1 until a cell has been current. It stays while an object that is not on the board is current.
    int getCurrentCell() const { return m_currentCell; }
    /// The cells that the running smart update has to repaint.
    const std::set<int>& getChangedCells() const { return m_changedCells; }
    /// Selects a cell as the user does, with a smart update.
    void select(int index);

    // For the view model

    /// Lays out the sprints at and below the visible top-level rows. `columnsPerGroup` is at least 1.
    void build(const RowNodeList& taskRows, int columnsPerGroup);
    void clear();
    void setCurrentCell(int index);
    void publishMarks();
    void clearChangedCells() { m_changedCells.clear(); }

private:
    bool contains(int index) const { return index >= 0 && index < static_cast<int>(m_cells.size()); }
    void addSprint(const CITask& sprint);
    void addStory(const CITask& story);
    void place(int row, int column, const CITask& task);

    ListOwner& m_owner;
    int m_columnsPerGroup = 1;
    std::vector<BoardCell> m_cells;
    std::unordered_map<DBUID, int> m_cellById;
    int m_currentCell = NoRow;
    std::set<int> m_marks;
    std::set<int> m_changedCells;
};
