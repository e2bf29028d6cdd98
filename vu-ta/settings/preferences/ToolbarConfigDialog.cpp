#include "vu-ta/settings/preferences/ToolbarConfigDialog.h"

#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/list/ListColumnStore.h"
#include "vu-ta/settings/preferences/PreferencesIds.h"
#include "vu-ta/settings/preferences/ToolbarCommands.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace {

constexpr int Gap = 10;

using enum win::AnchorKind;
constexpr win::Anchor Anchors[] = {
    {IDC_ADD_COMMAND, CenterHorizontally},
    {IDC_REMOVE_COMMAND, CenterHorizontally},
    {IDC_COMMAND_UP, CenterHorizontally},
    {IDC_COMMAND_DOWN, CenterHorizontally},
    {IDC_CURRENT_COMMANDS, Heighten},
    {IDC_CURRENT_COMMANDS, RightToLeft, IDC_ADD_COMMAND, -Gap},
    {IDC_AVAILABLE_COMMANDS, Grow},
    {IDC_AVAILABLE_COMMANDS, LeftToRight, IDC_ADD_COMMAND, Gap},
    // The template's list ends at its right edge, which dialog units can round to a pixel beyond the page.
    {IDC_AVAILABLE_COMMANDS, RightToRight, win::DialogArea},
};

constexpr std::wstring_view CurrentListKey = L"Toolbar.Currentlist";
constexpr std::wstring_view AvailableListKey = L"Toolbar.AvailableList";
constexpr int IconWidth = 40;
constexpr int TextWidth = 250;
constexpr int Separator = AppConfig::ToolbarSeparator;

int entryOf(const ToolbarCommand& offered)
{
    return static_cast<int>(idOf(offered.command));
}

/// An entry that is none of the offered commands becomes a separator. Returns the new row.
int addCommandRow(CListCtrlData<int>& list, int entry)
{
    const auto* offered = std::ranges::find(ToolbarCommands, entry, entryOf);
    if (offered == std::end(ToolbarCommands))
        return list.addItem({.cells = {{}, {.text = L"Separator"}}, .value = Separator});
    const int image = getUiResources().getCommandImageIndex(offered->command);
    return list.addItem({.cells = {{.image = image}, {.text = std::wstring(offered->description)}}, .value = entry});
}

} // namespace

CToolbarConfigDialog::CToolbarConfigDialog(AppConfig& config)
    : PreferencesPage({.templateId = IDD_TOOLBAR_CONFIG,
                       .helpPage = helpPageOf(L"HID_Main_Preferences_ToolbarSetup_"),
                       .anchors = Anchors},
                      config)
{}

void CToolbarConfigDialog::onInit()
{
    if (!setUpList(m_current, IDC_CURRENT_COMMANDS, CurrentListKey,
                   {{L"", IconWidth}, {L"Current toolbar commands", TextWidth}}) ||
        !setUpList(m_available, IDC_AVAILABLE_COMMANDS, AvailableListKey,
                   {{L"", IconWidth}, {L"Available commands", TextWidth}}))
        return destroy();
    m_current.settings().sortingEnabled = false;
    for (CListImpl* list : {&m_current, &m_available})
        list->setImageList(getUiResources().getCommandImageListForSystemFont());

    const std::vector<int>& entries = config().toolbarCommands;
    for (const int entry : entries)
        addCommandRow(m_current, entry);
    addCommandRow(m_available, Separator);
    for (const int entry : ToolbarCommands | std::views::transform(entryOf)) {
        if (std::ranges::find(entries, entry) == entries.end()) addCommandRow(m_available, entry);
    }
    for (const auto& [list, key] : {std::pair{&m_current, CurrentListKey}, {&m_available, AvailableListKey}})
        if (loadListColumns(key).empty()) list->lendRoomToCutColumns();
}

void CToolbarConfigDialog::onDestroy()
{
    m_current.storeColumns(CurrentListKey);
    m_available.storeColumns(AvailableListKey);
}

void CToolbarConfigDialog::apply()
{
    std::vector<int>& entries = config().toolbarCommands;
    entries.clear();
    for (int row = 0; row < m_current.getItemCount(); ++row)
        entries.push_back(m_current.getRowValue(row));
}

win::Result CToolbarConfigDialog::onCommand(int id, int)
{
    switch (id) {
    case IDC_ADD_COMMAND: onAdd(); break;
    case IDC_REMOVE_COMMAND: onRemove(); break;
    case IDC_COMMAND_UP: onMove(Direction::Up); break;
    case IDC_COMMAND_DOWN: onMove(Direction::Down); break;
    default: return win::Declined;
    }
    updateButtons();
    return win::Handled;
}

win::Result CToolbarConfigDialog::onNotify(NMHDR& header)
{
    if (header.idFrom != IDC_CURRENT_COMMANDS && header.idFrom != IDC_AVAILABLE_COMMANDS) return win::Declined;
    const bool fromCurrent = header.idFrom == IDC_CURRENT_COMMANDS;
    // A double click on the header, which fits a column, moves no command.
    if (header.code == NotifyDoubleClick &&
        (fromCurrent ? m_current : m_available).isSelected(ListNotify::of(header).row))
        fromCurrent ? onRemove() : onAdd();
    updateButtons();
    return win::Handled;
}

void CToolbarConfigDialog::onAdd()
{
    const std::vector<int> rows = m_available.getSelectedItems();
    for (const int row : std::views::reverse(rows)) {
        const int entry = m_available.getRowValue(row);
        const int added = addCommandRow(m_current, entry);
        m_current.selectItem(added);
        m_current.ensureVisible(added);
        if (entry != Separator) m_available.deleteItem(row);
    }
}

void CToolbarConfigDialog::onRemove()
{
    const std::vector<int> rows = m_current.getSelectedItems();
    for (const int row : std::views::reverse(rows)) {
        const int entry = m_current.getRowValue(row);
        m_current.deleteItem(row);
        if (entry != Separator) m_available.ensureVisible(addCommandRow(m_available, entry));
    }
}

void CToolbarConfigDialog::onMove(Direction direction)
{
    // The leading row goes first, so that the rows do not overtake each other.
    std::vector<int> rows = m_current.getSelectedItems();
    if (direction == Direction::Down) std::ranges::reverse(rows);
    for (const int row : rows) {
        if (!m_current.moveItem(row, row + static_cast<int>(direction))) break;
    }
}

void CToolbarConfigDialog::updateButtons() const
{
    const std::vector<int> rows = m_current.getSelectedItems();
    enableButton(IDC_ADD_COMMAND, !m_available.getSelectedItems().empty());
    enableButton(IDC_REMOVE_COMMAND, !rows.empty());
    enableButton(IDC_COMMAND_UP, !rows.empty() && rows.front() > 0);
    enableButton(IDC_COMMAND_DOWN, !rows.empty() && rows.back() < m_current.getItemCount() - 1);
}
