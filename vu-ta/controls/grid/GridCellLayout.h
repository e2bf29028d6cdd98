// Where the image, the label, the value, the drop button and the editor of a grid cell go.
#pragma once

#include "vu-ta/controls/editors/CellPosition.h"
#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <string>

struct GridCell;

/// In client coordinates; a part that is absent or has no room has an empty rectangle.
struct GridCellLayout {
    win::Rect cellRect;
    win::Rect imageRect;
    win::Rect labelRect;
    win::Rect valueRect;
    win::Rect buttonRect;
    win::Rect editorRect;
    UINT valueFormat = DT_LEFT;
    bool hasButton = false;
    int imageIndex = NoIndex;
    std::wstring labelText;
    std::wstring valueText;
};

/// What the layout of a cell depends on besides the cell, in pixels.
struct GridCellMetrics {
    int scrollY = 0;
    int margin = 0;
    win::Size icon;
    win::Size button;
    int imageIndex = NoIndex;
    int labelWidth = 0;
    int valueWidth = 0;
};

GridCellLayout layOutGridCell(const GridCell& cell, const GridCellMetrics& metrics);
