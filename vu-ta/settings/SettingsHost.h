// What the settings dialogs need from the main window.
#pragma once

#include <string_view>

class SettingsHost {
public:
    /// The configuration has changed and `applySettings` has run: toolbar, panes and macro folders have to follow.
    virtual void onSettingsApplied() = 0;

    /// Captures the window's arrangement into the working layout of the configuration.
    virtual void storeViewLayout() = 0;
    /// Renames the working layout if it bears the old name.
    virtual void renameCurrentViewLayout(std::wstring_view oldName, std::wstring_view newName) = 0;

protected:
    ~SettingsHost() = default;
};
