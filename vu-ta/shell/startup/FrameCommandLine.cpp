#include "vu-ta/shell/startup/FrameCommandLine.h"

#include "basekit/Text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using BaseKit::eMessageLevel;

constexpr std::array<std::pair<std::wstring_view, eMessageLevel>, 4> TraceLevels{{
    {L"none", eMessageLevel::None},
    {L"error", eMessageLevel::Error},
    {L"warning", eMessageLevel::Warning},
    {L"debug", eMessageLevel::Debug},
}};

void setTraceLevel(FrameCommandLine& line, const std::wstring& word)
{
    for (const auto& [name, level] : TraceLevels)
        if (name == word) line.traceLevel = level;
}

struct Switch {
    std::wstring_view name;
    /// Takes the next word; null for a switch that is only skipped.
    void (*takeValue)(FrameCommandLine& line, const std::wstring& value) = nullptr;
};

constexpr std::array<Switch, 7> Switches{{
    {L"/TRACEOUT", [](auto& line, auto& value) { line.traceFile = value; }},
    {L"/SHOW", [](auto& line, auto& value) { line.showCommand = leadingInt(value); }},
    {L"/TRACELEVEL", setTraceLevel},
    {L"/EXECMACRO", [](auto& line, auto& value) { line.macrosToRun.push_back(value); }},
    {L"/Automation"},
    {L"/Embedding"},
    {L"-Embedding"},
}};

} // namespace

std::vector<std::wstring> FrameCommandLine::split(std::wstring_view text)
{
    std::vector<std::wstring> words(1);
    bool inQuotes = false;
    for (const wchar_t unit : text) {
        if (unit == L'"')
            inQuotes = !inQuotes;
        else if (unit == L' ' && !inQuotes)
            words.emplace_back();
        else
            words.back() += unit;
    }
    std::erase(words, L"");
    return words;
}

FrameCommandLine FrameCommandLine::parse(std::wstring_view text)
{
    FrameCommandLine line;
    const std::vector<std::wstring> words = split(text);
    for (size_t index = 0; index < words.size(); ++index) {
        const auto known = std::ranges::find(Switches, words[index], &Switch::name);
        if (known == Switches.end())
            line.fileToOpen = words[index];
        else if (known->takeValue && ++index < words.size())
            known->takeValue(line, words[index]);
    }
    return line;
}
