#include "vu-ta/settings/StoredLayoutDialog.h"

#include "vu-ta/controls/HelpTopics.h"
#include "vu-ta/settings/SettingsHost.h"
#include "vu-ta/settings/StoredLayoutIds.h"
#include "vu-ta/win/Controls.h"
#include "vu-ta/win/Dpi.h"

#include <ranges>

namespace {

using enum win::AnchorKind;
constexpr win::Anchor Anchors[] = {
    {IDC_LAYOUT_LIST, Grow},          {IDC_AUTO_SAVE_LAYOUT, MoveDown},    {IDC_LAYOUT_HELP, MoveDown},
    {IDC_ADD_LAYOUT, MoveWithCorner}, {IDC_DELETE_LAYOUT, MoveWithCorner}, {IDOK, MoveWithCorner},
    {IDCANCEL, MoveWithCorner},
};

constexpr std::wstring_view ListKey = L"StoredLayouts.LayoutList";
constexpr int NameColumn = 0;
constexpr int NameWidth = 450;

} // namespace

CStoredLayoutDialog::CStoredLayoutDialog(CIAppConfig config, SettingsHost& host)
    : AppDialog({.templateId = IDD_STORED_LAYOUTS,
                 .positionName = L"StoredLayouts",
                 .helpPage = helpPageOf(L"HID_Main_MainViewWindows_StoredWindowLayouts_"),
                 .anchors = Anchors,
                 .sizeGrip = true}),
      m_config(std::move(config)),
      m_host(host)
{}

void CStoredLayoutDialog::onInit()
{
    item<win::Button>(IDC_AUTO_SAVE_LAYOUT).setChecked(m_config->autoSaveLayout);
    if (!m_list.subclassWindow(item(IDC_LAYOUT_LIST))) return;
    m_list.settings().sortingEnabled = false;
    m_list.setColumnGrowth(win::dialogGrowth(*this));
    m_list.addColumn({.title = L"Layout name"});
    m_list.restoreColumns(ListKey, {std::min<int>(m_list.scaleColumnWidth(NameWidth), m_list.clientRect().width())});
    fillList();
}

void CStoredLayoutDialog::onDestroy()
{
    m_list.storeColumns(ListKey);
    m_config->autoSaveLayout = item<win::Button>(IDC_AUTO_SAVE_LAYOUT).isChecked();
}

win::Result CStoredLayoutDialog::onCommand(int id, int)
{
    switch (id) {
    case IDC_ADD_LAYOUT: addLayout(); break;
    case IDC_DELETE_LAYOUT: deleteLayouts(); break;
    default: return win::Declined;
    }
    return win::Handled;
}

win::Result CStoredLayoutDialog::onNotify(NMHDR& header)
{
    if (header.idFrom != IDC_LAYOUT_LIST) return win::Declined;
    const ListNotify& notify = ListNotify::of(header);
    switch (header.code) {
    case NotifySelectionChanged: updateButtons(); break;
    case NotifyValueChanged: renameLayout(notify.row); break;
    case NotifyInsertRequest: addLayout(); break;
    case NotifyDeleteRequest: deleteLayouts(); break;
    case NotifyRowMoved: moveLayout(notify.row, notify.column); break;
    default: return win::Declined;
    }
    return win::Handled;
}

void CStoredLayoutDialog::onOk()
{
    if (const std::vector<int> rows = m_list.getSelectedItems(); rows.size() == 1) {
        const CIAppViewSettings layout = m_list.getRowValue(rows.front());
        m_config->viewSettings->name = layout->name;
        m_host.storeViewLayout();
        layout->copyFrom(m_config->viewSettings);
    }
    endDialog(IDOK);
}

void CStoredLayoutDialog::fillList()
{
    m_list.deleteAllItems();
    int working = NoIndex;
    for (const CIAppViewSettings& layout : m_config->storedViewSettings) {
        const int row = addRow(layout);
        if (layout->name == m_config->viewSettings->name) working = row;
    }
    if (m_list.selectItem(working)) m_list.ensureVisible(working);
}

int CStoredLayoutDialog::addRow(const CIAppViewSettings& layout)
{
    return m_list.addItem({.cells = {{.text = layout->name, .type = ListCellType::CellText}}, .value = layout});
}

void CStoredLayoutDialog::updateButtons() const
{
    const size_t selected = m_list.getSelectedItems().size();
    item(IDOK).setEnabled(selected == 1);
    item(IDC_DELETE_LAYOUT).setEnabled(selected > 0);
}

void CStoredLayoutDialog::addLayout()
{
    m_host.storeViewLayout();
    m_config->viewSettings->name = L"<unnamed>";
    const CIAppViewSettings layout = m_config->storedViewSettings.create();
    layout->copyFrom(m_config->viewSettings);

    const int row = addRow(layout);
    focusItem(IDC_LAYOUT_LIST);
    m_list.selectItem(row, NameColumn);
    // Posted, since after the Insert key the list goes on to scroll, which would close the editor.
    m_list.post(ListEditItemMessage, row, NameColumn);
}

void CStoredLayoutDialog::renameLayout(int row)
{
    const CIAppViewSettings layout = m_list.getRowValue(row);
    if (!layout) return;
    const std::wstring name = m_list.getItemText(row, NameColumn);
    m_host.renameCurrentViewLayout(layout->name, name);
    layout->name = name;
}

void CStoredLayoutDialog::deleteLayouts()
{
    const std::vector<int> rows = m_list.getSelectedItems();
    for (const int row : std::views::reverse(rows)) {
        m_config->storedViewSettings.remove(m_list.getRowValue(row));
        m_list.deleteItem(row);
    }
    focusItem(IDC_LAYOUT_LIST);
    updateButtons();
}

void CStoredLayoutDialog::moveLayout(int from, int to)
{
    m_config->storedViewSettings.move(from, to);
    m_list.moveItem(from, to);
    m_list.selectItem(to);
}
