// The sizes of lines, markers and icons, all derived from the fonts and the DPI.
#pragma once

#include <windows.h>

/// All values are pixels. The icon sizes are those that the artwork is drawn in.
struct UiMetrics {
    int lineHeight = 0;       // one list row
    int doubleLineHeight = 0; // a two-line header
    int textInsetX = 0;       // the average character width, by which a cell insets its text
    int linePadding = 0;      // above and below the text of a line
    int textTop = 0;          // from the top of a line to its text
    int baseline = 0;         // from the top of a line to the baseline
    int gap2 = 0;             // 2, 3 and 10 pixels at 96 DPI
    int gap3 = 0;
    int gap10 = 0;
    int iconSize = 16;     // command icons beside the appearance font: 16, 20, 24, 32 or 48
    int menuIconSize = 16; // the same beside the menu font
    int rowIconSize = 16;  // an icon that fits into a row
    int checkBoxSize = 16; // check boxes and drop buttons: grow with the DPI as the system's own do, and with the font
    int iconDrawSize = 0;  // the indentation step of trees
    int arrowHeight = 0;   // the marker of drawRightArrow
    int arrowWidth = 0;
    RECT markerRect{};             // an odd-sided square centred in a line, relative to the line's corner
    TEXTMETRICW textMetrics{};     // of the appearance font
    TEXTMETRICW menuTextMetrics{}; // of the menu font
};

/// Every margin follows the horizontal DPI.
UiMetrics deriveMetrics(const TEXTMETRICW& text, const TEXTMETRICW& menuText, int dpiX);
