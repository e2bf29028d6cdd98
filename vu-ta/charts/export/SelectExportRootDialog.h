// Offers the summary tasks of the open project as a tree, to choose the one whose subtree an export covers.
#pragma once

#include "planstore/model/Model.h"
#include "vu-ta/controls/dialog/AppDialog.h"

#include <commctrl.h>

#include <map>

class CSelectExportRootDialog final : public AppDialog {
public:
    /// An empty handle stands for the whole project.
    explicit CSelectExportRootDialog(CITask preselected);

    const CITask& getChosenTask() const { return m_chosenTask; }

private:
    void onInit() override;
    void onOk() override;

    HTREEITEM insertItem(HTREEITEM parent, std::wstring text, const CITask& task);
    void insertSummaryTasks(HTREEITEM parent, const ChildList<CIITask>& tasks);

    CITask m_chosenTask;
    std::map<HTREEITEM, CITask> m_itemTasks;
};
