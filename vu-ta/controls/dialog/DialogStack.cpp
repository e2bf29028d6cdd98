#include "vu-ta/controls/dialog/DialogStack.h"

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
