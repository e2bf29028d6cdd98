// Where the shell opens the settings dialogs, and where those reach the shell.
#pragma once

#include "vu-ta/settings/SettingsHost.h"

struct Shell;

class SettingsFrame final : SettingsHost {
public:
    explicit SettingsFrame(Shell& shell) : m_shell(shell) {}

    void onPreferences();
    void onManageViewLayouts();

private:
    void onSettingsApplied() override;
    void storeViewLayout() override;
    void renameCurrentViewLayout(std::wstring_view oldName, std::wstring_view newName) override;

    Shell& m_shell;
};
