#include "vu-ta/controls/dialog/QueryDialog.h"

#include "vu-ta/controls/dialog/QueryDialogIds.h"
#include "vu-ta/win/Controls.h"

#include <utility>

CQueryDialog::CQueryDialog(Query query) : AppDialog({.templateId = IDD_QUERY}), m_query(std::move(query)) {}

void CQueryDialog::onInit()
{
    setText(m_query.caption);
    item(IDC_QUERY_MESSAGE).setText(m_query.message);
    item(IDOK).setText(m_query.okText);
    item(IDCANCEL).setText(m_query.cancelText);
    item(IDC_QUERY_ICON).send(STM_SETICON, win::toWParam(m_query.icon));
    item(IDC_QUERY_ICON).setVisible(m_query.icon != nullptr);

    const auto box = item<win::Button>(IDC_QUERY_CHECK);
    box.setText(m_query.checkText);
    box.setVisible(!m_query.checkText.empty());
    box.setChecked(m_query.checked && !m_uncheckedQueries.contains(m_query.id));

    // The message comes first in the tab order, where it would show as selected.
    focusItem(IDOK);
}

void CQueryDialog::onDestroy()
{
    m_query.checked = item<win::Button>(IDC_QUERY_CHECK).isChecked();
    if (m_query.id != 0 && !m_query.checked) m_uncheckedQueries.insert(m_query.id);
}
