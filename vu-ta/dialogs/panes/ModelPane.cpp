#include "vu-ta/dialogs/panes/ModelPane.h"

#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/viewmodel/DataModel.h"

ModelPane::ModelPane(win::Id templateId, win::Id controlId)
    : Dialog(templateId), m_model(getDatabaseManager()->getDataModel()), m_controlId(controlId)
{}

ModelPane::~ModelPane()
{
    m_model.unregisterView(this);
}

bool ModelPane::createPane(HWND parent)
{
    if (!create(parent) || !attachControl(item(m_controlId))) return false;
    m_model.registerView(this);
    refresh();
    return true;
}

win::Result ModelPane::onMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_SIZE: item(m_controlId).setBounds(clientRect()); return win::Handled;
    case WM_SETFOCUS: item(m_controlId).setFocus(); return win::Handled;
    case WM_ERASEBKGND: return TRUE;
    default: return Dialog::onMessage(message);
    }
}

void ModelPane::onListChanged(eViewUpdate, const IdSet&)
{
    if (hwnd()) refresh();
}
