// An open project around a settings dialog, and a main window that counts what the dialog asks of it.
#pragma once

#include "tests/vu-ta/dialogs/DialogFixture.h"
#include "vu-ta/settings/ApplySettings.h"
#include "vu-ta/settings/SettingsHost.h"

#include <string>

class SettingsFixture : public DialogFixture, public SettingsHost {
protected:
    ~SettingsFixture() override { applySettings(makeCounted<AppConfig>()); }

    static CListImpl& listIn(win::WindowRef dialog, int id)
    {
        return dynamic_cast<CListImpl&>(*win::Window::fromHandle(dialog.item(id)));
    }

    /// The texts of a column, as in "Open|Save".
    static std::wstring textsOf(const CListImpl& list, int column)
    {
        std::wstring texts;
        for (int row = 0; row < list.getItemCount(); ++row)
            texts += (row > 0 ? L"|" : L"") + list.getItemText(row, column);
        return texts;
    }

    int applied = 0;
    int arrangementsStored = 0;

private:
    void onSettingsApplied() override { ++applied; }
    void storeViewLayout() override { ++arrangementsStored; }
    void renameCurrentViewLayout(std::wstring_view oldName, std::wstring_view newName) override
    {
        if (config->viewSettings->name == oldName) config->viewSettings->name = newName;
    }
};
