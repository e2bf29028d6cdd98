// Runs at 144 and at 192 DPI: the places of windows are kept in 96-DPI units, so that a window takes the same share of
// the screen at every resolution, and a file written at 96 DPI is written back in its units.
#include "tests/support/ShellFixture.h"
#include "vu-ta/controls/WindowPositions.h"
#include "vu-ta/win/Dpi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring settingsFile(const test::TempFolder& folder)
{
    return folder / L"AppData\\tarvik-software\\vu-ta\\vu-ta.cfg";
}

/// The settings text with the numbers of the first element named `element` inside `block` replaced, in their order.
std::string withPlace(std::string settings, std::string_view block, const win::Rect& units)
{
    std::size_t at = settings.find("<" + std::string(block) + ">");
    EXPECT_NE(at, std::string::npos) << "The settings hold no " << block;
    for (const auto& [key, value] :
         {std::pair{"X", units.left}, {"Y", units.top}, {"W", units.width()}, {"H", units.height()}}) {
        const std::string open = "<" + std::string(key) + ">";
        at = settings.find(open, at);
        if (at == std::string::npos) {
            ADD_FAILURE() << block << " has no " << key;
            break;
        }
        at += open.size();
        settings.replace(at, settings.find('<', at) - at, std::to_string(value));
    }
    return settings;
}

win::Rect normalPosition(win::WindowRef window)
{
    WINDOWPLACEMENT placement{sizeof placement};
    EXPECT_TRUE(::GetWindowPlacement(window, &placement));
    return placement.rcNormalPosition;
}

win::Size screenDpi()
{
    return win::screenDpi();
}

class StoredPlaces : public testing::Test, public test::ShellFixture {};

TEST_F(StoredPlaces, AScreenOfMoreDotsPerInchIsTheOneThatTheseTestsAreFor)
{
    EXPECT_GT(screenDpi().cx, win::DesignDpi);
}

TEST_F(StoredPlaces, TheMainWindowWrittenAt96DpiTakesTheSameShareOfTheScreenAndIsWrittenBackInItsUnits)
{
    // As the first start leaves it on a screen of 1920 x 1200 at 96 DPI.
    const win::Rect units(50, 50, 1720, 1100);
    stop();
    const std::string at96 = withPlace(test::readFile(settingsFile(folder)), "WindowsPosition", units);
    test::writeFile(settingsFile(folder), at96);

    start();
    const win::Size dpi = screenDpi();
    const win::Rect expected(::MulDiv(50, dpi.cx, 96), ::MulDiv(50, dpi.cy, 96), ::MulDiv(1720, dpi.cx, 96),
                             ::MulDiv(1100, dpi.cy, 96));
    EXPECT_EQ(normalPosition(frame()), expected);
    const win::Rect screen = win::WindowRef(::GetDesktopWindow()).windowRect();
    EXPECT_NEAR(double(expected.width()) / screen.width(), 1670.0 / 1920, 0.001);

    stop();
    EXPECT_EQ(test::readFile(settingsFile(folder)), at96);
}

TEST_F(StoredPlaces, ADialogPlaceComesScaledAndGoesBackInItsUnits)
{
    const CIWindowsPosition entry = getWindowPosition(L"Macro");
    entry->x = 300, entry->y = 200, entry->w = 401, entry->h = 333;
    const std::optional<win::Rect> place = loadWindowPosition(L"Macro");
    ASSERT_TRUE(place);
    const win::Size dpi = screenDpi();
    EXPECT_EQ(*place, win::Rect(win::Point(::MulDiv(300, dpi.cx, 96), ::MulDiv(200, dpi.cy, 96)),
                                win::Size(::MulDiv(401, dpi.cx, 96), ::MulDiv(333, dpi.cy, 96))));

    const HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, place->left, place->top, place->width(),
                                          place->height(), nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    saveWindowPosition(L"Macro", window);
    ::DestroyWindow(window);
    EXPECT_EQ(win::Rect(win::Point(entry->x, entry->y), win::Size(entry->w, entry->h)),
              win::Rect(win::Point(300, 200), win::Size(401, 333)));
}

TEST_F(StoredPlaces, OneLargerThanTheScreenIsMadeToFitIt)
{
    const win::Rect screen = win::WindowRef(::GetDesktopWindow()).windowRect();
    const win::Size dpi = screenDpi();
    // Wider and taller than this screen once scaled.
    const int w = ::MulDiv(screen.width(), 96, dpi.cx) + 100, h = ::MulDiv(screen.height(), 96, dpi.cy) + 50;
    const CIWindowsPosition entry = getWindowPosition(L"Macro");
    entry->x = 20, entry->y = 10, entry->w = w, entry->h = h;
    const std::optional<win::Rect> place = loadWindowPosition(L"Macro");
    ASSERT_TRUE(place);
    MONITORINFO monitor{sizeof monitor};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromRect(&*place, MONITOR_DEFAULTTONEAREST), &monitor));
    EXPECT_EQ(*place, win::Rect(monitor.rcWork));
}

} // namespace
