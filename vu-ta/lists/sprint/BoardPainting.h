// Paints the sprint board: its header, the lines between its columns, the cards and the frame of the current cell.
#pragma once

#include "vu-ta/win/Geometry.h"

class CellGrid;
class UiResources;
struct BoardLayout;

/// Covers all of `area`, and reads only the rows that reach into it. Texts are drawn as the device context is set up.
void paintBoard(HDC dc, const win::Rect& area, const CellGrid& grid, const BoardLayout& layout, const UiResources& ui);
