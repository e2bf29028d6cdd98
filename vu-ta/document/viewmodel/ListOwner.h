// Where the row lists and the sprint board report that the user chose something.
#pragma once

class CellGrid;
class RowNodeList;

constexpr int NoRow = -1;

class ListOwner {
public:
    /// An index out of range chooses nothing.
    virtual void onRowSelected(const RowNodeList& list, int row) = 0;
    virtual void onRowSelected(const CellGrid& grid, int cell) = 0;

protected:
    ~ListOwner() = default;
};
