#include "tests/support/gui/RealInput.h"

#include "tests/support/gui/Pump.h"
#include "vu-ta/win/DeviceContext.h"

#include <gtest/gtest.h>

#include <ranges>
#include <utility>

namespace test {
namespace {

void queueInput(INPUT input)
{
    EXPECT_EQ(SendInput(1, &input, sizeof input), 1u);
}

bool isExtendedKey(int key)
{
    return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE || key == VK_APPS ||
           key == VK_RCONTROL || key == VK_RMENU;
}

void queueKey(int key, DWORD flags)
{
    queueInput({.type = INPUT_KEYBOARD,
                .ki = {.wVk = static_cast<WORD>(key),
                       .wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)),
                       .dwFlags = flags | (isExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0)}});
}

// Handles what the display has to report about the requests made so far.
void catchUpWithDisplay()
{
    GetPixel(win::ScreenDc(), 0, 0); // waits for the display
    pump();
}

// While the window manager frames a new window, that stands in the screen's corner for a moment, where a click
// misses it. Nothing tells when this is over. The wait is counted in answers of the display, so that it grows with
// the machine's load.
void waitUntilAtRest(win::WindowRef window)
{
    constexpr int QuietRounds = 40;
    win::Rect place = window.windowRect();
    for (int quiet = 0; quiet < QuietRounds && window.isVisible();) {
        Sleep(1);
        catchUpWithDisplay();
        const win::Rect before = std::exchange(place, window.windowRect());
        quiet = before == place ? quiet + 1 : 0;
    }
}

std::vector<int> heldKeys;

// When the pointer enters a window, Wine takes the modifiers from the display, which knows of no key that was sent.
void renewHeldKeys()
{
    if (heldKeys.empty()) return;
    catchUpWithDisplay();
    for (const int key : heldKeys)
        if (GetAsyncKeyState(key) >= 0 || GetKeyState(key) >= 0) queueKey(key, 0);
    pump();
}

// The program in the foreground, if it is another, reads what the display has reported, such as the pointer entering
// its window as a menu closed under it, only once it has caught up with its messages, and then takes the modifiers from
// the display, which knows of no key that was sent: a modifier that went down meanwhile is let go before the key
// comes. So the modifiers wait until it has answered, had a moment to go idle, and answered once more. One that
// does not answer in time is waited for no longer: the keys go to it as they are, and the test sees what it makes
// of them.
void letForegroundProgramCatchUp()
{
    const HWND window = GetForegroundWindow();
    DWORD process = 0;
    if (!window || !GetWindowThreadProcessId(window, &process) || process == GetCurrentProcessId()) return;
    for (int round = 0; round < 2; ++round) {
        if (round > 0) Sleep(20);
        DWORD_PTR answer = 0;
        (void)SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    }
}

// A character that needs Shift or another modifier comes as itself, not as keys: when a window of Wine gets the
// pointer or the focus, it takes the state of the modifiers from the display, which knows of no key that was sent, and
// a Shift that it lets go that way while the program is still behind with the keys gives a small letter.
void typeCharacter(wchar_t character)
{
    const SHORT stroke = VkKeyScanW(character);
    if (stroke != -1 && HIBYTE(stroke) == 0) return pressKey(LOBYTE(stroke));
    for (const DWORD flags : {KEYEVENTF_UNICODE, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP})
        queueInput({.type = INPUT_KEYBOARD, .ki = {.wScan = character, .dwFlags = flags}});
    pump();
}

void queueMove(win::Point screen)
{
    constexpr int Scale = 0x10000;
    const auto normalized = [](int pixel, int metric) {
        return MulDiv(2 * pixel + 1, Scale, 2 * GetSystemMetrics(metric));
    };
    queueInput({.type = INPUT_MOUSE,
                .mi = {.dx = normalized(screen.x, SM_CXSCREEN),
                       .dy = normalized(screen.y, SM_CYSCREEN),
                       .dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE}});
}

enum class Press { Single, SecondOfDouble };

// The system tells a double click by the time stamps, so single presses are stamped far enough apart.
DWORD queuePress(MouseButton button, Press press = Press::Single)
{
    static DWORD stamp = 0;
    if (press == Press::Single) stamp = std::max(stamp + GetDoubleClickTime() + 1, GetTickCount());
    constexpr DWORD Flags[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_MIDDLEDOWN};
    queueInput({.type = INPUT_MOUSE, .mi = {.dwFlags = Flags[static_cast<int>(button)], .time = stamp}});
    return stamp;
}

void queueRelease(MouseButton button)
{
    constexpr DWORD Flags[] = {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEUP};
    queueInput({.type = INPUT_MOUSE, .mi = {.dwFlags = Flags[static_cast<int>(button)]}});
}

/// A drag in progress. Moves that wait in the queue together are merged into one, so a timer hands them out one by
/// one; it gets its turn only when the queue is empty, and also inside a window's own loop.
struct Gesture {
    static constexpr int Moves = 4;

    win::Point from;
    win::Point to;
    int step = 0;
} gesture;

void CALLBACK continueGesture(HWND, UINT, UINT_PTR timer, DWORD)
{
    const int step = ++gesture.step;
    const win::Point way = gesture.to - gesture.from;
    if (step <= Gesture::Moves)
        return queueMove(gesture.from + win::Point(way.x * step / Gesture::Moves, way.y * step / Gesture::Moves));
    KillTimer(nullptr, timer);
    queueRelease(MouseButton::Left);
}

} // namespace

void activate(win::WindowRef window)
{
    const HWND top = GetAncestor(window, GA_ROOT);
    EXPECT_TRUE(pumpUntil([&] {
        if (GetForegroundWindow() == top && GetActiveWindow() == top) return true;
        SetForegroundWindow(top);
        return false;
    })) << "The window did not come to the foreground.";
    waitUntilAtRest(top);
}

HeldKeys::HeldKeys(std::initializer_list<int> keys) : m_keys(keys)
{
    heldKeys.insert(heldKeys.end(), keys);
    for (const int key : m_keys)
        queueKey(key, 0);
    pump();
    renewHeldKeys();
}

HeldKeys::~HeldKeys()
{
    heldKeys.resize(heldKeys.size() - m_keys.size());
    for (const int key : m_keys | std::views::reverse)
        queueKey(key, KEYEVENTF_KEYUP);
    pump();
}

void pressKey(int key, std::initializer_list<int> modifiers)
{
    if (modifiers.size() != 0) letForegroundProgramCatchUp();
    // All at once, so that nothing is still held in a dialog that the key opens.
    for (const int modifier : modifiers)
        queueKey(modifier, 0);
    queueKey(key, 0);
    queueKey(key, KEYEVENTF_KEYUP);
    for (const int modifier : modifiers | std::views::reverse)
        queueKey(modifier, KEYEVENTF_KEYUP);
    pump();
}

void typeText(std::wstring_view text)
{
    for (const wchar_t character : text)
        typeCharacter(character);
}

void moveMouse(win::WindowRef window, win::Point point)
{
    queueMove(window.toScreen(point));
    pump();
    renewHeldKeys();
}

void movePointerAway()
{
    queueMove({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
    pump();
}

void mouseDown(win::WindowRef window, win::Point point, MouseButton button)
{
    moveMouse(window, point);
    queuePress(button);
    pump();
}

void mouseUp(win::WindowRef window, win::Point point, MouseButton button)
{
    moveMouse(window, point);
    queueRelease(button);
    pump();
}

void click(win::WindowRef window, win::Point point, MouseButton button)
{
    moveMouse(window, point);
    queuePress(button);
    queueRelease(button);
    pump();
}

void click(win::WindowRef control)
{
    click(control, control.clientRect().center());
}

void slowClick(win::WindowRef window, win::Point point)
{
    constexpr DWORD HeldMilliseconds = 500;
    moveMouse(window, point);
    const DWORD pressed = queuePress(MouseButton::Left);
    queueInput({.type = INPUT_MOUSE, .mi = {.dwFlags = MOUSEEVENTF_LEFTUP, .time = pressed + HeldMilliseconds}});
    pump();
}

void doubleClick(win::WindowRef window, win::Point point)
{
    click(window, point);
    queuePress(MouseButton::Left, Press::SecondOfDouble);
    queueRelease(MouseButton::Left);
    pump();
}

void drag(win::WindowRef window, win::Point from, win::Point to)
{
    gesture = {window.toScreen(from), window.toScreen(to)};
    moveMouse(window, from);
    queuePress(MouseButton::Left);
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &continueGesture);
    EXPECT_TRUE(pumpUntil([] { return gesture.step > Gesture::Moves; }));
    pump();
}

void pressAndLetGo(win::WindowRef window, win::Point from, win::Point to)
{
    moveMouse(window, from);
    queuePress(MouseButton::Left);
    queueMove(window.toScreen(to));
    queueRelease(MouseButton::Left);
    pump();
}

void turnWheel(win::WindowRef window, win::Point point, int notches)
{
    moveMouse(window, point);
    queueInput({.type = INPUT_MOUSE,
                .mi = {.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA), .dwFlags = MOUSEEVENTF_WHEEL}});
    pump();
}

} // namespace test
