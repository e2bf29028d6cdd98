/*
 * Checks the text form of shortcuts and the rule that a key has one command and a command one key.
 * Bindings are observed by saving them to a configuration and joining its records into one string.
 */
#include "vu-ta/controls/CommandShortcuts.h"

#include <gtest/gtest.h>

namespace {

std::wstring saved(const CommandShortcuts& shortcuts)
{
    const CIAppConfig config = makeCounted<AppConfig>();
    // An old record, which would show up in the result if saving added to the list and did not
    // replace it.
    config->commands.create()->key = L"stale";
    shortcuts.saveCommandShortcuts(*config);
    std::wstring text;
    for (const CICommand& record : config->commands)
        text += record->key + L"=" + record->commandName + L" ";
    return text;
}

TEST(CommandShortcutsTest, NamesKeysAsTheConfigurationStoresThem)
{
    EXPECT_EQ(formatShortcutText(true, true, true, 'A'), L"Ctrl-Alt-Shift-A");
    EXPECT_EQ(formatShortcutText(true, false, false, VK_NUMPAD7), L"Alt-NUM_7");
    EXPECT_EQ(formatShortcutText(false, true, false, '7'), L"Ctrl-NUM_7");
    EXPECT_EQ(formatShortcutText(false, false, false, VK_F24), L"F24");
    // Escape has no name here, so the modifier is left alone; the last test loads such a text.
    EXPECT_EQ(formatShortcutText(false, true, false, VK_ESCAPE), L"Ctrl-");
}

TEST(CommandShortcutsTest, ABindingDisplacesBothItsKeyAndItsCommand)
{
    CommandShortcuts shortcuts;
    shortcuts.setCommandShortcut(L"A", L"Shift-F2");
    shortcuts.setCommandShortcut(L"B", L"Ctrl-Q");
    shortcuts.setCommandShortcut(L"C", L"Alt-X");
    // Takes Ctrl-Q from B and gives up Shift-F2, so B ends up without a key.
    shortcuts.setCommandShortcut(L"A", L"Ctrl-Q");
    EXPECT_EQ(saved(shortcuts), L"Alt-X=C Ctrl-Q=A ");

    shortcuts.setCommandShortcut(L"A", L"");
    EXPECT_EQ(shortcuts.getCommandShortcut(L"A"), L"");
    shortcuts.setCommandShortcut(L"B", L"Ctrl-Q");
    shortcuts.setCommandShortcut(L"A", L"F9");
    // An empty command frees the key: C is missing from the next result.
    shortcuts.setCommandShortcut(L"", L"Alt-X");
    EXPECT_EQ(saved(shortcuts), L"Ctrl-Q=B F9=A ");
}

TEST(CommandShortcutsTest, AStoredKeyWithoutANameIsNeverBound)
{
    const CIAppConfig config = makeCounted<AppConfig>();
    const CICommand record = config->commands.create();
    record->commandName = L"Macros.Report";
    record->key = L"Ctrl-";

    CommandShortcuts shortcuts;
    shortcuts.loadCommandShortcuts(*config);
    EXPECT_EQ(shortcuts.findCommandByShortcut(false, true, false, VK_CONTROL), L"");
}

} // namespace
