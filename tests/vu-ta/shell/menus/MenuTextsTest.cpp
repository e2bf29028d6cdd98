#include "basekit/Text.h"
#include "tests/support/ShellFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

/// The key that a menu names after the tab, such as "Ctrl+Shift+Up" or "Alt-1".
std::optional<KeyStroke> keyNamed(std::wstring_view label)
{
    KeyStroke stroke;
    for (const auto& [name, modifier] : {std::pair{L"Ctrl", Ctrl}, {L"Shift", Shift}, {L"Alt", Alt}}) {
        const std::wstring_view prefix = name;
        if (label.starts_with(prefix) && label.size() > prefix.size() &&
            (label[prefix.size()] == L'+' || label[prefix.size()] == L'-')) {
            stroke = stroke + modifier;
            label.remove_prefix(prefix.size() + 1);
        }
    }
    if (label.size() == 1 && (std::iswdigit(label[0]) || std::iswupper(label[0]))) return stroke + KeyStroke(label[0]);
    if (label.starts_with(L'F') && label.size() > 1) {
        if (const std::optional<unsigned> number = parseUnsigned(label.substr(1)))
            return stroke + KeyStroke(VK_F1 + *number - 1);
    }
    for (const auto& [name, key] :
         {std::pair{L"Del", VK_DELETE}, {L"Up", VK_UP}, {L"Down", VK_DOWN}, {L"Left", VK_LEFT}, {L"Right", VK_RIGHT}})
        if (label == name) return stroke + KeyStroke(key);
    return std::nullopt;
}

TEST(MenuTexts, AnItemWithKeysNamesOneThatRunsIt)
{
    test::ShellFixture program;
    std::wstring problems;
    for (const CommandRow* row : program.shell().commands.commands()) {
        // A row without keys leaves them to the view that has the focus, as Del and Ctrl+Right.
        if (row->menuText.empty() || row->keys.empty()) continue;
        const std::size_t tab = row->menuText.find(L'\t');
        if (tab == std::wstring_view::npos) {
            problems += std::wstring(row->menuText) + L" names no key\n";
            continue;
        }
        const std::wstring_view label = row->menuText.substr(tab + 1);
        const std::optional<KeyStroke> key = keyNamed(label);
        if (!key || std::ranges::find(row->keys, *key) == row->keys.end())
            problems += std::wstring(row->menuText) + L'\n';
    }
    EXPECT_EQ(problems, L"");
}

} // namespace
