#include "vu-ta/dialogs/FindDialog.h"

#include "vu-ta/dialogs/FindDialogIds.h"
#include "vu-ta/win/Controls.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t LongestHistory = 50;

struct Option {
    int checkBox;
    bool FindSettings::*setting;
};

constexpr Option Options[] = {
    {IDC_FIND_PROJECT_TASKS, &FindSettings::searchProjectTasks},
    {IDC_FIND_RESOURCES, &FindSettings::searchResources},
    {IDC_FIND_RESOURCE_TASKS, &FindSettings::searchResourceTasks},
    {IDC_FIND_CALENDARS, &FindSettings::searchCalendars},
    {IDC_FIND_WHOLE_WORDS, &FindSettings::wholeWords},
    {IDC_FIND_MATCH_CASE, &FindSettings::matchCase},
};

} // namespace

std::vector<std::wstring> extendSearchHistory(std::span<const std::wstring> history, const std::wstring& text)
{
    std::vector<std::wstring> extended{text};
    for (const std::wstring& earlier : history) {
        if (extended.size() == LongestHistory) break;
        if (std::ranges::find(extended, earlier) == extended.end()) extended.push_back(earlier);
    }
    return extended;
}

CFindDialog::CFindDialog(CIFindSettings settings) : AppDialog({.templateId = IDD_FIND}), m_settings(std::move(settings))
{}

void CFindDialog::onInit()
{
    const auto field = item<win::ComboBox>(IDC_FIND_TEXT);
    for (const std::wstring& text : m_settings->findStrings)
        field.add(text);
    field.select(0);

    for (const Option& option : Options)
        item<win::Button>(option.checkBox).setChecked((*m_settings).*option.setting);
}

void CFindDialog::onDestroy()
{
    m_searchText = item(IDC_FIND_TEXT).text();
    m_settings->findStrings = extendSearchHistory(m_settings->findStrings, m_searchText);
    m_settings->replaceStrings.clear();

    for (const Option& option : Options)
        (*m_settings).*option.setting = item<win::Button>(option.checkBox).isChecked();
}
