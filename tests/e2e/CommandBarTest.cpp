#include "tests/e2e/RunningProgram.h"
#include "tests/support/gui/Picture.h"
#include "tests/support/gui/Pump.h"
#include "tests/support/gui/RealInput.h"

#include <commctrl.h>

#include <optional>

namespace {

constexpr int ButtonsId = 0xE800;

/// Asks a control of the program for a record that it writes, which has to lie in the program's memory.
template <class Record>
Record askForRecord(win::WindowRef control, UINT message, WPARAM wParam, const Record& given = {})
{
    DWORD processId = 0;
    GetWindowThreadProcessId(control, &processId);
    const UniqueKernelHandle process(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    void* const remote = VirtualAllocEx(process.get(), nullptr, sizeof(Record), MEM_COMMIT, PAGE_READWRITE);
    Record answer = given;
    WriteProcessMemory(process.get(), remote, &answer, sizeof answer, nullptr);
    control.send(message, wParam, reinterpret_cast<LPARAM>(remote));
    ReadProcessMemory(process.get(), remote, &answer, sizeof answer, nullptr);
    VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
    return answer;
}

/// The rebar of the main window with its two bars, as another program sees them.
struct Bars {
    explicit Bars(win::WindowRef frame) : rebar(FindWindowExW(frame, nullptr, REBARCLASSNAMEW, nullptr))
    {
        for (HWND bar = FindWindowExW(rebar, nullptr, TOOLBARCLASSNAMEW, nullptr); bar;
             bar = FindWindowExW(rebar, bar, TOOLBARCLASSNAMEW, nullptr))
            (GetDlgCtrlID(bar) == ButtonsId ? buttons : menus) = bar;
    }

    int menuCount() const { return static_cast<int>(menus.send(TB_BUTTONCOUNT)); }
    /// The button that the keys have reached, -1 for none.
    int hot() const { return static_cast<int>(menus.send(TB_GETHOTITEM)); }
    /// The button of the open menu, -1 for none.
    int pressed() const
    {
        for (int index = 0; index < menuCount(); ++index)
            if (menus.send(TB_ISBUTTONPRESSED, index + 1)) return index;
        return -1;
    }
    win::Point menuButton(int index) const
    {
        return win::Rect(askForRecord<RECT>(menus, TB_GETITEMRECT, index)).center();
    }

    bool apart() const { return buttons.windowRect().top >= menus.windowRect().bottom; }
    /// In the rebar, just left of the buttons.
    win::Point gripper() const
    {
        const win::Rect band = rebar.toClient(buttons.windowRect());
        for (int x = band.left; x > band.left - 20; --x) {
            const RBHITTESTINFO hit = askForRecord<RBHITTESTINFO>(rebar, RB_HITTEST, 0, {.pt = {x, band.center().y}});
            if (hit.flags == RBHT_GRABBER) return {x, band.center().y};
        }
        ADD_FAILURE() << "No gripper";
        return {};
    }

    win::WindowRef rebar;
    win::WindowRef menus;
    win::WindowRef buttons;
};

/// Waits until this many menus are open, and the one of that button, and the keys have reached that button.
testing::AssertionResult shows(const Bars& bars, int menus, int pressed, std::optional<int> hot = {})
{
    if (test::pumpUntil(
            [&] { return test::openMenus() == menus && bars.pressed() == pressed && (!hot || bars.hot() == *hot); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << test::openMenus() << " menus, " << bars.pressed() << " pressed, "
                                       << bars.hot() << " hot";
}

/// While a menu holds the pointer, Wine may put it back where the display last saw it: the move is repeated until the
/// pointer stays.
void pointAt(win::WindowRef window, win::Point point)
{
    const win::Point screen = window.toScreen(point);
    int steady = 0;
    EXPECT_TRUE(test::pumpUntil([&] {
        POINT at{};
        GetCursorPos(&at);
        if (at.x == screen.x && at.y == screen.y) return ++steady > 3;
        steady = 0;
        test::moveMouse(window, point);
        return false;
    }));
}

void clickAt(win::WindowRef window, win::Point point)
{
    pointAt(window, point);
    test::click(window, point);
}

void toggleToolbarByKeys()
{
    test::pressKey('V', {VK_MENU});
    test::pressKey('T');
}

TEST(CommandBar, KeysAndThePointerGoThroughTheMenusAsThroughAMenuBar)
{
    const test::TempFolder home;
    const test::RunningProgram program{home};
    program.activate();
    const Bars bars(program.frame());
    ASSERT_TRUE(bars.menus && bars.buttons);
    ASSERT_EQ(bars.menuCount(), 7);
    const int help = 6;
    const int view = 5;

    // Alt alone enters the bar, and the arrows go along it; Down opens a menu, and in it they go on to the next one.
    test::pressKey(VK_MENU);
    EXPECT_TRUE(shows(bars, 0, -1, 0));
    test::pressKey(VK_LEFT);
    EXPECT_TRUE(shows(bars, 0, -1, help));
    test::pressKey(VK_RIGHT);
    EXPECT_TRUE(shows(bars, 0, -1, 0));
    test::pressKey(VK_RIGHT);
    EXPECT_TRUE(shows(bars, 0, -1, 1));
    test::pressKey(VK_DOWN);
    EXPECT_TRUE(shows(bars, 1, 1));
    test::pressKey(VK_RIGHT);
    EXPECT_TRUE(shows(bars, 1, 2));
    test::pressKey(VK_LEFT);
    EXPECT_TRUE(shows(bars, 1, 1));
    test::pressKey(VK_LEFT);
    EXPECT_TRUE(shows(bars, 1, 0));
    test::pressKey(VK_LEFT);
    EXPECT_TRUE(shows(bars, 1, help));

    // Esc closes the menu and stays on its button; a second one leaves the bar, as Alt does.
    test::pressKey(VK_ESCAPE);
    EXPECT_TRUE(shows(bars, 0, -1, help));
    test::pressKey(VK_ESCAPE);
    EXPECT_TRUE(shows(bars, 0, -1, -1));
    test::pressKey(VK_MENU);
    EXPECT_TRUE(shows(bars, 0, -1, 0));
    test::pressKey(VK_MENU);
    EXPECT_TRUE(shows(bars, 0, -1, -1));

    // F10 is a reserved key, which leaves the bar alone: the Alt that follows enters it.
    test::pressKey(VK_F10);
    test::pressKey(VK_MENU);
    EXPECT_TRUE(shows(bars, 0, -1, 0));
    test::pressKey(VK_ESCAPE);

    // In the bar the pointer moves the keys' button, which stays when the pointer leaves, and Down opens its menu.
    test::pressKey(VK_MENU);
    pointAt(bars.menus, bars.menuButton(view));
    EXPECT_TRUE(shows(bars, 0, -1, view));
    test::movePointerAway();
    EXPECT_TRUE(shows(bars, 0, -1, view));
    test::pressKey(VK_DOWN);
    EXPECT_TRUE(shows(bars, 1, view));
    test::pressKey(VK_ESCAPE);
    test::pressKey(VK_ESCAPE);
    EXPECT_TRUE(shows(bars, 0, -1, -1));

    // Alt with a menu's letter opens it, and in the bar the letter alone does; the item's letter chooses it.
    test::pressKey('P', {VK_MENU});
    EXPECT_TRUE(shows(bars, 1, 3));
    test::pressKey(VK_ESCAPE);
    test::pressKey(VK_ESCAPE);
    EXPECT_TRUE(shows(bars, 0, -1, -1));
    test::pressKey(VK_MENU);
    test::pressKey('V');
    EXPECT_TRUE(shows(bars, 1, view));
    test::pressKey('T');
    EXPECT_TRUE(test::pumpUntil([&] { return !bars.buttons.isVisible(); }));
    EXPECT_TRUE(shows(bars, 0, -1, -1));
    toggleToolbarByKeys();
    EXPECT_TRUE(test::pumpUntil([&] { return bars.buttons.isVisible(); }));

    // A press opens a menu, the pointer takes the next one along, and a press on its button closes it.
    clickAt(bars.menus, bars.menuButton(0));
    EXPECT_TRUE(shows(bars, 1, 0));
    pointAt(bars.menus, bars.menuButton(1));
    EXPECT_TRUE(shows(bars, 1, 1));
    test::screenshot(program.frame(), L"command-bar-one-row");
    clickAt(bars.menus, bars.menuButton(1));
    EXPECT_TRUE(shows(bars, 0, -1));

    // An item is chosen with the pointer.
    clickAt(bars.menus, bars.menuButton(view));
    EXPECT_TRUE(shows(bars, 1, view));
    const win::WindowRef menu = FindWindowW(L"#32768", nullptr);
    clickAt(menu, {menu.clientRect().width() / 2, 8});
    EXPECT_TRUE(test::pumpUntil([&] { return !bars.buttons.isVisible(); }));
    toggleToolbarByKeys();
    EXPECT_TRUE(test::pumpUntil([&] { return bars.buttons.isVisible(); }));
    test::movePointerAway();
    EXPECT_EQ(program.quit(), 0u);
}

TEST(CommandBar, TheButtonsAreDraggedOntoARowOfTheirOwnAndBackAndStayThere)
{
    const test::TempFolder home;
    const std::wstring settings = home / L"AppData\\tarvik-software\\vu-ta\\vu-ta.cfg";
    const auto rowIsSaved = [&](const char* saved) {
        return test::pumpUntil([&] { return test::readFile(settings).find(saved) != std::string::npos; });
    };
    {
        const test::RunningProgram program{home};
        program.activate();
        const Bars bars(program.frame());
        ASSERT_FALSE(bars.apart());
        const win::Point gripper = bars.gripper();
        test::drag(bars.rebar, gripper, gripper + win::Point(0, 2 * bars.rebar.clientRect().height()));
        EXPECT_TRUE(test::pumpUntil([&] { return bars.apart(); }));
        test::movePointerAway();
        test::screenshot(program.frame(), L"command-bar-two-rows");
        EXPECT_EQ(program.quit(), 0u);
        EXPECT_TRUE(rowIsSaved("<ToolbarNewLine>true</ToolbarNewLine>"));
    }
    {
        const test::RunningProgram program{home};
        program.activate();
        const Bars bars(program.frame());
        EXPECT_TRUE(test::pumpUntil([&] { return bars.apart(); }));
        const win::Rect menus = bars.rebar.toClient(bars.menus.windowRect());
        test::drag(bars.rebar, bars.gripper(), {menus.right + 40, menus.center().y});
        EXPECT_TRUE(test::pumpUntil([&] { return !bars.apart(); }));
        EXPECT_EQ(program.quit(), 0u);
        EXPECT_TRUE(rowIsSaved("<ToolbarNewLine>false</ToolbarNewLine>"));
    }
    const test::RunningProgram program{home};
    EXPECT_FALSE(Bars(program.frame()).apart());
}

} // namespace
