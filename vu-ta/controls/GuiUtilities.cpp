#include "vu-ta/controls/GuiUtilities.h"

#include "basekit/FilePathString.h"
#include "basekit/Process.h"
#include "basekit/Text.h"
#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include <versionhelpers.h>

COLORREF getStockColor(StockColor role)
{
    using enum StockColor;
    switch (role) {
    case PressedHeader:
    case Highlight: return RGB(232, 232, 255);
    case PaleBlue: return RGB(192, 192, 255);
    case Text:
    case MenuText: return RGB(0, 0, 0);
    case Face:
    case HeaderFace:
    case BarFace:
    case MenuFace: return GetSysColor(COLOR_BTNFACE);
    case Grey: return RGB(128, 128, 128);
    case LightFace: return adjustColor(GetSysColor(COLOR_BTNFACE), 90, 0);
    case DarkFace: return adjustColor(GetSysColor(COLOR_BTNFACE), -18, 0);
    case Selection: return adjustColor(GetSysColor(COLOR_HIGHLIGHT), 20, -30);
    case Alert: break;
    }
    return RGB(255, 0, 0);
}

std::vector<int> computeScrollSteps(int current, int target)
{
    constexpr size_t MaxPositions = 9;
    constexpr int StridesInDistance = 6;

    std::vector<int> positions{std::max(target, 0)};
    const int distance = std::abs(positions.front() - current);
    const int direction = positions.front() < current ? 1 : -1;
    for (int remaining = distance, step = 1; remaining > step && positions.size() < MaxPositions;) {
        positions.push_back(positions.back() + direction * step);
        remaining -= step;
        step = std::max(std::min(2 * step, distance / StridesInDistance), 1);
    }
    return positions;
}

std::optional<ExplorerCommand> makeExplorerCommand(std::wstring_view path)
{
    std::array<wchar_t, MAX_PATH> windows{};
    const UINT length = GetSystemWindowsDirectoryW(windows.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH || path.find(L'"') != path.npos) return std::nullopt;

    FilePathString program(windows.data());
    program << L"explorer.exe";
    // "/select," alone: Wine's explorer takes a "/n," before it for the folder to open and shows the desktop.
    return ExplorerCommand{program.str(),
                           formatText(L"\"%s\" /select,\"%s\"", program.str(), FilePathString(path).str())};
}

void showInExplorer(std::wstring_view path)
{
    if (const auto command = makeExplorerCommand(path)) startProcess(command->program, command->commandLine);
}

unsigned getWindowTextUnsigned(win::WindowRef window)
{
    return leadingUnsigned(window.text());
}

int getWindowTextInt(win::WindowRef window)
{
    return leadingInt(window.text());
}

void fitButtonToText(win::WindowRef button)
{
    const win::ClientDc dc(button);
    const win::Selection font(dc, button.font());
    const std::wstring text = button.text();
    win::Rect needed;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, DT_SINGLELINE | DT_CALCRECT);
    const int inner = button.clientRect().width() - 2 * (::GetSystemMetrics(SM_CXEDGE) + 1);
    if (needed.width() <= inner) return;
    win::Rect bounds = button.bounds();
    bounds.left -= needed.width() - inner;
    button.setBounds(bounds);
}

std::wstring getWindowTextString(win::WindowRef window)
{
    return window.text();
}

std::wstring toWString(unsigned value)
{
    return formatText(L"%u", value);
}

namespace {

BOOL CALLBACK setFont(HWND window, LPARAM font)
{
    ::SendMessageW(window, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

} // namespace

void applyDefaultGuiFont(win::WindowRef window)
{
    if (!window || IsWindowsVersionOrGreater(5, 2, 0)) return;
    const LPARAM font = reinterpret_cast<LPARAM>(::GetStockObject(DEFAULT_GUI_FONT));
    setFont(window, font);
    ::EnumChildWindows(window, setFont, font);
}
