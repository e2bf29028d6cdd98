/*
 * Lists the rules of the project check with a check box and the number of current findings for
 * each. The configuration stores the numbers of the disabled rules, so the page turns that list
 * into check boxes when it opens and builds it anew from them in apply. The findings are counted
 * once, in onInit, by walking the resources and the task tree of the open project; switching a
 * rule on or off does not change the numbers shown.
 */
#include "vu-ta/settings/preferences/CheckProjectDialog.h"

#include "basekit/Text.h"
#include "planstore/model/Model.h"
#include "planstore/model/Navigation.h"
#include "schedcore/ProjectCheck.h"
#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/controls/list/ListColumnStore.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"

#include <algorithm>
#include <map>
#include <span>
#include <utility>

namespace {

constexpr win::Anchor Anchors[] = {{IDC_RULE_LIST, win::AnchorKind::Grow}};

constexpr std::wstring_view ListKey = L"ProjectCheck.List";
constexpr int NumberColumn = 0;
constexpr int EnabledColumn = 3;

/// How many tasks and resources carry a finding, by the number of the rule.
std::map<unsigned, int> countErrors(const CIRoot& root)
{
    if (!root) return {};
    // A stack of items still to visit takes the place of recursion, so a deeply nested project
    // does not use up the call stack. The order of the visits is arbitrary, which does not matter
    // to sums.
    std::vector<CIItem> pending;
    const auto visitLater = [&](const auto& children) {
        for (const auto& child : children)
            pending.emplace_back(child);
    };
    if (const CIResourceRoot resources = root->getResourceRoot()) visitLater(resources->resources());
    visitLater(taskListOf(root->getProjectRoot()));

    std::map<unsigned, int> counts;
    while (!pending.empty()) {
        // Taken out before the pop, since the item is still needed below, where its children are
        // pushed onto the same vector.
        const CIItem item = std::move(pending.back());
        pending.pop_back();
        for (const unsigned rule : item->getCheckErrors())
            ++counts[rule];
        visitLater(taskListOf(item));
    }
    return counts;
}

// The number is shown in hexadecimal, so rule 26 reads "1A", while the value of the row keeps it
// as a number for apply. A count of zero leaves its cell blank. The check box holds its state as
// the text "1" or "0", which onNotify copies and apply compares.
CColorList::Item rowOf(const CheckErrorStruct& rule, bool enabled, int count)
{
    return {.cells = {{.text = formatText(L"%X", rule.number)},
                      {.text = ProjectCheck::getLevelString(rule.level)},
                      {.text = rule.text},
                      {.text = enabled ? L"1" : L"0", .type = ListCellType::CellCheck},
                      {.text = count > 0 ? std::to_wstring(count) : std::wstring(), .flags = ListCellFlag::AlignRight}},
            .value = static_cast<unsigned>(rule.number)};
}

} // namespace

CCheckProjectDialog::CCheckProjectDialog(AppConfig& config)
    : PreferencesPage({.templateId = IDD_CHECK_SETTINGS,
                       .helpPage = helpPageOf(L"HID_Main_Preferences_CheckSettings_"),
                       .anchors = Anchors},
                      config)
{}

void CCheckProjectDialog::onInit()
{
    if (!setUpList(m_list, IDC_RULE_LIST, ListKey,
                   {{L"Number", 80}, {L"Level", 60}, {L"Message", 350}, {L"Enabled", 60}, {L"Current", 60}}))
        return destroy();

    const std::vector<unsigned>& disabled = config().disabledChecks;
    // Not const, because the lookup by counts[number] below adds a zero for a rule without
    // findings. Without an open project the map starts out empty and every count is blank.
    std::map<unsigned, int> counts = countErrors(getDatabaseManager()->getRoot());
    for (const CheckErrorStruct& rule : std::span(ProjectCheck::m_checkErrorArray).first(ProjectCheck::RuleCount)) {
        const auto number = static_cast<unsigned>(rule.number);
        m_list.addItem(rowOf(rule, std::ranges::find(disabled, number) == disabled.end(), counts[number]));
    }
    m_list.sortColumn(NumberColumn);
}

// Only looks at the message and always hands it on to the base. The flag is set at the first
// showing even if stored columns are found, so coming back to this tab never changes widths again.
// Stored columns keep the widths that the user gave them.
win::Result CCheckProjectDialog::onMessage(const win::Message& message)
{
    // Only when it is first shown has the page the size of the dialog, and the list the width that is to share out.
    // Some messages are longer than their column at 96 DPI too, where the list has width to spare beside its columns.
    if (message.id == WM_SHOWWINDOW && message.wParam && !std::exchange(m_roomLent, true) &&
        loadListColumns(ListKey).empty())
        m_list.lendRoomToCutColumns(CListImpl::DesignDpiLending::UnusedWidth);
    return PreferencesPage::onMessage(message);
}

void CCheckProjectDialog::onDestroy()
{
    m_list.storeColumns(ListKey);
}

win::Result CCheckProjectDialog::onNotify(NMHDR& header)
{
    if (header.idFrom != IDC_RULE_LIST || header.code != NotifyValueChanged) return win::Declined;
    // The row that was clicked sets the state for all selected rows, so they end up alike instead
    // of each being flipped.
    const std::wstring state = m_list.getItemText(ListNotify::of(header).row, EnabledColumn);
    for (const int row : m_list.getSelectedItems())
        m_list.setItemText(row, EnabledColumn, state);
    m_list.invalidate();
    return win::Handled;
}

void CCheckProjectDialog::apply()
{
    std::vector<unsigned>& disabled = config().disabledChecks;
    // The list is rebuilt from nothing, so a rule that was switched on again drops out and no
    // number piles up over repeated Applies.
    disabled.clear();
    for (int row = 0; row < m_list.getItemCount(); ++row) {
        if (m_list.getItemText(row, EnabledColumn) == L"0") disabled.push_back(m_list.getRowValue(row));
    }
}
