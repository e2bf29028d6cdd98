// The program's owner-drawn list: rows of typed cells under a header, with sorting, editing and dragging.
#pragma once

#include "objstore/CIIObject.h"
#include "vu-ta/controls/editors/ListNotify.h"
#include "vu-ta/controls/list/ListLayout.h"
#include "vu-ta/controls/list/ListModel.h"
#include "vu-ta/win/Dpi.h"
#include "vu-ta/win/Window.h"

#include <commctrl.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The window class of a list in a dialog template. Constructing a list object registers it.
inline constexpr wchar_t ListCtrlClassName[] = L"ListCtrl";

/// Opens the editor of the row in wParam and the column position in lParam.
inline const win::RegisteredMessage ListEditItemMessage{L"CListCtrl::EditItem"};

/// A column has a `position` on the screen, which the user can change, and a `dataIndex` for its cells, which stays.
/// An invalid row, position or data index changes nothing and reads as null, empty or false.
/// The parent gets the notifications of ListNotify.h. It may refill the list in them or destroy its window, but has
/// to keep this object alive. CListCtrlData adds a value to each row.
class CListImpl : public win::Window {
public:
    CListImpl();
    ~CListImpl() override;

    [[nodiscard]] bool create(const win::CreateParams& params);
    /// Takes over a "ListCtrl" control of a dialog.
    [[nodiscard]] bool subclassWindow(HWND control);

    const ListModel& model() const { return m_model; }
    ListLayout layout() const;

    /// A change shows once control is back in the message loop, so do not keep the reference.
    ListSettings& settings();
    void setSingleSelection(bool single) { settings().singleSelection = single; }
    void setCellFocus(bool cellFocus) { settings().cellFocus = cellFocus; }
    /// For cells and headers, in place of the shared image list. It stays the caller's.
    void setImageList(HIMAGELIST images);

    // Columns

    /// A column with an image and no title is centred and as wide as the image.
    void addColumn(ListColumn column);
    void addColumn(std::wstring title, int width, int image = NoIndex, bool fixedWidth = false,
                   ListCellType type = ListCellType::CellDefault, ListCellFlag flags = ListCellFlag::Inherit);
    int getColumnCount() const { return m_model.columns().count(); }
    const ListColumn* getColumn(int position) const { return m_model.columns().at(position); }
    int getColumnWidth(int position) const { return getColumn(position) ? getColumn(position)->width : 0; }
    int getColumnDataIndex(int position) const { return m_model.columns().dataIndexAt(position); }
    int findColumn(int dataIndex) const { return m_model.columns().find(dataIndex); }
    bool setColumnWidth(int position, int width);
    /// Fits the width to the title and all cells; false for a column of fixed width.
    bool autoSizeColumn(int position);
    /// Applies the widths stored under `key`, or else the defaults. Both are in the order of the data indexes; the
    /// defaults are pixels, and the stored widths 96-DPI units, scaled here and when they are stored.
    void restoreColumns(std::wstring_view key, std::initializer_list<int> defaults);
    /// The same, with the present widths as the defaults.
    void restoreColumns(std::wstring_view key);
    void storeColumns(std::wstring_view key) const;
    /// A list in a dialog scales its column widths by the dialog's growth instead of the DPI, so that columns that fill
    /// it at 96 DPI fill it at any resolution. Set before the columns are added and restored.
    void setColumnGrowth(win::Growth growth) { m_columnGrowth = growth; }
    /// A width in 96-DPI units in pixels: by the dialog's growth, or else by the DPI.
    int scaleColumnWidth(int units) const;
    /// What a list lends at 96 DPI, where its columns have the widths that they were designed for.
    enum class DesignDpiLending { Nothing, UnusedWidth };
    /// Text does not grow quite in proportion to the resolution, so where a column of the dialog's growth is too narrow
    /// for its texts, it takes the width that no column uses, and then the columns with room to spare give it some.
    /// At 96 DPI the other columns keep their widths: a cut column takes at most the unused width, and only if asked.
    void lendRoomToCutColumns(DesignDpiLending atDesignDpi = DesignDpiLending::Nothing);

    // Rows

    /// Appends a row with a cell for every column; the first has the text and the image. Returns its number.
    int addItem(std::wstring text, int image = NoIndex, ListCellType type = ListCellType::CellDefault,
                ListCellFlag flags = ListCellFlag::None);
    /// Appends for NoIndex. Returns the number of the last row, or NoIndex when `before` is invalid.
    int insertRow(ListRow row, int before = NoIndex);
    bool deleteItem(int row);
    void deleteAllItems();
    /// The row keeps its selection and is scrolled into view.
    bool moveItem(int from, int to);
    int getItemCount() const { return m_model.rowCount(); }
    std::wstring getRowText(int row) const { return m_model.hasRow(row) ? m_model.row(row)->text : std::wstring(); }
    /// Sorts as a click on the header does, or in the given direction. The selection is cleared.
    bool sortColumn(int position, std::optional<SortState> direction = {});

    // Cells. Changing one does not repaint it.

    ListCell* getCell(int row, int dataIndex) { return m_model.cell(row, dataIndex); }
    const ListCell* getCell(int row, int dataIndex) const { return m_model.cell(row, dataIndex); }
    std::wstring getItemText(int row, int dataIndex) const { return m_model.cellText(row, dataIndex); }
    std::optional<int> getCellValue(int row, int dataIndex) const;
    std::optional<SYSTEMTIME> getItemDate(int row, int dataIndex) const;
    ListCellType getCellType(int row, int dataIndex) const { return m_model.cellType(row, dataIndex); }
    ListCellFlag getCellFlags(int row, int dataIndex) const { return m_model.cellFlags(row, dataIndex); }
    HFONT getCellFont(int row, int dataIndex) const;
    bool setItemText(int row, int dataIndex, std::wstring text);
    bool setItemValue(int row, int dataIndex, int value);
    bool setItemDate(int row, int dataIndex, const SYSTEMTIME& date);
    bool setItemKind(int row, int dataIndex, ListCellType type, ListCellFlag flags = ListCellFlag::None);
    bool setItemColours(int row, int dataIndex, COLORREF background, COLORREF textColor);

    // Selection

    /// Selects as a click with the MK_SHIFT and MK_CONTROL bits of `keyFlags` does, and notifies the parent.
    bool selectItem(int row, int position = NoIndex, unsigned keyFlags = 0);
    /// Ascending.
    std::vector<int> getSelectedItems() const;
    bool isSelected(int row) const { return m_model.selection().contains(row); }
    /// The selected row that the keyboard acts on, or NoIndex; the column position only with `cellFocus`.
    CellPosition getCurrentCell() const { return m_model.leadingCell(); }
    void setCurrentCell(int row, int position);
    /// Deselects all rows; the current cell stays.
    void resetSelection();
    void clearSelection();

    // Display and editing

    bool ensureVisible(int row, int position = NoIndex);
    void invalidateHeader() const { invalidate(layout().headerArea()); }
    void invalidateCell(int row, int position = NoIndex) const;
    /// Needs the focus. Also true for a cell that has no editor; false when its editor does not open.
    bool editItem(int row, int position);
    bool isEditing() const;
    /// The object that the custom editor of a column edits in this row.
    virtual CIObject getCellObject(int /*row*/, int /*position*/) const { return {}; }

    /// Sends the parent a ListNotify and returns its `veto`.
    bool notifyOwner(UINT code, int row, int column) const;

protected:
    ListRow* rowAt(int row) { return m_model.row(row); }
    win::Result onMessage(const win::Message& message) override;

private:
    struct Parts;

    [[nodiscard]] bool initialize();
    void onDestroy();
    void onSettingsChanged();
    win::Result onScrollMessage(const win::Message& message);
    win::Result onMouseMessage(const win::Message& message);
    win::Result onTimer(int id);
    void paint(HDC dc, const win::Rect& area) const;
    /// Editors and tips lie over a cell, so they end before cells move.
    void closeOverlays();
    void beforeRowsMove(int firstMovedRow);
    std::vector<int> loadScaledColumns(std::wstring_view key) const;
    /// What the title and every cell need, with a margin.
    int contentWidth(const ListColumn& column) const;
    /// What the title with a sort arrow and every cell need inside the insets of the painter.
    int neededWidth(int position) const;

    ListModel m_model;
    std::unique_ptr<Parts> m_parts;
    std::optional<win::Growth> m_columnGrowth;
};
