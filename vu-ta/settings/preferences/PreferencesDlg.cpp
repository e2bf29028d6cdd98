#include "vu-ta/settings/preferences/PreferencesDlg.h"

#include "schedcore/ProjectCheck.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/settings/ApplySettings.h"
#include "vu-ta/settings/SettingsHost.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"

namespace {

using enum win::AnchorKind;
constexpr win::Anchor Anchors[] = {
    {IDC_PREFERENCES_TABS, Grow}, {IDC_PAGE_AREA, Grow},  {IDC_PREFERENCES_HELP, MoveDown},
    {IDC_APPLY, MoveWithCorner},  {IDOK, MoveWithCorner}, {IDCANCEL, MoveWithCorner},
};

void updateViews(DataModel& model, const Appearance& appearance)
{
    model.setSprintTaskColumns(appearance.sprintTaskColumns);
    model.smartUpdate(eViewUpdate::SettingsChanged);
}

/// The findings of rules that were switched off go at once; those of rules switched on come with the next check.
void recheckProject(DatabaseManager& manager)
{
    const CIRoot root = manager.getRoot();
    if (!root) return;
    manager.runCalculation([&] { ProjectCheck::clearDisabledErrors(root); });
    if (DocumentHost* frame = manager.getMainFrame()) frame->postCommand(Command::CheckProject);
}

} // namespace

// The view settings fill the height of their page with a form, so on a screen of more DPI the dialog opens only wider.
CPreferencesDlg::CPreferencesDlg(CIAppConfig config, SettingsHost& host)
    : TabbedDialog(
          {.templateId = IDD_PREFERENCES, .positionName = L"Preferences", .anchors = Anchors, .opensTaller = false},
          IDC_PREFERENCES_TABS, IDC_PAGE_AREA),
      m_config(std::move(config)),
      m_host(host)
{}

void CPreferencesDlg::onInit()
{
    createPages({{L"View settings", m_view},
                 {L"Defaults", m_defaults},
                 {L"Appearance", m_appearance},
                 {L"Customize toolbar", m_toolbar},
                 {L"Check settings", m_checks},
                 {L"Show again", m_warnings},
                 {L"System settings", m_system}});
}

win::Result CPreferencesDlg::onCommand(int id, int)
{
    if (id != IDC_APPLY) return win::Declined;
    onApply();
    return win::Handled;
}

void CPreferencesDlg::onOk()
{
    onApply();
    endDialog(IDOK);
}

void CPreferencesDlg::onApply()
{
    const std::initializer_list<PreferencesPage*> pages{&m_appearance, &m_checks,   &m_warnings, &m_toolbar,
                                                        &m_view,       &m_defaults, &m_system};
    for (PreferencesPage* page : pages) {
        // One that could not be created has no values, and would wipe its settings out.
        if (page->exists()) page->apply();
    }
    applySettings(m_config);
    m_host.onSettingsApplied();

    DatabaseManager& manager = *getDatabaseManager();
    updateViews(manager.getDataModel(), *m_config->appearance);
    recheckProject(manager);
}
