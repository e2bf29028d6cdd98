// The commands that change which rows are shown: expanding, collapsing and filtering by the current item.
#pragma once

#include "planstore/model/Handles.h"

class DatabaseManager;
class PaneManager;

class ViewCommands {
public:
    ViewCommands(DatabaseManager& manager, PaneManager& panes) : m_manager(manager), m_panes(panes) {}

    void onExpandItem();
    void onCollapseItem();
    void onExpandLevel();
    void onCollapseLevel();

    /// Without a current task it shows the whole plan again.
    void onFilterToCurrentTask();
    /// The filter's other settings stay.
    void onDisableTaskFilter();
    /// Shows only the tasks of those resources that work on the current task or below it.
    void onResourceFilterFromUsed();

    void onShowInProjectView();

private:
    void setRootTask(const CITask& task);

    DatabaseManager& m_manager;
    PaneManager& m_panes;
};
