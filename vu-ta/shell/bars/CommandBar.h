// The menu of the main window as a row of buttons, so that it can share a rebar with the toolbar.
#pragma once

#include "vu-ta/win/Handles.h"
#include "vu-ta/win/Menu.h"
#include "vu-ta/win/Window.h"

#include <windows.h>

#include <optional>

/// The popups open for the frame, which gets every message of them as it would from its own menu bar: the command,
/// the item states, the owner-drawn items and the prompts. The keys that would enter a menu bar enter this one,
/// whichever window of the frame has the focus: Alt alone, and Alt with a menu's letter. (F10 would too, but it is a
/// key of the command table, which takes it first.)
class CommandBar final : public win::Window {
public:
    CommandBar() = default;
    ~CommandBar() override;

    /// Takes over the menu, whose submenus become the buttons.
    [[nodiscard]] bool create(HWND rebar, HWND frame, win::UniqueMenu menu);

    win::MenuRef menu() const { return m_menu.get(); }

    /// Takes the keys while the bar is entered without a menu open; true for a message that it used.
    bool preTranslateMessage(const MSG& message);
    /// The frame tells of every item that its menus select.
    void onMenuSelect(const win::Message& message);
    /// As when Esc is pressed.
    void leave();

private:
    /// A menu to open; one that the keys open has its first item selected.
    struct OpenRequest {
        int index = 0;
        bool byKey = false;
    };

    win::Result onMessage(const win::Message& message) override;
    /// Keeps the button that the keys move from where the pointer has lit it.
    win::Result onReflected(const win::Message& message) override;

    int buttonCount() const;
    int buttonAt(win::Point screen) const;
    /// The button of the letter, or -1.
    int findMnemonic(wchar_t letter) const;
    int neighbour(int index, int step) const;

    /// From the system's handling of Alt and F10; false when the bar cannot take them.
    bool onKeyMenu(wchar_t letter);
    void enter(int index);
    void setHot(int index);
    bool onKey(const MSG& message);
    /// Opens and switches menus until the user stops going from one to the next.
    void open(int index, bool byKey);
    void track(OpenRequest request);
    /// During `track`, for every message of the menu; true for one that ends it.
    bool onMenuMessage(const MSG& message);
    void switchTo(int index, bool byKey);

    static LRESULT CALLBACK keyMenuHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK menuMessageHook(int code, WPARAM wParam, LPARAM lParam);

    win::UniqueMenu m_menu;
    win::WindowRef m_frame;
    UniqueHandle<HHOOK, &::UnhookWindowsHookEx> m_keyMenuHook;

    bool m_entered = false; ///< keys move between the buttons
    int m_hot = -1;
    UINT m_swallowedKeyUp = 0;

    int m_open = -1;
    std::optional<OpenRequest> m_next;
    bool m_escaped = false;
    bool m_selectedOpensMenu = false; ///< the item that the menus select last has a submenu
};
