// The "System settings" page: the editor for macros and the additional macro folder.
#pragma once

#include "vu-ta/settings/preferences/PreferencesPage.h"

class CConnectionSettingsDialog final : public PreferencesPage {
public:
    explicit CConnectionSettingsDialog(AppConfig& config);

    /// The paths are taken as they stand, whether they exist or not.
    void apply() override;

private:
    void onInit() override;
    win::Result onCommand(int id, int code) override;

    void chooseEditor() const;
    void chooseMacroFolder() const;
};
