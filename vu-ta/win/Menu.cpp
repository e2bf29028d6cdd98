/*
 * Implements the menu wrappers on top of the platform's menu calls. MenuRef's methods change or
 * query the menu behind its handle and keep no state of their own, while Menu also owns the handle
 * it loads. Text comes in as views and is copied first, because the platform reads up to a null
 * character.
 */
#include "vu-ta/win/Menu.h"

#include "basekit/Text.h"
#include "vu-ta/win/Runtime.h"

namespace win {
namespace {

constexpr UINT TrackFlags = TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON;

UINT flagsOf(MenuItemState state)
{
    return (state.enabled ? MF_ENABLED : MF_GRAYED) | (state.checked ? MF_CHECKED : MF_UNCHECKED);
}

} // namespace

std::wstring MenuRef::textAt(int position) const
{
    MENUITEMINFOW item{sizeof item, MIIM_STRING};
    if (!::GetMenuItemInfoW(m_menu, position, TRUE, &item)) return {};
    // The first call had no buffer and only gave the length. For "Open" the string gets 4
    // characters and cch becomes 5, as the second call counts the terminator, which lands on the
    // string's own.
    std::wstring text(item.cch++, L'\0');
    item.dwTypeData = text.data();
    ::GetMenuItemInfoW(m_menu, position, TRUE, &item);
    return text;
}

void MenuRef::append(Id command, std::wstring_view text, MenuItemState state) const
{
    insertAt(count(), command, text, state);
}

void MenuRef::insertAt(int position, Id command, std::wstring_view text, MenuItemState state) const
{
    ::InsertMenuW(m_menu, position, MF_BYPOSITION | MF_STRING | flagsOf(state), command, std::wstring(text).c_str());
}

void MenuRef::appendSeparator() const
{
    ::AppendMenuW(m_menu, MF_SEPARATOR, 0, nullptr);
}

MenuRef MenuRef::appendSubmenu(std::wstring_view text, bool enabled) const
{
    // Owned here until it is attached, so a failed append destroys it and returns a null MenuRef.
    // Once attached, it is destroyed with its parent.
    UniqueMenu submenu(::CreatePopupMenu());
    const bool appended = ::AppendMenuW(m_menu, MF_POPUP | MF_STRING | flagsOf({.enabled = enabled}),
                                        reinterpret_cast<UINT_PTR>(submenu.get()), std::wstring(text).c_str());
    return appended ? submenu.release() : nullptr;
}

void MenuRef::setEnabled(Id command, bool enabled) const
{
    ::EnableMenuItem(m_menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void MenuRef::setChecked(Id command, bool checked) const
{
    ::CheckMenuItem(m_menu, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void MenuRef::setText(Id command, std::wstring_view text) const
{
    std::wstring terminated(text);
    const MENUITEMINFOW item{.cbSize = sizeof item, .fMask = MIIM_STRING, .dwTypeData = terminated.data()};
    ::SetMenuItemInfoW(m_menu, command, FALSE, &item);
}

void MenuRef::track(HWND owner, Point screen) const
{
    ::TrackPopupMenuEx(m_menu, TrackFlags, screen.x, screen.y, owner, nullptr);
}

int MenuRef::choose(HWND owner, Point screen) const
{
    return ::TrackPopupMenuEx(m_menu, TrackFlags | TPM_RETURNCMD, screen.x, screen.y, owner, nullptr);
}

Menu::Menu(Id resource) : Menu(UniqueMenu(::LoadMenuW(moduleInstance(), resource.resourceName()))) {}

std::wstring escapeMenuText(std::wstring_view text)
{
    return replaceAll(text, L"&", L"&&");
}

wchar_t mnemonicOf(std::wstring_view text)
{
    // Continuing at + 2 skips both halves of a doubled "&": in "R&&D &Save" the search passes 1,
    // resumes at 3 and finds the "S" after 5. A lone "&" at the end counts as none.
    for (size_t at = text.find(L'&'); at != text.npos && at + 1 < text.size(); at = text.find(L'&', at + 2))
        if (text[at + 1] != L'&') return text[at + 1];
    return 0;
}

} // namespace win
