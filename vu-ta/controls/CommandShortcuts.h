// The keys that the user has bound to named commands, which in practice are macros.
#pragma once

#include "config/AppConfig.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

/// As in "Ctrl-Alt-Shift-F5". Only letters, digits and function keys have a name; any other key gives the bare prefix.
std::wstring formatShortcutText(bool alt, bool ctrl, bool shift, unsigned virtualKey);

/// False for the empty text and for a bare prefix such as "Ctrl-".
bool namesKey(std::wstring_view shortcutText);

/// The command that runs a macro: "Macros." and its name.
std::wstring commandOfMacro(std::wstring_view macro);
/// Nothing for a command that is no macro. The result views the argument.
std::optional<std::wstring_view> macroOfCommand(std::wstring_view command);

/// A key has at most one command and a command at most one key. Lookups give the empty text for "none".
class CommandShortcuts {
public:
    std::wstring findCommandByShortcut(bool alt, bool ctrl, bool shift, unsigned virtualKey) const;
    std::wstring getCommandShortcut(std::wstring_view command) const;

    /// Frees both from what they were bound to, and binds them unless the command is empty or the text names no key.
    void setCommandShortcut(const std::wstring& command, const std::wstring& shortcutText);

    /// Of two records for one key or one command, the later wins.
    void loadCommandShortcuts(const AppConfig& config);
    void saveCommandShortcuts(AppConfig& config) const;

private:
    std::map<std::wstring, std::wstring> m_commandByShortcut;
};
