// The "Stored layouts" dialog: adds, overwrites, renames, orders and deletes the named arrangements of the main window.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/controls/dialog/AppDialog.h"
#include "vu-ta/controls/list/ListCtrlData.h"

class SettingsHost;

using CLayoutList = CListCtrlData<CIAppViewSettings>;

/// Every change goes into the configuration at once, and Close takes nothing back.
class CStoredLayoutDialog final : public AppDialog {
public:
    CStoredLayoutDialog(CIAppConfig config, SettingsHost& host);

private:
    void onInit() override;
    void onDestroy() override;
    win::Result onCommand(int id, int code) override;
    win::Result onNotify(NMHDR& header) override;
    /// The Save button.
    void onOk() override;

    void fillList();
    int addRow(const CIAppViewSettings& layout);
    void updateButtons() const;

    void addLayout();
    void renameLayout(int row);
    void deleteLayouts();
    void moveLayout(int from, int to);

    CIAppConfig m_config;
    SettingsHost& m_host;
    CLayoutList m_list; ///< Its rows are in the order of the stored layouts.
};
