#include "vu-ta/settings/preferences/WarningsDialog.h"

#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"

namespace {

constexpr win::Anchor Anchors[] = {{IDC_WARNING_LIST, win::AnchorKind::Grow}};

constexpr std::wstring_view ListKey = L"Warnings.ShowAgainList";
constexpr int EnabledColumn = 1;

constexpr struct {
    const wchar_t* message;
    bool ShowAgainOptions::*flag;
} Warnings[] = {
    {L"Undo warning when changing project start date", &ShowAgainOptions::changeProjectStartDateWarning},
    {L"Undo warning when changing calendars", &ShowAgainOptions::changesInCalendarsWarning},
    {L"Task filter is extended by an exception to show the current task", &ShowAgainOptions::addTemporaryTaskToFilter},
    {L"Downgrade task into assigned task", &ShowAgainOptions::downgradeIntoAssignedTask},
    {L"Unassign task when changing to milestone", &ShowAgainOptions::unassignMilestoneTask},
    {L"Show warning if project is read only", &ShowAgainOptions::openReadOnlyFile},
};

} // namespace

CWarningsDialog::CWarningsDialog(AppConfig& config)
    : PreferencesPage({.templateId = IDD_SHOW_AGAIN,
                       .helpPage = helpPageOf(L"HID_Main_Preferences_ShowAgain_"),
                       .anchors = Anchors},
                      config)
{}

void CWarningsDialog::onInit()
{
    if (!setUpList(m_list, IDC_WARNING_LIST, ListKey, {{L"Message", 400}, {L"Enabled", 60}})) return destroy();
    m_list.setSingleSelection(true);
    const ShowAgainOptions& options = *config().showAgainOptions;
    for (const auto& [message, flag] : Warnings) {
        const ListCell enabled{.text = options.*flag ? L"1" : L"0", .type = ListCellType::CellCheck};
        m_list.addItem({.cells = {{.text = message}, enabled}, .value = flag});
    }
}

void CWarningsDialog::onDestroy()
{
    m_list.storeColumns(ListKey);
}

void CWarningsDialog::apply()
{
    ShowAgainOptions& options = *config().showAgainOptions;
    for (int row = 0; row < m_list.getItemCount(); ++row)
        options.*m_list.getRowValue(row) = m_list.getItemText(row, EnabledColumn) == L"1";
}
