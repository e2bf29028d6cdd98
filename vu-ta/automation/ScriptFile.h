// The macro files as the engine gets them: one after the other, with their lines numbered through.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ScriptError;

struct ScriptFile {
    std::wstring fileName;
    std::wstring code; ///< decoded, with a line end after the last line
    unsigned firstLine = 1;
};

/// A byte order mark tells UTF-8 or UTF-16 of either order; without one, text that is valid UTF-8 is taken as such and
/// anything else in the system's code page.
std::wstring decodeScriptText(std::string_view bytes);

/// A file that cannot be read is traced and left out.
std::vector<ScriptFile> loadScriptFiles(std::span<const std::wstring> paths);

/// Counted from 1: the first line that begins with "Sub" and contains the name, or else the last line.
int findMacroLine(std::wstring_view code, std::wstring_view macro);

/// Up to three lines for the user: what went wrong, the code, and its place in its file.
std::vector<std::wstring> describeScriptError(const ScriptError& error, std::span<const ScriptFile> files);
