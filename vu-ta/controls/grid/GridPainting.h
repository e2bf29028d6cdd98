// Measures and paints one cell of the editable grid.
#pragma once

#include "vu-ta/controls/grid/GridCellLayout.h"

#include <windows.h>

class UiResources;

/// With the grid's font selected into `dc`.
GridCellLayout measureGridCell(const UiResources& ui, HDC dc, const GridCell& cell, int scrollY);

/// With the grid's font selected into `dc`; changes its text colour and background mode.
void drawGridCell(const UiResources& ui, HDC dc, HBRUSH frameBrush, const GridCell& cell, const GridCellLayout& layout);
