// The program's commands. A row says all there is to say about one: its place in the menus, its texts and keys, what
// it does and when. Only its icon is listed elsewhere (CommandIcons.cpp), since the controls draw menus too.
#pragma once

#include "vu-ta/resources/Command.h"
#include "vu-ta/shell/menus/CommandFacts.h"
#include "vu-ta/win/Menu.h"

#include <concepts>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

/// A virtual key with the modifiers that are held: `Ctrl + 'S'`, `Ctrl + Shift + VK_UP`, `VK_F5`.
struct KeyStroke {
    constexpr KeyStroke(unsigned key = 0, unsigned modifiers = 0) : key(key), modifiers(modifiers) {}

    /// The key of a WM_KEYDOWN or WM_SYSKEYDOWN that is being handled.
    static KeyStroke pressed(unsigned key);

    friend constexpr KeyStroke operator+(KeyStroke a, KeyStroke b)
    {
        return {a.key | b.key, a.modifiers | b.modifiers};
    }
    bool operator==(const KeyStroke&) const = default;

    unsigned key;
    unsigned modifiers; ///< MOD_ flags
};

inline constexpr KeyStroke Ctrl{0, MOD_CONTROL};
inline constexpr KeyStroke Shift{0, MOD_SHIFT};
inline constexpr KeyStroke Alt{0, MOD_ALT};

/// The notification code of a WM_COMMAND that comes from a key.
inline constexpr int AcceleratorCode = 1;

struct CommandCall {
    unsigned index = 0; ///< within the row's range of ids
    bool fromKey = false;
};

/// Any function that takes a `CommandCall` or nothing.
class CommandHandler {
public:
    CommandHandler() = default;
    template <std::invocable<CommandCall> Function>
    CommandHandler(Function function) : m_run(std::move(function))
    {}
    template <std::invocable Function>
    CommandHandler(Function function) : m_run([function = std::move(function)](CommandCall) { function(); })
    {}

    void operator()(CommandCall call) const
    {
        if (m_run) m_run(call);
    }

private:
    std::function<void(CommandCall)> m_run;
};

/// A flag such as `&CommandFacts::open`, or a function of the facts.
using CommandRule = std::function<bool(const CommandFacts&)>;

struct CommandRow {
    Command id = Command::None;
    Command lastId = Command::None; ///< of a row that serves a range of ids
    /// With the key after a tab. A row without it is in no menu of the menu bar.
    std::wstring_view menuText = {};
    std::wstring_view prompt = {}; ///< for the status bar
    std::wstring_view tooltip = {};
    std::vector<KeyStroke> keys = {};
    /// A key reaches it even while the command is disabled, so it tests its own preconditions.
    CommandHandler run = {};
    CommandRule enabled = {}; ///< always, without one
    CommandRule checked = {};

    /// Either makes the row a submenu: of these rows, or of what the function appends each time it opens.
    std::vector<CommandRow> submenu = {};
    std::function<void(win::MenuRef)> fill = {};
};
using CommandRows = std::vector<CommandRow>;

/// Shown only between two items.
inline const CommandRow Separator{.menuText = L"-"};

class CommandTable {
public:
    /// The top rows are the menus of the menu bar.
    explicit CommandTable(CommandRows rows);
    CommandTable(const CommandTable&) = delete;
    CommandTable& operator=(const CommandTable&) = delete;

    /// Null when there is none.
    const CommandRow* find(unsigned id) const;
    const CommandRow* findKey(KeyStroke key) const;

    /// In menu order.
    const std::vector<const CommandRow*>& commands() const { return m_commands; }

    /// False for an id that has no row.
    bool execute(unsigned id, bool fromKey = false) const;

    /// Posts no message: a key of the table has been sent to `frame` as WM_COMMAND when this returns true.
    bool translateAccelerator(HWND frame, const MSG& message) const;

    [[nodiscard]] win::UniqueMenu createMenuBar();

    /// For a menu that is about to open, of the menu bar or not. Items without a rule stay as they are.
    void prepareMenu(win::MenuRef menu, const CommandFacts& facts) const;

private:
    void collect(const CommandRows& rows);
    void appendRows(win::MenuRef menu, const CommandRows& rows);

    const CommandRows m_rows;
    std::vector<const CommandRow*> m_commands;
    std::map<HMENU, const CommandRow*> m_filledMenus;
};
