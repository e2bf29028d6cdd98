// Small services that many windows share and that belong to no single control.
#pragma once

#include "vu-ta/win/WindowRef.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class StockColor {
    PressedHeader = 1,
    PaleBlue = 2,
    Text = 3,
    MenuText = 4,
    Alert = 5,
    Face = 6,
    HeaderFace = 7,
    BarFace = 8,
    Grey = 9,
    LightFace = 10,
    DarkFace = 11,
    Selection = 12,
    MenuFace = 13,
    Highlight = 14,
};

/// The system colours behind some roles are read at each call.
COLORREF getStockColor(StockColor role);

/// The positions of a smooth scroll, the target first: played from the back, it slows down to a last step of one
/// pixel. A negative target counts as 0.
std::vector<int> computeScrollSteps(int current, int target);

struct ExplorerCommand {
    std::wstring program;
    std::wstring commandLine;
};

/// What `showInExplorer` starts; nothing for a path that could break out of its quotes.
std::optional<ExplorerCommand> makeExplorerCommand(std::wstring_view path);
/// Opens the file's folder with the file selected.
void showInExplorer(std::wstring_view path);

/// The number that the window's text begins with, or 0.
unsigned getWindowTextUnsigned(win::WindowRef window);
/// Widens a push button to the left as far as its text needs, inside its edge and focus frame. The dialog units grow
/// less than the text at some resolutions, so a button that is just wide enough at 96 DPI may be short of a pixel.
void fitButtonToText(win::WindowRef button);
int getWindowTextInt(win::WindowRef window);
std::wstring getWindowTextString(win::WindowRef window);
/// In decimal, as the numeric fields show it.
std::wstring toWString(unsigned value);

/// Before Windows Server 2003 dialogs took the system font; there the window and all below it get the GUI font.
void applyDefaultGuiFont(win::WindowRef window);
