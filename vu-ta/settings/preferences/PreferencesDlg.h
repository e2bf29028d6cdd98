// The "Preferences" dialog: seven pages over the user's configuration.
#pragma once

#include "config/AppConfig.h"
#include "vu-ta/controls/dialog/TabbedDialog.h"
#include "vu-ta/settings/preferences/AppearanceDialog.h"
#include "vu-ta/settings/preferences/CheckProjectDialog.h"
#include "vu-ta/settings/preferences/ConnectionSettingsDialog.h"
#include "vu-ta/settings/preferences/DefaultSettingsDialog.h"
#include "vu-ta/settings/preferences/ToolbarConfigDialog.h"
#include "vu-ta/settings/preferences/ViewSettingsDialog.h"
#include "vu-ta/settings/preferences/WarningsDialog.h"

class SettingsHost;

/// Apply and OK change the running program, and Cancel does not undo an Apply. The caller saves the file after IDOK.
class CPreferencesDlg final : public TabbedDialog {
public:
    CPreferencesDlg(CIAppConfig config, SettingsHost& host);

private:
    void onInit() override;
    win::Result onCommand(int id, int code) override;
    void onOk() override;

    void onApply();

    CIAppConfig m_config;
    SettingsHost& m_host;
    CViewSettingsDialog m_view{*m_config};
    CDefaultSettingsDialog m_defaults{*m_config};
    CAppearanceDialog m_appearance{*m_config};
    CToolbarConfigDialog m_toolbar{*m_config};
    CCheckProjectDialog m_checks{*m_config};
    CWarningsDialog m_warnings{*m_config};
    CConnectionSettingsDialog m_system{*m_config};
};
