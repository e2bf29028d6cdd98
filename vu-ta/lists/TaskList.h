// The list of the project view: the tree of the plan's tasks.
#pragma once

#include "vu-ta/lists/DataList.h"

class TaskList final : public CDataList {
public:
    TaskList(const UiResources& ui, DatabaseManager& manager, DataModel& model);

    CellEditorKind getCellEditorKind(const RowNode& node, const CachedTask& task, TaskColumn column) const override;
    int getIndentLevel(const RowNode& node) const override;

private:
    void insertItem(const CITask& parent) override;
    void deleteCurrentItem() override;
    void showItemMenu(win::Point screen) override;
};
