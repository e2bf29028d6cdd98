/*
 * Fills a tree with the tasks that have children and reports which one the user picked. insertItem
 * records the task of each tree item in m_itemTasks, and onOk translates the selection back
 * through that map. A cancel leaves the preselected task as the choice.
 */
#include "vu-ta/charts/export/SelectExportRootDialog.h"

#include "vu-ta/charts/export/ExportIds.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/document/DatabaseManager.h"

#include <utility>

namespace {

constexpr win::Anchor Anchors[] = {
    {IDC_EXPORT_ROOT_TREE, win::AnchorKind::Grow},
    {IDOK, win::AnchorKind::MoveWithCorner},
    {IDCANCEL, win::AnchorKind::MoveWithCorner},
};

} // namespace

CSelectExportRootDialog::CSelectExportRootDialog(CITask preselected)
    : AppDialog({.templateId = IDD_SELECT_EXPORT_ROOT,
                 .positionName = L"SelectExportRoot",
                 .helpPage = helpPageOf(L"HID_Main_ProjectFunctions_ProjectHtmlExport_RootTask_"),
                 .anchors = Anchors,
                 .sizeGrip = true}),
      m_chosenTask(std::move(preselected))
{}

void CSelectExportRootDialog::onInit()
{
    // Recorded with an empty handle, so choosing this item means the whole project.
    const HTREEITEM top = insertItem(TVI_ROOT, L"<Root>", {});
    if (const CIRoot root = getDatabaseManager()->getRoot())
        insertSummaryTasks(top, taskListOf(root->getProjectRoot()));

    // The top item has no task and is skipped. A preselected task without children has no item, so
    // nothing gets selected for it.
    for (const auto& [treeItem, task] : m_itemTasks)
        if (task && task == m_chosenTask)
            item(IDC_EXPORT_ROOT_TREE).send(TVM_SELECTITEM, TVGN_CARET, win::toLParam(treeItem));

    // A tree without a selection selects its first item on getting the focus, which would drop the chosen task.
    if (m_chosenTask && !item(IDC_EXPORT_ROOT_TREE).send(TVM_GETNEXTITEM, TVGN_CARET)) focusItem(IDOK);
}

void CSelectExportRootDialog::onOk()
{
    const auto selected = reinterpret_cast<HTREEITEM>(item(IDC_EXPORT_ROOT_TREE).send(TVM_GETNEXTITEM, TVGN_CARET));
    // The lookup would throw for an unknown item, so items must be added through insertItem only.
    // Without a selection the earlier choice stands.
    if (selected) m_chosenTask = m_itemTasks.at(selected);
    AppDialog::onOk();
}

// Takes the text by value because the tree structure wants a writable buffer; the control copies
// it while it handles the message.
HTREEITEM CSelectExportRootDialog::insertItem(HTREEITEM parent, std::wstring text, const CITask& task)
{
    TVINSERTSTRUCTW insertion{parent, TVI_LAST};
    insertion.item = {.mask = TVIF_TEXT, .pszText = text.data()};
    const auto inserted =
        reinterpret_cast<HTREEITEM>(item(IDC_EXPORT_ROOT_TREE).send(TVM_INSERTITEMW, 0, win::toLParam(&insertion)));
    m_itemTasks.emplace(inserted, task);
    return inserted;
}

void CSelectExportRootDialog::insertSummaryTasks(HTREEITEM parent, const ChildList<CIITask>& tasks)
{
    // The item is inserted first, since its children need it as their parent. Tasks without
    // children are left out.
    for (const CITask& task : tasks)
        if (!task->tasks().empty()) insertSummaryTasks(insertItem(parent, task->getName(), task), task->tasks());
}
