// The options of an HTML export, and the command that asks for them and exports.
#pragma once

#include "config/ProjectSetting.h"
#include "vu-ta/controls/dialog/AppDialog.h"

/// Edits the settings that it is given: the root task as soon as it is chosen, the rest on OK.
class CHtmlExportDlg final : public AppDialog {
public:
    explicit CHtmlExportDlg(CIHtmlExportCfg config);

private:
    void onInit() override;
    win::Result onCommand(int id, int code) override;
    void onOk() override;

    void chooseFile();
    void chooseRootTask();
    void showRootTask() const;

    const CIHtmlExportCfg m_config;
};

/// Does nothing without an open project.
void onExportHtml(bool untitled);
