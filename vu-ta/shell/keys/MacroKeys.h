// Runs the macros that the user has bound to keys.
#pragma once

#include "vu-ta/controls/CommandShortcuts.h"

#include <windows.h>

#include <functional>
#include <string_view>

struct MacroKeys {
    /// True for a key that is bound to anything, a macro or not: it then has no other meaning.
    bool preTranslateMessage(const MSG& message) const;

    CommandShortcuts shortcuts = {};
    /// Gets the macro's bare name.
    std::function<void(std::wstring_view)> executeMacro;
};
