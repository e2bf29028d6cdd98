/*
 * Holds the command rows and answers lookups by id, by key and by menu handle. The constructor
 * flattens the row tree into m_commands, which find and findKey search from the front, so the
 * earlier row wins. A key is turned into a WM_COMMAND for the frame, while execute runs a row's
 * handler directly. createMenuBar builds the menus and notes in m_filledMenus which of them
 * prepareMenu has to refill on opening.
 */
#include "vu-ta/shell/menus/CommandTable.h"

#include "vu-ta/win/Input.h"
#include "vu-ta/win/WindowRef.h"

#include <algorithm>
#include <utility>

KeyStroke KeyStroke::pressed(unsigned key)
{
    return KeyStroke(key) + (win::isControlDown() ? Ctrl : KeyStroke()) + (win::isShiftDown() ? Shift : KeyStroke()) +
           (win::isAltKeyDown() ? Alt : KeyStroke());
}

CommandTable::CommandTable(CommandRows rows) : m_rows(std::move(rows))
{
    // The collected pointers lead into m_rows, not into the moved-from parameter. They stay valid
    // because m_rows is const and the table cannot be copied.
    collect(m_rows);
}

void CommandTable::collect(const CommandRows& rows)
{
    for (const CommandRow& row : rows) {
        // Rows without an id, such as Separator, are left out, but their submenu is still walked.
        if (row.id != Command::None) m_commands.push_back(&row);
        collect(row.submenu);
    }
}

const CommandRow* CommandTable::find(unsigned id) const
{
    const auto found = std::ranges::find_if(m_commands, [id](const CommandRow* row) {
        // A row with a single id has lastId None, and max then yields the id itself. For a row
        // covering 500 to 509, id 503 matches and execute hands the handler index 3.
        return id >= idOf(row->id) && id <= idOf(std::max(row->id, row->lastId));
    });
    return found != m_commands.end() ? *found : nullptr;
}

const CommandRow* CommandTable::findKey(KeyStroke key) const
{
    const auto found = std::ranges::find_if(
        m_commands, [key](const CommandRow* row) { return std::ranges::find(row->keys, key) != row->keys.end(); });
    return found != m_commands.end() ? *found : nullptr;
}

bool CommandTable::execute(unsigned id, bool fromKey) const
{
    const CommandRow* row = find(id);
    if (row) row->run({.index = id - idOf(row->id), .fromKey = fromKey});
    return row != nullptr;
}

// The system's accelerator tables would not do: they drop the key of a command whose menu item is greyed, and the
// items get their states only when their menu opens.
bool CommandTable::translateAccelerator(HWND frame, const MSG& message) const
{
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    const CommandRow* row = findKey(KeyStroke::pressed(static_cast<unsigned>(message.wParam)));
    if (!row) return false;
    // Unless the system sees that Alt was not pressed alone, its release activates the menu bar.
    if (message.message == WM_SYSKEYDOWN) DefWindowProcW(frame, WM_SYSKEYDOWN, 0, message.lParam);
    win::WindowRef(frame).send(WM_COMMAND, MAKEWPARAM(idOf(row->id), AcceleratorCode));
    return true;
}

win::UniqueMenu CommandTable::createMenuBar()
{
    win::UniqueMenu bar(CreateMenu());
    // The old entries belong to an earlier menu bar, and the system may reuse their handles for
    // other menus.
    m_filledMenus.clear();
    appendRows(bar.get(), m_rows);
    return bar;
}

void CommandTable::appendRows(win::MenuRef menu, const CommandRows& rows)
{
    bool separatorDue = false;
    for (const CommandRow& row : rows) {
        if (row.menuText.empty()) continue;
        if (row.menuText == Separator.menuText) {
            // The separator is only noted here and appended before the next item, so none leads,
            // trails or is doubled.
            separatorDue = menu.count() > 0;
            continue;
        }
        if (std::exchange(separatorDue, false)) menu.appendSeparator();

        if (row.fill)
            m_filledMenus[menu.appendSubmenu(row.menuText)] = &row;
        else if (!row.submenu.empty())
            appendRows(menu.appendSubmenu(row.menuText), row.submenu);
        else
            menu.append(row.id, row.menuText);
    }
}

void CommandTable::prepareMenu(win::MenuRef menu, const CommandFacts& facts) const
{
    // Refilled before the loop below, so the new items get their states too.
    if (const auto filled = m_filledMenus.find(menu); filled != m_filledMenus.end()) {
        while (menu.count() > 0)
            menu.removeAt(0);
        filled->second->fill(menu);
    }
    for (int position = 0; position < menu.count(); ++position) {
        const int id = menu.commandAt(position);
        const CommandRow* row = id > 0 ? find(id) : nullptr;
        if (row && row->enabled) menu.setEnabled(id, row->enabled(facts));
        if (row && row->checked) menu.setChecked(id, row->checked(facts));
    }
}
