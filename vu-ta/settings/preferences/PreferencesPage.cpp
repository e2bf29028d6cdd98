/*
 * Sets up the lists of the pages and switches their buttons, using the dialog around the page for
 * focus changes.
 */
#include "vu-ta/settings/preferences/PreferencesPage.h"

#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/win/Dpi.h"

PreferencesPage::PreferencesPage(const DialogDescription& description, AppConfig& config)
    : AppDialog(description), m_config(config)
{}

bool PreferencesPage::setUpList(CListImpl& list, win::Id id, std::wstring_view key,
                                std::initializer_list<ListColumn> columns) const
{
    if (!list.subclassWindow(item(id))) return false;
    list.settings().rowDragEnabled = false;
    list.setColumnGrowth(win::dialogGrowth(*this));
    for (ListColumn column : columns) {
        column.width = list.scaleColumnWidth(column.width);
        list.addColumn(std::move(column));
    }
    // Comes after the columns exist, so that stored widths replace the scaled ones.
    list.restoreColumns(key);
    return true;
}

void PreferencesPage::enableButton(win::Id id, bool enabled) const
{
    // Sent while the button is still enabled and focused, because the next control is found from
    // the focus.
    if (!enabled && item(id).hasFocus()) parent().send(WM_NEXTDLGCTL);
    item(id).setEnabled(enabled);
}
