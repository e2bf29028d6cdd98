// Keyboard and mouse input through the system's queue. Each call returns when its messages have been handled.
#pragma once

#include "vu-ta/win/WindowRef.h"

#include <windows.h>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace test {

/// Makes the top-level window around `window` the foreground window, so that it gets the keys.
void activate(win::WindowRef window);

/// Holds keys down for a scope: `const HeldKeys control{VK_CONTROL};`
class [[nodiscard]] HeldKeys {
public:
    HeldKeys(std::initializer_list<int> keys);
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys();

private:
    std::vector<int> m_keys;
};

/// `pressKey('A', {VK_CONTROL})`
void pressKey(int key, std::initializer_list<int> modifiers = {});
void typeText(std::wstring_view text);

enum class MouseButton { Left, Right, Middle };

// Points are in the client coordinates of the window.
void moveMouse(win::WindowRef window, win::Point point);
void mouseDown(win::WindowRef window, win::Point point, MouseButton button = MouseButton::Left);
void mouseUp(win::WindowRef window, win::Point point, MouseButton button = MouseButton::Left);
/// To the bottom right corner of the screen, where no window of a test lies: a menu that opens under the pointer
/// would otherwise choose the item there, and a window that opens there gets the modifiers from the display.
void movePointerAway();
/// Two clicks in a row never count as a double click.
void click(win::WindowRef window, win::Point point, MouseButton button = MouseButton::Left);
/// In the middle of a control.
void click(win::WindowRef control);
/// The button is held for half a second by the time stamps; the call does not wait.
void slowClick(win::WindowRef window, win::Point point);
void doubleClick(win::WindowRef window, win::Point point);
/// In several steps. It also drives a window that runs a loop of its own during the drag.
void drag(win::WindowRef window, win::Point from, win::Point to);
/// Pressed at one point and let go at another, all queued before any is handled: a window that holds the mouse in a
/// loop of its own from the press, as the system's caption buttons do, takes the rest there.
void pressAndLetGo(win::WindowRef window, win::Point from, win::Point to);
/// Positive notches turn the wheel away from the user.
void turnWheel(win::WindowRef window, win::Point point, int notches);

} // namespace test
