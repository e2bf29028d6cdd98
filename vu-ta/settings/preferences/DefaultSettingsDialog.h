// The "Defaults" page: the start type, allocation type and work of new tasks.
#pragma once

#include "vu-ta/settings/preferences/PreferencesPage.h"

class CDefaultSettingsDialog final : public PreferencesPage {
public:
    explicit CDefaultSettingsDialog(AppConfig& config);

    /// A setting stays as it is where its control holds nothing that a task could have.
    void apply() override;

private:
    void onInit() override;
    win::Result onCommand(int id, int code) override;

    bool m_workEdited = false; ///< The field shows the work rounded, which must not find its way back.
};
