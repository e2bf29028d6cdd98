// The list of the resource view: every resource with its tasks, and the tasks that have none.
#pragma once

#include "vu-ta/lists/DataList.h"

class ResourceList final : public CDataList {
public:
    ResourceList(const UiResources& ui, DatabaseManager& manager, DataModel& model);

    CellEditorKind getCellEditorKind(const RowNode& node, const CachedTask& task, TaskColumn column) const override;
    int getIndentLevel(const RowNode& node) const override;

private:
    void insertItem(const CITask& parent) override;
    void deleteCurrentItem() override;
    void showItemMenu(win::Point screen) override;
};
