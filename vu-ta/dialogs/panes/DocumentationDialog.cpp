/*
 * Ties a text editor to the current object of the view model, setting the read-only state and the
 * binding anew at each refresh.
 */
#include "vu-ta/dialogs/panes/DocumentationDialog.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/dialogs/panes/PaneDialogIds.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/win/Controls.h"

CDocumentationDialog::CDocumentationDialog() : ModelPane(IDD_DOCUMENTATION, IDC_DOCUMENTATION_TEXT, L"Documentation") {}

void CDocumentationDialog::updateFont()
{
    m_editor.setFont(getUiResources().getFont());
}

bool CDocumentationDialog::attachControl(HWND control)
{
    if (!m_editor.attach(control)) return false;
    updateFont();
    return true;
}

void CDocumentationDialog::refresh()
{
    const CINamedItem item{model().getCurrentObject()};
    // With no current named item the editor is read-only, and an empty item is bound.
    win::Edit(m_editor.hwnd()).setReadOnly(!item || !item->isWritable());
    m_editor.bindObject(item);
}
