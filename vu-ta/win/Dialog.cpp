#include "vu-ta/win/Dialog.h"

#include "vu-ta/win/Runtime.h"

namespace win {

int Dialog::doModal(HWND owner)
{
    if (m_hwnd) return -1;
    m_modal = true;
    const Creation creation(*this);
    return static_cast<int>(
        ::DialogBoxParamW(moduleInstance(), m_templateId.resourceName(), owner, &dialogProcedure, 0));
}

bool Dialog::create(HWND parent)
{
    if (m_hwnd) return false;
    m_modal = false;
    const Creation creation(*this);
    return ::CreateDialogParamW(moduleInstance(), m_templateId.resourceName(), parent, &dialogProcedure, 0) != nullptr;
}

void Dialog::endDialog(int result)
{
    if (m_modal)
        ::EndDialog(m_hwnd, result);
    else
        destroy();
}

bool Dialog::translateDialogMessage(MSG& message) const
{
    const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    return isKey && containsWindow(message.hwnd) && ::IsDialogMessageW(m_hwnd, &message);
}

Result Dialog::onMessage(const Message& message)
{
    switch (message.id) {
    case WM_INITDIALOG: return initialize();
    case WM_COMMAND: return routeCommand(message.commandId(), message.commandCode());
    case WM_NOTIFY: return onNotify(message.record<NMHDR>());
    case WM_DESTROY:
        m_keyboardFilter.reset();
        onDestroy();
        return Declined;
    default: return Window::onMessage(message);
    }
}

void Dialog::focusItem(Id id) const
{
    const WindowRef control = item(id);
    if (!control) return;
    // The dialog at the top keeps track of the default button, also for the controls of its pages.
    const WindowRef top = ::GetAncestor(m_hwnd, GA_ROOT);
    const WindowRef manager = dynamic_cast<Dialog*>(fromHandle(top)) ? top : WindowRef(m_hwnd);
    manager.send(WM_NEXTDLGCTL, toWParam(control.hwnd()), TRUE);
}

// Only hands the window to its object, which subclasses it and so sees all later messages before the dialog manager.
INT_PTR CALLBACK Dialog::dialogProcedure(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam)
{
    const bool claimed = !fromHandle(hwnd) && Creation::claim(hwnd);
    return claimed && id == WM_INITDIALOG ? ::SendMessageW(hwnd, id, wParam, lParam) : FALSE;
}

Result Dialog::initialize()
{
    if (isPage())
        modifyExStyle(0, WS_EX_CONTROLPARENT);
    else if (!m_modal)
        m_keyboardFilter = addMessageFilter([this](MSG& message) { return translateDialogMessage(message); });

    const LifeWatch alive = watch();
    onInit();
    const bool focusFirstTabStop = alive && !isPage() && !::IsChild(m_hwnd, ::GetFocus());
    return focusFirstTabStop;
}

Result Dialog::routeCommand(int id, int code)
{
    const LifeWatch alive = watch();
    if (const Result result = onCommand(id, code)) return result;
    if (!alive || (id != IDOK && id != IDCANCEL) || code > 1) return Declined;
    id == IDOK ? onOk() : onCancel();
    return Handled;
}

void Dialog::close(int result)
{
    if (isPage())
        parent().sendCommand(result);
    else
        endDialog(result);
}

} // namespace win
