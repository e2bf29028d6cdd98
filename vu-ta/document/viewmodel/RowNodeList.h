// The rows of one side of the view model, the tree behind them, and the marks that the windows show on them.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/IdTable.h"
#include "planstore/model/Handles.h"
#include "vu-ta/document/viewmodel/ListOwner.h"
#include "vu-ta/document/viewmodel/RowNode.h"

#include <map>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

class UiResources;

enum class RowSide { Tasks = 1, Resources = 2 };

/// By row: true when its marking changed and all of it needs painting, false when only its object did.
using ChangedRows = std::map<int, bool>;

class RowNodeList {
public:
    RowNodeList(ListOwner& owner, const UiResources& ui) : m_owner(owner), m_ui(ui) {}
    RowNodeList(const RowNodeList&) = delete;
    RowNodeList& operator=(const RowNodeList&) = delete;

    // Reading. An index out of range gives null or an empty handle, and an object without a row gives NoRow.

    int size() const { return static_cast<int>(m_rows.size()); }
    std::span<RowNode* const> getRows() const { return m_rows; }
    RowNode* getNodeAt(int row) const { return row >= 0 && row < size() ? m_rows[row] : nullptr; }
    CIItem getObjectAt(int row) const { return getObjectPointerAt(row); }
    CIIItem* getObjectPointerAt(int row) const;
    int indexOfObject(const CIObject& object) const;
    /// The null id names the row of the unassigned tasks.
    int indexOfId(const DBUID& id) const;

    std::span<const std::unique_ptr<RowNode>> getTopNodes() const { return m_topNodes; }
    /// Also finds a node that is not a row.
    RowNode* findNode(const DBUID& id) const;
    /// Task side: the milestones among the rows, or all of the plan if the filter says so.
    std::span<const RowNode* const> getMilestones() const { return m_milestones; }

    // Marks

    int getCurrentRow() const { return m_currentRow; }
    CIItem getCurrentObject() const { return getObjectAt(m_currentRow); }
    int getDropTargetRow() const { return m_dropTargetRow; }
    /// Resource side: the row of the resource that the current task belongs to or is assigned to.
    const std::set<int>& getResourceHighlight() const { return m_resourceHighlight; }
    /// Task side: the rows below the current task that end when it does.
    const std::set<int>& getEndChainHighlight() const { return m_endChainHighlight; }
    /// What the running smart update has to repaint; empty at other times.
    const ChangedRows& getChangedRows() const { return m_changedRows; }

    /// Selects a row as the user does, with a smart update; if `quiet`, only moves the mark. Returns whether it moved.
    bool setCurrentRow(int row, bool quiet = false);
    /// The null id selects no row.
    bool setCurrentObject(const DBUID& id, bool quiet = false);

    /// The vertical scroll position that shows the drop target, else the current row, else the highlighted resource.
    int getScrollPosToShow(int pageHeight, int scrollPos) const;

    // What is derived from the rows is good for as long as these numbers stay the same.

    /// Rises with every change of the rows, their objects or the settings, but not of the marks.
    unsigned getRevision() const { return m_revision; }
    /// Rises with every change of the rows or the dependencies.
    unsigned getLinkRevision() const { return m_linkRevision; }

    // For the view model

    void clear();
    /// Appends a node to the children of `parent`, or without one to the top level.
    RowNode& addNode(RowNode* parent, const CIItem& item);
    /// Forgets the marks of the former rows, except for the drop target.
    void setRows(std::vector<RowNode*> rows, std::vector<const RowNode*> milestones = {});
    /// The same rows in another order; those that moved are marked.
    void reorderRows(std::vector<RowNode*> rows);

    /// A row stays marked whole once it is.
    void markRow(int row, bool wholeRow);
    void markCurrentRow(int row) { moveMark(m_currentRow, row); }
    bool setDropTargetRow(int row) { return moveMark(m_dropTargetRow, row); }
    void setResourceHighlight(std::set<int> rows) { moveMarks(m_resourceHighlight, std::move(rows)); }
    void setEndChainHighlight(std::set<int> rows) { moveMarks(m_endChainHighlight, std::move(rows)); }

    bool hasMarks() const { return !m_marks.empty(); }
    /// Makes the marks so far the changed rows. Marks made from now on wait for the next update.
    void publishMarks();
    void clearChangedRows() { m_changedRows.clear(); }
    void outdateBars() { ++m_revision; }
    void outdateLinks() { ++m_linkRevision; }

private:
    bool moveMark(int& mark, int row);
    void moveMarks(std::set<int>& marks, std::set<int> rows);
    void indexRows(std::vector<RowNode*> rows);

    ListOwner& m_owner;
    const UiResources& m_ui;

    std::vector<std::unique_ptr<RowNode>> m_topNodes;
    IdTable<RowNode*> m_nodeById;
    std::vector<RowNode*> m_rows;
    std::vector<const RowNode*> m_milestones;

    int m_currentRow = NoRow;
    int m_dropTargetRow = NoRow;
    std::set<int> m_resourceHighlight;
    std::set<int> m_endChainHighlight;
    std::vector<std::pair<int, bool>> m_marks; // in the order of marking, a row as often as it was marked
    ChangedRows m_changedRows;

    unsigned m_revision = 1;
    unsigned m_linkRevision = 1;
};
