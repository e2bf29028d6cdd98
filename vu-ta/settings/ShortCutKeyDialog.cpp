#include "vu-ta/settings/ShortCutKeyDialog.h"

#include "vu-ta/controls/CommandShortcuts.h"
#include "vu-ta/settings/ShortCutKeyIds.h"
#include "vu-ta/win/Input.h"

win::Result CShortCutKeyDialog::CKeyEdit::onMessage(const win::Message& message)
{
    if (message.id != WM_KEYDOWN) return win::Declined;
    const std::wstring pressed = formatShortcutText(win::isKeyDown(VK_MENU), win::isControlDown(), win::isShiftDown(),
                                                    static_cast<unsigned>(message.wParam));
    if (pressed != text()) setText(pressed);
    return win::Handled;
}

CShortCutKeyDialog::CShortCutKeyDialog() : AppDialog({.templateId = IDD_SHORTCUT_KEY}) {}

void CShortCutKeyDialog::onInit()
{
    if (!m_keyField.subclass(item(IDC_SHORTCUT_KEY))) endDialog(IDCANCEL);
}

void CShortCutKeyDialog::onOk()
{
    const std::wstring shown = m_keyField.text();
    m_keyText = namesKey(shown) ? shown : std::wstring();
    endDialog(IDOK);
}
