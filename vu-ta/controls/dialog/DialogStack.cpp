#include "vu-ta/controls/dialog/DialogStack.h"

#include "vu-ta/controls/ControlHost.h"

#include <utility>
#include <vector>

namespace {

/// Innermost last.
std::vector<HWND> openDialogs;

} // namespace

HWND getInnermostDialog()
{
    return openDialogs.empty() ? nullptr : openDialogs.back();
}

HWND getModalOwner()
{
    if (const HWND active = ::GetActiveWindow()) return active;
    // A dialog without an owner would leave the main window enabled behind it, and could open behind it.
    if (const HWND dialog = getInnermostDialog()) return dialog;
    return getMainWindow();
}

void DialogStackEntry::push(HWND dialog)
{
    pop();
    openDialogs.push_back(dialog);
    m_dialog = dialog;
}

void DialogStackEntry::pop()
{
    if (m_dialog) std::erase(openDialogs, std::exchange(m_dialog, nullptr));
}
