#include "vu-ta/shell/SettingsFrame.h"

#include "vu-ta/settings/StoredLayoutDialog.h"
#include "vu-ta/settings/preferences/PreferencesDlg.h"
#include "vu-ta/shell/MainFrame.h"
#include "vu-ta/shell/Shell.h"
#include "vu-ta/win/FocusKeeper.h"

void SettingsFrame::onPreferences()
{
    finishInplaceEdit();
    const win::FocusKeeper focus;
    if (CPreferencesDlg{m_shell.config, *this}.doModal() == IDOK) m_shell.settings.save();
}

void SettingsFrame::onManageViewLayouts()
{
    finishInplaceEdit();
    const win::FocusKeeper focus;
    CStoredLayoutDialog{m_shell.config, *this}.doModal();
}

void SettingsFrame::onSettingsApplied()
{
    m_shell.toolbar.buildToolbar();
    m_shell.toolbar.updateStates(m_shell.facts());
    m_shell.frame.send(WM_SETTINGCHANGE);
    m_shell.panes.updateFont();
    m_shell.frame.updateLayout();
    m_shell.automation.initMacroFolders();
}

void SettingsFrame::storeViewLayout()
{
    m_shell.layouts.storeViewLayout();
}

void SettingsFrame::renameCurrentViewLayout(std::wstring_view oldName, std::wstring_view newName)
{
    ViewLayouts::renameCurrentViewLayout(oldName, newName);
}
