// One cell of the editable grid.
#pragma once

#include "vu-ta/controls/editors/CellPosition.h"
#include "vu-ta/resources/Icon.h"
#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

enum class GridCellKind {
    Text = 1,
    CheckBox = 2,
    Choice = 3,
    Date = 4,
    Integer = 5,
    Decimal = 6, ///< Shown without trailing zeros.
    Colour = 7,
    Action = 8,        ///< Has no editor: starting to edit it notifies the owner.
    SecondaryDate = 9, ///< Behaves as Date; lets the owner tell two sorts of date apart.
    ClickAction = 10,  ///< An action that a single press sets off.
    TwoDecimals = 11,
};

/// A default cell is an empty read-only filler; the cells that the named constructors make can be edited.
struct GridCell {
    /// The id of a cell that can neither be edited nor found.
    static constexpr int NoId = -1;

    static GridCell ofKind(GridCellKind kind, std::wstring text, int id, int span = 1, bool editOnClick = false);
    static GridCell ofText(std::wstring text, int id, int span = 1, bool editOnClick = false);
    static GridCell ofNumber(int value, int id, int span = 1, bool editOnClick = false);
    static GridCell ofCheckBox(bool checked, std::wstring label, int id, int span = 1, bool editOnClick = false);

    bool isEditable() const { return id >= 0 && !readOnly; }
    bool isDate() const { return kind == GridCellKind::Date || kind == GridCellKind::SecondaryDate; }
    bool hasDropButton() const { return kind == GridCellKind::Choice || isDate(); }
    CellPosition position() const { return {row, column}; }

    /// The value as the cell shows it and as an edit box starts with it.
    std::wstring valueText() const;
    /// DT_LEFT, DT_CENTER or DT_RIGHT.
    UINT valueFormat() const;

    int id = 0;
    int ownerValue1 = -1; ///< For the owner's own use.
    int ownerValue2 = -1;
    UINT alignment = DT_LEFT;    ///< Of the text of text, check-box and action cells.
    std::optional<Icon> imageId; ///< One of the command icons, shown at the left.
    GridCellKind kind = GridCellKind::Text;
    std::wstring text;
    std::wstring label; ///< Drawn in front of the value.
    std::wstring tipText;
    SYSTEMTIME date{};
    int intValue = 0; ///< Of a choice cell: the chosen entry, -1 for none.
    std::vector<std::wstring> choices;
    COLORREF colour = RGB(255, 255, 255);
    double doubleValue = 0;
    bool checked = false;
    bool editOnClick = false;
    bool readOnly = true;

    win::Rect rect; ///< Set by the grid; y counts from the top of the first row.
    int row = 0;    ///< Set by the grid.
    int column = 0; ///< Set by the grid: the cell's index in its row.
    int span = 1;   ///< The number of grid columns that the cell covers.
};

/// A labelled choice cell.
struct InfoFieldRow : GridCell {
    InfoFieldRow(std::wstring label, std::wstring text, std::vector<std::wstring> choices, int id, int span = 1,
                 bool editOnClick = false);
};

using GridRow = std::vector<GridCell>;
