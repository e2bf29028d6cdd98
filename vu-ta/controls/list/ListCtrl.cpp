/*
 * Carries out the list's operations by passing them to the model, which holds rows, columns and
 * selection, and to the parts for scrolling, hovering, editing and style. Operations that move
 * rows first end what is tied to row numbers, then change the model. Column arguments come in two
 * kinds: cells are addressed by data index, while selection, editing and widths use the display
 * position. Stored widths are scaled on the way in and unscaled on the way out.
 */
#include "vu-ta/controls/list/ListCtrl.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/editors/CustomCellEditor.h"
#include "vu-ta/controls/list/ListColumnStore.h"
#include "vu-ta/controls/list/ListPainter.h"
#include "vu-ta/controls/list/ListParts.h"
#include "vu-ta/controls/list/ListRowLess.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <algorithm>

namespace {

constexpr int ImageColumnPadding = 5;
constexpr int AutoSizePadding = 20;

template <class Field>
bool assign(ListCell* cell, Field ListCell::*field, Field value)
{
    if (cell) cell->*field = std::move(value);
    return cell != nullptr;
}

void applyWidths(CListImpl& list, const std::vector<int>& widthsByDataIndex)
{
    // Columns may stand in another order than their data indexes, hence the search for each
    // position.
    for (int dataIndex = 0; const int width : widthsByDataIndex)
        list.setColumnWidth(list.findColumn(dataIndex++), width);
}
} // namespace

ListLayout CListImpl::layout() const
{
    return m_parts->scroller.layout();
}

ListSettings& CListImpl::settings()
{
    // The caller changes the settings through the reference, unseen by the list, so the update is
    // scheduled with the access.
    m_parts->scroller.scheduleUpdate();
    return m_model.settings();
}

void CListImpl::setImageList(HIMAGELIST images)
{
    m_parts->style.sharedImages = images;
    invalidate();
}

void CListImpl::addColumn(ListColumn column)
{
    const ListStyle& style = m_parts->style;
    if (column.editor) win::WindowRef(column.editor->getWindow()).setFont(style.listFont.get());
    // A column with only an image takes its width from the image list, so that list has to be set
    // before the column is added.
    if (column.title.empty() && column.image != NoIndex && style.sharedImages) {
        column.flags = column.flags | ListCellFlag::AlignCenter;
        column.width = win::iconSize(style.sharedImages).cx + getUiResources().scaleX(ImageColumnPadding);
    }
    const std::vector<int>& presetWidths = m_model.settings().presetWidths;
    // The count before the column is added is its own index. A preset width overrides both the one
    // given and the one for an image.
    if (getColumnCount() < std::ssize(presetWidths)) column.width = presetWidths[getColumnCount()];
    m_model.columns().add(std::move(column));
    m_parts->scroller.scheduleUpdate();
}

void CListImpl::addColumn(std::wstring title, int width, int image, bool fixedWidth, ListCellType type,
                          ListCellFlag flags)
{
    addColumn(ListColumn{std::move(title), width, fixedWidth, type, flags, image});
}

bool CListImpl::setColumnWidth(int position, int width)
{
    m_parts->scroller.scheduleUpdate();
    return m_model.columns().setWidth(position, width);
}

bool CListImpl::autoSizeColumn(int position)
{
    const ListColumn* column = getColumn(position);
    if (!column || column->fixedWidth) return false;
    return setColumnWidth(position, contentWidth(*column));
}

int CListImpl::contentWidth(const ListColumn& column) const
{
    const ListStyle& style = m_parts->style;
    const win::ScreenDc dc;
    const win::Selection font(dc, style.listFont.get());
    const int imageWidth = style.sharedImages ? win::iconSize(style.sharedImages).cx : 0;
    int widest = win::textExtent(dc, column.title).cx;
    for (int row = 0; row < getItemCount(); ++row) {
        const ListCell* cell = getCell(row, column.dataIndex);
        if (!cell) continue;
        const int textWidth = win::textExtent(dc, m_model.displayText(row, column.dataIndex)).cx;
        widest = std::max(widest, textWidth + (cell->image == NoIndex ? 0 : imageWidth));
    }
    // With a title of 60, a text of 90 beside an image of 16 and padding of 20, the result is 126.
    return widest + getUiResources().scaleX(AutoSizePadding);
}

// Widens the columns whose text is cut, first from the free width beside the last column, then
// from columns that have more than they need. Widths of 100, 200 and 150 with needs of 130, 120
// and 140 and 10 pixels unused become 130, 180 and 150.
void CListImpl::lendRoomToCutColumns(DesignDpiLending atDesignDpi)
{
    if (!m_columnGrowth) return;
    const bool designWidths = m_columnGrowth->now == m_columnGrowth->atDesignDpi;
    // While the widths are those of the design DPI, columns do not lend to each other, and the
    // argument decides whether even the free width is lent.
    if (designWidths && atDesignDpi == DesignDpiLending::Nothing) return;
    const int count = getColumnCount();
    std::vector<int> spare(count);
    int total = 0;
    for (int position = 0; position < count; ++position) {
        const ListColumn& column = *getColumn(position);
        // Negative where the column lacks room. A fixed column gets 0, so it neither borrows nor
        // lends.
        spare[position] = column.fixedWidth ? 0 : column.width - neededWidth(position);
        total += column.width;
    }
    // The width beside the last column is lent first, short of a vertical bar that more rows would bring.
    const int bar = (style() & WS_VSCROLL) ? 0 : ::GetSystemMetrics(SM_CXVSCROLL);
    int unused = std::max(clientRect().width() - bar - total, 0);
    for (int position = 0; position < count; ++position) {
        int lacking = -spare[position];
        if (const int lent = std::clamp(lacking, 0, unused); lent > 0) {
            setColumnWidth(position, getColumnWidth(position) + lent);
            unused -= lent;
            lacking -= lent;
        }
        while (lacking > 0 && !designWidths) {
            const auto richest = std::ranges::max_element(spare);
            // Each pass either meets the need or uses up a lender, so the loop ends. A column that
            // was short keeps its negative entry and is never picked as a lender.
            if (*richest <= 0) break;
            const int lent = std::min(lacking, *richest);
            const int lender = static_cast<int>(richest - spare.begin());
            setColumnWidth(lender, getColumnWidth(lender) - lent);
            setColumnWidth(position, getColumnWidth(position) + lent);
            *richest -= lent;
            lacking -= lent;
        }
    }
}

// The insets are derived from cellContentRect: a column of 100 with 92 left for content has 8,
// plus the scaled pixel.
int CListImpl::neededWidth(int position) const
{
    const ListColumn& column = *getColumn(position);
    const UiResources& ui = getUiResources();
    // The painter's text keeps a pixel clear of the right inset as well.
    const int insets = column.width - cellContentRect({0, 0, column.width, 1}, position).width() + ui.scaleX(1);
    const win::ScreenDc dc;
    const win::Selection font(dc, m_parts->style.listFont.get());
    // Any column may come to show the arrow of the sort order beside its title. The painter cuts a text at the edge
    // of its cell, so what counts is how far it is drawn, which may be further than it measures.
    int needed = win::paintedWidth(dc, column.title) + insets + ui.scaleX(SortArrowSpace);
    const int imageWidth = m_parts->style.sharedImages ? win::iconSize(m_parts->style.sharedImages).cx : 0;
    for (int row = 0; row < getItemCount(); ++row) {
        const ListCell* cell = getCell(row, column.dataIndex);
        if (!cell) continue;
        const int textWidth = win::paintedWidth(dc, m_model.displayText(row, column.dataIndex));
        needed = std::max(needed, textWidth + (cell->image == NoIndex ? 0 : imageWidth) + insets);
    }
    return needed;
}

int CListImpl::scaleColumnWidth(int units) const
{
    // storeColumns has to reverse the same choice, or widths would drift with each save and
    // restore.
    return m_columnGrowth ? (*m_columnGrowth)(units) : getUiResources().scaleX(units);
}

/// The settings keep widths in 96-DPI units, so that they mean the same at every resolution.
std::vector<int> CListImpl::loadScaledColumns(std::wstring_view key) const
{
    std::vector<int> widths = loadListColumns(key);
    for (int& width : widths)
        width = scaleColumnWidth(width);
    return widths;
}

void CListImpl::restoreColumns(std::wstring_view key, std::initializer_list<int> defaults)
{
    // Only stored widths are scaled on loading, so the defaults have to be in pixels already.
    applyWidths(*this, chooseColumnWidths(loadScaledColumns(key), defaults));
}

void CListImpl::restoreColumns(std::wstring_view key)
{
    // The present widths serve as defaults, so without a fitting entry the columns stay as they
    // are.
    applyWidths(*this, chooseColumnWidths(loadScaledColumns(key), m_model.columns().widthsByDataIndex()));
}

void CListImpl::storeColumns(std::wstring_view key) const
{
    std::vector<int> widths = m_model.columns().widthsByDataIndex();
    for (int& width : widths)
        width = m_columnGrowth ? m_columnGrowth->undo(width) : getUiResources().unscaleX(width);
    saveListColumns(key, std::move(widths));
}

int CListImpl::addItem(std::wstring text, int image, ListCellType type, ListCellFlag flags)
{
    ListRow row;
    // At least one cell, since the text and image go into the first one even in a list without
    // columns.
    row.cells.assign(std::max(getColumnCount(), 1), {.type = type, .flags = flags});
    row.cells.front().text = std::move(text);
    row.cells.front().image = image;
    return insertRow(std::move(row));
}

int CListImpl::insertRow(ListRow row, int before)
{
    // Appending moves no row, so an edit or tip need not end for it.
    if (m_model.hasRow(before)) beforeRowsMove(before);
    if (!m_model.insertRow(std::move(row), before == NoIndex ? getItemCount() : before)) return NoIndex;
    m_parts->scroller.scheduleUpdate();
    return getItemCount() - 1;
}

bool CListImpl::deleteItem(int row)
{
    // An edit has to end before the rows shift, or its position would name another row.
    if (m_model.hasRow(row)) beforeRowsMove(row);
    return m_model.deleteRow(row);
}

void CListImpl::deleteAllItems()
{
    beforeRowsMove(0);
    m_model.deleteAllRows();
    m_parts->scroller.updateScrollBars();
}

bool CListImpl::moveItem(int from, int to)
{
    // The lower of the two is the first row to change: moving 5 to 2 renumbers rows 2 to 5.
    if (m_model.hasRow(from) && m_model.hasRow(to)) beforeRowsMove(std::min(from, to));
    return m_model.moveRow(from, to) && ensureVisible(to);
}

void CListImpl::beforeRowsMove(int firstMovedRow)
{
    m_parts->editing.cancelFrom(firstMovedRow);
    m_parts->hover.hideTitleTip();
    m_parts->scroller.scheduleUpdate();
}

bool CListImpl::sortColumn(int position, std::optional<SortState> direction)
{
    if (!m_model.settings().headerVisible || !m_model.settings().sortingEnabled || !getColumn(position)) return false;
    // The editor goes by row numbers, so it has to finish while the old order holds.
    closeOverlays();
    const win::WaitCursor waitCursor;
    const int dataIndex = getColumnDataIndex(position);
    m_model.sort(direction ? SortOrder{dataIndex, *direction} : nextSortOrder(m_model.sortOrder(), dataIndex));
    invalidate();
    return true;
}

std::optional<int> CListImpl::getCellValue(int row, int dataIndex) const
{
    const ListCell* cell = getCell(row, dataIndex);
    return cell ? std::optional(cell->value) : std::nullopt;
}

std::optional<SYSTEMTIME> CListImpl::getItemDate(int row, int dataIndex) const
{
    const ListCell* cell = getCell(row, dataIndex);
    return cell ? std::optional(cell->date) : std::nullopt;
}

HFONT CListImpl::getCellFont(int row, int dataIndex) const
{
    const ListCell* cell = getCell(row, dataIndex);
    return cell && cell->font ? cell->font : m_parts->style.listFont.get();
}

bool CListImpl::setItemText(int row, int dataIndex, std::wstring text)
{
    return assign(getCell(row, dataIndex), &ListCell::text, std::move(text));
}

bool CListImpl::setItemValue(int row, int dataIndex, int value)
{
    return assign(getCell(row, dataIndex), &ListCell::value, value);
}

bool CListImpl::setItemDate(int row, int dataIndex, const SYSTEMTIME& date)
{
    return assign(getCell(row, dataIndex), &ListCell::date, date);
}

bool CListImpl::setItemKind(int row, int dataIndex, ListCellType type, ListCellFlag flags)
{
    ListCell* cell = getCell(row, dataIndex);
    return assign(cell, &ListCell::type, type) && assign(cell, &ListCell::flags, flags);
}

bool CListImpl::setItemColours(int row, int dataIndex, COLORREF background, COLORREF textColor)
{
    ListCell* cell = getCell(row, dataIndex);
    return assign(cell, &ListCell::background, background) && assign(cell, &ListCell::textColor, textColor);
}

bool CListImpl::selectItem(int row, int position, unsigned keyFlags)
{
    m_parts->editing.commitEdit();
    // Checked after the commit, so that rows changed by the end of the edit are counted.
    if (!m_model.hasRow(row)) return false;
    ListSelection& selection = m_model.selection();
    // When no row has joined, the owner is told NoIndex and data index 0; the result is true
    // either way.
    const bool joined =
        selection.select({row, position}, selectionModeOf(keyFlags, m_model.settings().singleSelection));
    invalidate();
    notifyOwner(NotifySelectionChanged, joined ? row : NoIndex,
                joined ? getColumnDataIndex(selection.current().column) : 0);
    return true;
}

std::vector<int> CListImpl::getSelectedItems() const
{
    return {m_model.selection().rows().begin(), m_model.selection().rows().end()};
}

void CListImpl::setCurrentCell(int row, int position)
{
    // An invalid row leaves no current cell; ensureVisible then returns without scrolling.
    m_model.selection().setCurrent(m_model.hasRow(row) ? CellPosition{row, position} : CellPosition{});
    invalidate();
    ensureVisible(row, position);
}

void CListImpl::resetSelection()
{
    m_model.selection().deselectAll();
    m_parts->scroller.scheduleUpdate();
}

void CListImpl::clearSelection()
{
    m_model.selection().clear();
    invalidate();
}

bool CListImpl::ensureVisible(int row, int position)
{
    if (!m_model.hasRow(row)) return false;
    if (layout().isCellVisible({row, position}, false)) return true;
    // Editor and tip are placed over their cells, so they go before the contents scroll beneath
    // them.
    closeOverlays();
    m_parts->scroller.scrollTo(layout().scrollToShow({row, position}));
    // With NoIndex the row alone is enough; for a column that does not exist the result is false,
    // although the list has been scrolled.
    return position == NoIndex || getColumn(position);
}

void CListImpl::invalidateCell(int row, int position) const
{
    if (const std::optional<win::Rect> rect = layout().getItemRect({row, position}, true)) invalidate(*rect);
}

bool CListImpl::editItem(int row, int position)
{
    m_parts->hover.hideTitleTip();
    return m_parts->editing.begin({row, position});
}

bool CListImpl::isEditing() const
{
    return m_parts->editing.isEditing();
}

void CListImpl::closeOverlays()
{
    m_parts->hover.hideTitleTip();
    m_parts->editing.finish();
}

bool CListImpl::notifyOwner(UINT code, int row, int column) const
{
    // The parent answers through veto in this local structure, so the notification has to be
    // handled before notifyParent returns.
    ListNotify notify{.row = row, .column = column};
    notifyParent(notify.hdr, code);
    return notify.veto;
}
