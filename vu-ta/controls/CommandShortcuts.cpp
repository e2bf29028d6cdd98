#include "vu-ta/controls/CommandShortcuts.h"

#include "basekit/Text.h"

#include <windows.h>

namespace {

constexpr std::wstring_view MacroPrefix = L"Macros.";

std::wstring nameOfKey(unsigned key)
{
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return formatText(L"NUM_%d", key - VK_NUMPAD0);
    if (key >= '0' && key <= '9') return formatText(L"NUM_%d", key - '0');
    if (key >= 'A' && key <= 'Z') return {static_cast<wchar_t>(key)};
    if (key >= VK_F1 && key <= VK_F24) return formatText(L"F%d", key - VK_F1 + 1);
    return {};
}

} // namespace

std::wstring formatShortcutText(bool alt, bool ctrl, bool shift, unsigned virtualKey)
{
    return formatText(L"%s%s%s%s", ctrl ? L"Ctrl-" : L"", alt ? L"Alt-" : L"", shift ? L"Shift-" : L"",
                      nameOfKey(virtualKey));
}

bool namesKey(std::wstring_view shortcutText)
{
    return !shortcutText.empty() && !shortcutText.ends_with(L'-');
}

std::wstring commandOfMacro(std::wstring_view macro)
{
    return std::wstring(MacroPrefix).append(macro);
}

std::optional<std::wstring_view> macroOfCommand(std::wstring_view command)
{
    if (!command.starts_with(MacroPrefix)) return std::nullopt;
    return command.substr(MacroPrefix.size());
}

std::wstring CommandShortcuts::findCommandByShortcut(bool alt, bool ctrl, bool shift, unsigned virtualKey) const
{
    const auto binding = m_commandByShortcut.find(formatShortcutText(alt, ctrl, shift, virtualKey));
    return binding != m_commandByShortcut.end() ? binding->second : std::wstring();
}

std::wstring CommandShortcuts::getCommandShortcut(std::wstring_view command) const
{
    for (const auto& [shortcut, bound] : m_commandByShortcut)
        if (bound == command) return shortcut;
    return {};
}

void CommandShortcuts::setCommandShortcut(const std::wstring& command, const std::wstring& shortcutText)
{
    std::erase_if(m_commandByShortcut,
                  [&](const auto& binding) { return binding.first == shortcutText || binding.second == command; });
    if (!command.empty() && namesKey(shortcutText)) m_commandByShortcut.emplace(shortcutText, command);
}

void CommandShortcuts::loadCommandShortcuts(const AppConfig& config)
{
    for (const CICommand& record : config.commands)
        setCommandShortcut(record->commandName, record->key);
}

void CommandShortcuts::saveCommandShortcuts(AppConfig& config) const
{
    config.commands.clear();
    for (const auto& [shortcut, command] : m_commandByShortcut) {
        const CICommand record = config.commands.create();
        record->commandName = command;
        record->key = shortcut;
    }
}
