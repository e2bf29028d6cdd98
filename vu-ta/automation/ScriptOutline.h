// The top-level procedures of a macro file, found without the engine, so that each can be handed to it on its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptProcedureText {
    std::wstring name; ///< as the file spells it
    bool isPrivate = false;
    bool hasParameters = false;
    std::size_t begin = 0; ///< of its first word, `Sub`, `Function` or what declares it so
    std::size_t end = 0;   ///< just after its `End Sub` or `End Function`
    unsigned line = 0;     ///< of `begin`, counted from 0
};

struct ScriptOutline {
    std::vector<ScriptProcedureText> procedures; ///< in the order of the file
    /// The file without those procedures, blank where they were, so that what is left keeps its lines: its own
    /// statements, its variables and constants, and its classes.
    std::wstring rest;
    bool optionExplicit = false;
};

/// Nothing where the file does not read as a valid script would: the caller then hands it to the engine whole.
std::optional<ScriptOutline> outlineScript(std::wstring_view code);

/// The names that the code may refer to, in lower case, without those of members (`.Name`), strings and comments.
std::vector<std::wstring> namesUsedIn(std::wstring_view code);

/// Script names are equal in any case.
std::wstring foldScriptName(std::wstring_view name);
