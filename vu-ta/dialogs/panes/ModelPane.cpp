/*
 * Carries a docked dialog from creation to destruction: once its control is attached it registers
 * with the view model, and list changes then refresh it until the destructor unregisters it.
 */
#include "vu-ta/dialogs/panes/ModelPane.h"

#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/viewmodel/DataModel.h"

// The window text is kept as a view, so its characters must live until createPane has read them.
ModelPane::ModelPane(win::Id templateId, win::Id controlId, std::wstring_view windowText)
    : Dialog(templateId),
      m_model(getDatabaseManager()->getDataModel()),
      m_controlId(controlId),
      m_windowText(windowText)
{}

ModelPane::~ModelPane()
{
    m_model.unregisterView(this);
}

bool ModelPane::createPane(HWND parent)
{
    if (!create(parent) || !attachControl(item(m_controlId))) return false;
    if (!m_windowText.empty()) setText(m_windowText);
    m_model.registerView(this);
    refresh();
    return true;
}

win::Result ModelPane::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_SIZE: item(m_controlId).setBounds(clientRect()); return win::Handled;
    case WM_SETFOCUS: item(m_controlId).setFocus(); return win::Handled;
    // The control fills the client area, so no background needs erasing.
    case WM_ERASEBKGND: return TRUE;
    default: return Dialog::onMessage(message);
    }
}

void ModelPane::onListChanged(eViewUpdate, const IdSet&)
{
    if (hwnd()) refresh();
}
