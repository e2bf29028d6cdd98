// The small window that lists a task's dependencies in both directions, to make them strong or delete them.
#pragma once

#include "planstore/model/Model.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/controls/grid/GridControl.h"
#include "vu-ta/document/Guards.h"

#include <string>
#include <vector>

/// Every change takes effect at once; all that are made while this object lives are one undo step.
class CDependencyDialog final : public AppDialog {
public:
    /// `position` is the window's top left corner on the screen.
    CDependencyDialog(CITask task, win::Point position);

    CGridControl& grid() { return m_grid; }

private:
    /// Tab starts editing the cell that it reaches, which for a "Delete" cell would mean deleting.
    class Grid final : public CGridControl {
    public:
        using CGridControl::CGridControl;

    private:
        win::Result onMessage(const win::Message& message) override;
    };

    win::Result onMessage(const win::Message& message) override;
    void onInit() override;
    win::Result onNotify(NMHDR& header) override;
    void onCellChanged(const GridCell& cell);

    void fillGrid();
    void addRows(const CIDependency& dependency, const CITask& otherTask);
    void fitToRows(win::Point position) const;

    ModelChangeGuard m_undoStep;
    CITask m_task;
    win::Point m_openingPosition;
    Grid m_grid;
    /// The incoming ones, then the outgoing ones. The id of a cell is an index into this.
    std::vector<CIDependency> m_dependencies;
};
