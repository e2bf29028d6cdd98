// Building, changing and showing menus.
#pragma once

#include "vu-ta/win/Geometry.h"
#include "vu-ta/win/Handles.h"
#include "vu-ta/win/Id.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace win {

struct MenuItemState {
    bool enabled = true;
    bool checked = false;
};

/// A menu handle that owns nothing. Items are named by their command, or by position where the name says "At".
class MenuRef {
public:
    MenuRef(HMENU menu = nullptr) : m_menu(menu) {}
    operator HMENU() const { return m_menu; }

    int count() const { return ::GetMenuItemCount(m_menu); }
    /// 0 for a separator and -1 for a submenu.
    int commandAt(int position) const { return static_cast<int>(::GetMenuItemID(m_menu, position)); }
    MenuRef submenuAt(int position) const { return ::GetSubMenu(m_menu, position); }
    std::wstring textAt(int position) const;

    void append(Id command, std::wstring_view text, MenuItemState state = {}) const;
    void insertAt(int position, Id command, std::wstring_view text, MenuItemState state = {}) const;
    void appendSeparator() const;
    /// Returns the new, empty submenu, which this menu owns.
    MenuRef appendSubmenu(std::wstring_view text, bool enabled = true) const;
    void remove(Id command) const { ::DeleteMenu(m_menu, command, MF_BYCOMMAND); }
    void removeAt(int position) const { ::DeleteMenu(m_menu, position, MF_BYPOSITION); }

    void setEnabled(Id command, bool enabled) const;
    void setChecked(Id command, bool checked) const;
    void setText(Id command, std::wstring_view text) const;

    /// Shows a popup menu; the choice reaches `owner` as WM_COMMAND.
    void track(HWND owner, Point screen) const;
    /// Shows a popup menu and returns the chosen command, 0 for none.
    [[nodiscard]] int choose(HWND owner, Point screen) const;

private:
    HMENU m_menu;
};

/// A menu that is destroyed with its owner.
class Menu : public MenuRef {
public:
    /// An empty popup menu.
    Menu() : Menu(UniqueMenu(::CreatePopupMenu())) {}
    /// A menu of the program's resources.
    explicit Menu(Id resource);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

private:
    explicit Menu(UniqueMenu menu) : MenuRef(menu.get()), m_owned(std::move(menu)) {}

    UniqueMenu m_owned;
};

/// Doubles each "&", so that a name from the user's data is shown as it is.
std::wstring escapeMenuText(std::wstring_view text);
/// The character after the first "&" that is not doubled, or 0.
wchar_t mnemonicOf(std::wstring_view text);

} // namespace win
