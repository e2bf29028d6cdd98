/*
 * Reads macro files into one run of numbered lines for the engine, and leads an error's line
 * number back to the file it came from. Decoding comes first, then each file gets the number at
 * which its lines begin, counted on from the file before. Error descriptions rely on that
 * numbering, so they need the same list, in the same order, as the engine was given.
 */
#include "vu-ta/automation/ScriptFile.h"

#include "basekit/DebugMessenger.h"
#include "basekit/FileSystem.h"
#include "basekit/Text.h"
#include "vu-ta/automation/ScriptErrorText.h"
#include "vu-ta/automation/ScriptHost.h"

#include <windows.h>

#include <algorithm>

namespace {

// Gives each byte the character of the same value, so no input can fail.
std::wstring widen(std::string_view bytes)
{
    std::wstring text(bytes.size(), L'\0');
    // The parameter is unsigned because a plain `char` may be negative: 0xE9 must become 0x00E9,
    // not 0xFFE9.
    std::ranges::transform(bytes, text.begin(), [](unsigned char byte) { return static_cast<wchar_t>(byte); });
    return text;
}

// Expects the bytes after the byte order mark; surrogate pairs are copied unit by unit and so stay
// intact.
std::wstring fromUtf16(std::string_view bytes, bool bigEndian)
{
    // The division drops an odd last byte, which keeps `2 * index + 1` within the bytes.
    std::wstring text(bytes.size() / 2, L'\0');
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        // The bytes 41 00 in little-endian order give 0x00 << 8 | 0x41, the letter A.
        text[index] = static_cast<wchar_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    // An odd last byte is half a character, which the editor that wrote the file cannot have meant.
    if (bytes.size() % 2) text += ReplacementCharacter;
    return text;
}

/// Removes the first line from `text`, together with its CR, LF or both.
std::wstring_view takeLine(std::wstring_view& text)
{
    // Without a line end the search gives `npos`, and the whole rest is the line.
    const std::wstring_view line = text.substr(0, text.find_first_of(L"\r\n"));
    text.remove_prefix(line.size());
    // CR is tried before LF, so CR LF goes as one line end; two LFs in a row still leave an empty
    // line between them.
    for (const wchar_t end : {L'\r', L'\n'})
        if (text.starts_with(end)) text.remove_prefix(1);
    return line;
}

} // namespace

// The marks are tested first and cut off, so that they do not reach the engine as a character.
// Plain ASCII counts as valid UTF-8 and never gets to the code page.
std::wstring decodeScriptText(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) return fromUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return fromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return fromUtf16(bytes.substr(2), true);
    if (isValidUtf8(bytes)) return fromUtf8(bytes);
    // Where the system's code page is UTF-8 itself, bytes that are no UTF-8 stay what they were read as before.
    return GetACP() == CP_UTF8 ? widen(bytes) : fromAnsi(bytes);
}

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
        files.push_back({path, decodeScriptText(*bytes) + L"\r\n", nextLine});
        nextLine += static_cast<unsigned>(std::ranges::count(files.back().code, L'\n'));
    }
    return files;
}

// Empty code gives 0, as the loop then never counts a line.
int findMacroLine(std::wstring_view code, std::wstring_view macro)
{
    int number = 0;
    while (!code.empty()) {
        ++number;
        const std::wstring_view line = takeLine(code);
        // The name must match in case, while "Sub" may be written in any case and be indented.
        if (line.find(macro) != line.npos && startsWithNoCase(trimLeft(line), L"SUB")) break;
    }
    return number;
}

std::vector<std::wstring> describeScriptError(const ScriptError& error, std::span<const ScriptFile> files)
{
    std::vector<std::wstring> lines;
    // The number is explained only where the engine gave no description, whose wording would be
    // more exact.
    const std::wstring description =
        error.description.empty() && FAILED(error.code) ? describeScriptErrorCode(error.code) : error.description;
    if (!error.source.empty())
        lines.push_back(formatText(L"%s : %s", error.source, description));
    else if (!description.empty())
        lines.push_back(description);
    if (!error.sourceLine.empty()) lines.push_back(formatText(L"Source line: \"%s\"", error.sourceLine));
    if (!error.line) return lines;

    // Finds the first file that starts after the line; the one before it holds the line. This
    // needs the files in rising order of `firstLine`.
    const auto next = std::ranges::upper_bound(files, *error.line, {}, &ScriptFile::firstLine);
    // Either there are no files or the line lies before the first.
    if (next == files.begin()) return lines;
    const ScriptFile& file = *std::prev(next);
    lines.push_back(formatText(L"%s(%d)", file.fileName, *error.line - file.firstLine + 1));
    return lines;
}
