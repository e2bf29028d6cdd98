#include "vu-ta/automation/ScriptFile.h"

#include "basekit/DebugMessenger.h"
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "vu-ta/automation/ScriptHost.h"

#include <algorithm>

namespace {

std::wstring widen(std::string_view bytes)
{
    std::wstring text(bytes.size(), L'\0');
    std::ranges::transform(bytes, text.begin(), [](unsigned char byte) { return static_cast<wchar_t>(byte); });
    return text;
}

/// Removes the first line from `text`, together with its CR, LF or both.
std::wstring_view takeLine(std::wstring_view& text)
{
    const std::wstring_view line = text.substr(0, text.find_first_of(L"\r\n"));
    text.remove_prefix(line.size());
    for (const wchar_t end : {L'\r', L'\n'})
        if (text.starts_with(end)) text.remove_prefix(1);
    return line;
}

} // namespace

std::vector<ScriptFile> loadScriptFiles(std::span<const std::wstring> paths)
{
    std::vector<ScriptFile> files;
    unsigned nextLine = 1;
    for (const std::wstring& path : paths) {
        BaseKit::trace(BaseKit::eMessageLevel::Debug, L"Loading script file \"%s\"", path);
        const std::optional<std::string> bytes = FileSystem::readFile(path);
        if (!bytes) {
            BaseKit::trace(BaseKit::eMessageLevel::Error, L"Load of script file \"%s\"", path);
            continue;
        }
        files.push_back({path, widen(*bytes) + L"\r\n", nextLine});
        nextLine += static_cast<unsigned>(std::ranges::count(files.back().code, L'\n'));
    }
    return files;
}

int findMacroLine(std::wstring_view code, std::wstring_view macro)
{
    int number = 0;
    while (!code.empty()) {
        ++number;
        const std::wstring_view line = takeLine(code);
        if (line.find(macro) != line.npos && startsWithNoCase(trimLeft(line), L"SUB")) break;
    }
    return number;
}

std::vector<std::wstring> describeScriptError(const ScriptError& error, std::span<const ScriptFile> files)
{
    std::vector<std::wstring> lines;
    if (!error.source.empty()) lines.push_back(formatText(L"%s : %s", error.source, error.description));
    if (!error.sourceLine.empty()) lines.push_back(formatText(L"Source line: \"%s\"", error.sourceLine));
    if (!error.line) return lines;

    const auto next = std::ranges::upper_bound(files, *error.line, {}, &ScriptFile::firstLine);
    if (next == files.begin()) return lines;
    const ScriptFile& file = *std::prev(next);
    lines.push_back(formatText(L"%s(%d)", file.fileName, *error.line - file.firstLine + 1));
    return lines;
}
