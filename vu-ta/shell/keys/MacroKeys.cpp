#include "vu-ta/shell/keys/MacroKeys.h"

#include "vu-ta/win/Input.h"

#include <string>

bool MacroKeys::preTranslateMessage(const MSG& message) const
{
    // F10, and any key with Alt but without Ctrl, arrives as a system key.
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;

    const std::wstring command = shortcuts.findCommandByShortcut(
        win::isKeyDown(VK_MENU), win::isControlDown(), win::isShiftDown(), static_cast<unsigned>(message.wParam));
    if (const auto macro = macroOfCommand(command); macro && executeMacro) executeMacro(*macro);
    return !command.empty();
}
