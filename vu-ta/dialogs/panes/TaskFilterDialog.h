// The "Task filter" pane: which tasks the lists and charts show. Every change takes effect at once.
#pragma once

#include "planstore/model/CIITask.h"
#include "vu-ta/dialogs/panes/GridPane.h"

#include <vector>

class CTaskFilterDialog final : public GridPane {
public:
    enum Cell {
        ShowOnly = 0,
        FinishedTasks = 1,
        ResourceFilter = 2,
        BaseLoads = 3,
        AllMilestones = 4,
        ShowParents = 5,
        Resources = 6,
        DependenciesOnly = 7,
        ResourceTasksOnly = 8,
        IssuesOnly = 9,
    };

    CTaskFilterDialog();

private:
    void refresh() override;
    void onCellChanged(const GridCell& cell) override;

    void fillRootTaskChoices();
    GridCell makeRootTaskCell() const;
    void chooseRootTask(int choice);
    void chooseResources(win::Point position);
    void revealCurrentTask();

    /// An empty handle for the whole plan, then a task and those above it.
    std::vector<CITask> m_rootTaskChoices;
};
