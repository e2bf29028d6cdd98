// The place of a cell in a list or a grid.
#pragma once

/// Stands for "no row", "no column" or "no image".
constexpr int NoIndex = -1;

struct CellPosition {
    int row = NoIndex;
    int column = NoIndex;

    bool operator==(const CellPosition&) const = default;
};
