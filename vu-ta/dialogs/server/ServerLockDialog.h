// Lists the locks of a shared project, and lets the user pick those that a command is to work on.
#pragma once

#include "planstore/model/Model.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/controls/list/ListCtrlData.h"
#include "vu-ta/dialogs/server/ServerDialogIds.h"
#include "vu-ta/document/server/ServerFileInfo.h"

#include <string>
#include <vector>

struct LockQuery {
    /// Empty texts keep those of the server status.
    std::wstring title = {};
    std::wstring okText = {};
    /// Lists no other client's locks and offers no removal. Without a selection, all that are listed start checked.
    bool ownLocksOnly = false;
    std::vector<DBUID> selection = {};
    /// Ends with IDOK as soon as it has opened, since a macro cannot answer.
    bool confirmsItself = false;
};

using CLockList = CListCtrlData<DBUID>;

/// `doModal` gives IDOK, IDCANCEL, IDC_REMOVE_LOCKS or IDC_UPDATE_LOCKS. The project is read only while the dialog
/// opens.
class CServerLockDialog final : public AppDialog {
public:
    CServerLockDialog(CIRoot root, LockQuery query);

    /// The checked items in the order of their rows, whichever button ended the dialog.
    const std::vector<DBUID>& selection() const { return m_query.selection; }

private:
    win::Result onMessage(const win::Message& message) override;
    void onInit() override;
    void onDestroy() override;
    win::Result onCommand(int id, int code) override;
    win::Result onNotify(NMHDR& header) override;

    void fillLockList();
    void addLockRow(const CIItem& item, bool isOwn);
    std::vector<DBUID> collectCheckedIds() const;
    void showServerState();

    CIRoot m_root;
    LockQuery m_query;
    ServerFileStamp m_knownStamp;
    ServerFileInfo m_serverFileInfo;
    CLockList m_list;
};
