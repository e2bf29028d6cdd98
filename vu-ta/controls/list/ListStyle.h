// The fonts, colours and visual styles of a list, as the system's settings give them.
#pragma once

#include "vu-ta/win/Handles.h"

#include <windows.h>

struct ListStyle {
    /// Reads everything anew. When the fonts cannot be made it returns false and nothing has changed.
    [[nodiscard]] bool loadMetrics(HWND list);

    win::UniqueFont listFont;
    win::UniqueFont linkFont;
    int rowHeight = 1; ///< Also the height of the header.
    win::UniqueTheme headerTheme;
    win::UniqueTheme progressTheme;
    HIMAGELIST sharedImages = nullptr;
    HIMAGELIST ownImages = nullptr;

    COLORREF windowColor = 0;
    COLORREF textColor = 0;
    COLORREF headerFaceColor = 0;
    COLORREF edgeLightColor = 0;
    COLORREF edgeShadowColor = 0;
    COLORREF selectionColor = 0;
    COLORREF selectedTextColor = 0;
    COLORREF currentCellColor = 0; ///< Also a pressed header cell.
};
