// The plain data of the list control: columns, cells, rows and settings.
#pragma once

#include "vu-ta/controls/editors/CellPosition.h"
#include "vu-ta/controls/editors/ListCellFlag.h"

#include <windows.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

class CustomCellEditor;

enum class ListCellType {
    CellDefault = 0, ///< The column's type; plain text that cannot be edited when the column has none either.
    CellText = 1,
    CellDate = 2,
    CellChoice = 3,
    CellCheck = 4,    ///< The text is "1" or "0".
    CellTriState = 5, ///< The text is "-1", "0" or "1".
    CellLink = 6,
    CellProgress = 7, ///< The text is a percentage.
    CellEnd = 8,      ///< Neither this cell nor those to its right are painted.
    CellCustom = 9,
    CellColor = 10,
};

struct ListColumn {
    std::wstring title{};
    int width = 0;
    bool fixedWidth = false;
    ListCellType type = ListCellType::CellDefault;
    ListCellFlag flags = ListCellFlag::Inherit;
    int image = NoIndex; ///< In the shared image list.
    /// Where the column's cells are in every row. Assigned by the list; it stays when the column is dragged elsewhere.
    int dataIndex = 0;
    std::shared_ptr<CustomCellEditor> editor{}; ///< Edits the cells of type CellCustom.
    bool editorDisabled = false;
    std::vector<std::wstring> choices{}; ///< For choice cells that have none of their own.
};

struct ListCell {
    std::wstring text{};
    int image = NoIndex; ///< In the shared image list.
    ListCellType type = ListCellType::CellDefault;
    ListCellFlag flags = ListCellFlag::None;
    std::vector<std::wstring> choices{};
    HFONT font = nullptr; ///< Not owned; null for the list's font.
    COLORREF background = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    int value = 0;     ///< The colour of a colour cell.
    SYSTEMTIME date{}; ///< Year 0 means no date.
};

template <class T>
struct ListItem {
    std::vector<ListCell> cells{}; ///< By data index.
    std::wstring text{};           ///< The row's tooltip.
    T value{};
    int index = 0; ///< The insertion ordinal, kept by the list.
};

/// A row as the list window holds it, whatever the type of its value.
using ListRow = ListItem<std::any>;

struct ListSettings {
    bool headerVisible = true;
    bool themedLook = false;
    bool sortingEnabled = true;
    bool singleSelection = false;
    bool cellFocus = false; ///< There is a current column besides the current row.
    bool hScrollEnabled = true;
    bool vScrollEnabled = true;
    bool rowDragEnabled = true;
    bool smoothScrolling = true;
    bool tileBackground = false;
    HBITMAP backgroundBitmap = nullptr; ///< Not owned.
    std::vector<int> presetWidths;      ///< By position; they replace the widths of columns added later.
};

enum class SortState { Descending = -1, Unsorted = 0, Ascending = 1 };

struct SortOrder {
    int sortedColumn = NoIndex; ///< A data index.
    SortState sortState = SortState::Unsorted;
};
