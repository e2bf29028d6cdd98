/*
 * Paints the part of a data list that lies in a given area, back to front: white ground, cells,
 * header, grid lines and the frame of the current cell. For each row it first works out what its
 * cells share, then draws those that reach into the area. The tree column gives up space step by
 * step, to the expand button, the status icons and the critical path arrow, and the text gets what
 * is left. Nothing is kept between paintings; rows, scroll offset and columns are read from the
 * list. The two static measuring functions repeat the widths used in drawing, so a change to the
 * cell layout concerns them too.
 */
#include "vu-ta/lists/DataListPainter.h"

#include "basekit/Calendar.h"
#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/lists/RowMarks.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>

namespace {

constexpr UINT CellFormat = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr COLORREF CurrentCellFrame = RGB(128, 128, 128);
constexpr int ChildCheckCornerSize = 8;
// The last pixel of a column's width belongs to its grid line. columnPart() leaves it out and
// getLeastColumnWidth() adds it.
constexpr int GridLine = 1;

// An end exactly at the target time is not late. Without a task there is no violation, whatever
// the day mismatch says.
bool isTargetDateViolation(const CachedTask& cached)
{
    const CITask& task = cached.getTask();
    if (!task) return false;
    return (task->getCheckTargetTime() && task->getCalculatedEndTime() > task->getTargetTime()) ||
           cached.hasDayMismatch();
}

} // namespace

// The list, its resources and its columns are held by reference, so the painter must not outlive
// the list. The settings are read once and hold for the whole painting.
DataListPainter::DataListPainter(const CDataList& list, HDC dc, const win::Rect& area)
    : m_list(list),
      m_ui(list.getUi()),
      m_columns(list.getColumns()),
      m_dc(dc),
      m_area(area),
      m_referenceDay(list.getManager().getReferenceDay()),
      m_serverProject(list.getModel().isServerProject()),
      m_criticalPathColoring(getAppConfig()->appearance->criticalPathColoring),
      m_criticalPathMarker(getAppConfig()->appearance->criticalPathMarker)
{}

int DataListPainter::getFirstCellExtraWidth(const CDataList& list, const RowNode& node)
{
    const UiResources& ui = list.getUi();
    const UiMetrics& metrics = ui.getMetrics();
    const int marks = static_cast<int>(getRowMarks(node.item, list.getModel().isServerProject()).size());
    // Room for the arrow is counted for every row while the marker is switched on, even where the
    // row shows none.
    const int arrow =
        getAppConfig()->appearance->criticalPathMarker ? metrics.textMetrics.tmAscent + metrics.textInsetX : 0;
    const int expandButton = metrics.markerRect.right;
    // At indent level 2, with icons drawn 16 wide, a button ending at 14, one mark of step 18 and
    // no arrow, this gives 32 + 14 + 18 = 64.
    return list.getIndentLevel(node) * ui.getIconDrawSize() + expandButton + marks * getRowMarkStep(ui) + arrow;
}

int DataListPainter::getLeastColumnWidth(const UiResources& ui, TaskColumn column)
{
    const bool holdsDates = column == TaskColumn::StartDate || column == TaskColumn::EndDate;
    // The extra digit allows for dates that are wider than the sample.
    const std::wstring date = holdsDates ? Calendar::getString(Calendar::LastDay) + L"0" : std::wstring();
    const auto widthOf = [&](std::wstring_view text) -> int { return win::textExtent(ui.getFont(), text).cx; };
    // A title of 40 and a date of 70 with gaps of 4 need 70 + 8 + 1 = 79 pixels. In a column
    // without dates the date is empty and the title decides.
    return std::max(widthOf(getColumnTitle(column)), widthOf(date)) + 2 * ui.getGap3() + GridLine;
}

void DataListPainter::paint() const
{
    win::fillRect(m_dc, m_area, getFixedBrush(FixedColor::White));
    ::SelectObject(m_dc, m_ui.getFont());
    ::SelectObject(m_dc, m_ui.getPen(UiColor::ListGrid));
    ::SetBkMode(m_dc, TRANSPARENT);

    // While a script runs no cells are drawn, but the header and the grid still are.
    const RowRange rows = isScriptRunning() ? RowRange() : m_list.getRowsIn(m_area);
    for (int row = rows.first; row < rows.end; ++row)
        drawRow(row);
    // The header comes after the rows because it covers the part of a row that is scrolled up
    // beneath it. The grid follows, as its vertical lines run through the header as well.
    if (m_area.top < m_list.headerHeight()) drawHeader();
    drawGrid();
}

// The index must name an existing row, since the node is used without a check; paint() takes its
// indices from getRowsIn().
DataListPainter::Row DataListPainter::describeRow(int index) const
{
    const RowNodeList& rows = m_list.getRows();
    const RowNode& node = *rows.getNodeAt(index);
    Row row{node, CachedTask(node.task)};
    row.current = index == rows.getCurrentRow();
    row.selected = row.current || index == rows.getDropTargetRow();
    row.marked = rows.getResourceHighlight().contains(index) ||
                 (m_criticalPathColoring && rows.getEndChainHighlight().contains(index));
    // A row without an item counts as read-only, except in a list made for export.
    row.readOnly = m_list.respectsWritability() && !(node.item && node.item->isWritable());
    row.late = isTargetDateViolation(row.task);
    return row;
}

win::Rect DataListPainter::columnPart(const win::Rect& band, int column) const
{
    // A column at 100 with width 60, scrolled by 30, gives 70 to 129, and drawGrid() puts its line
    // at 129.
    const int left = m_columns.leftOf(column) - m_list.scrollOffset().x;
    return {left, band.top, left + m_columns[column].width - GridLine, band.bottom};
}

void DataListPainter::drawRow(int index) const
{
    const Row row = describeRow(index);
    const win::Rect band = m_list.getRowRect(index);
    for (int column = 0; column < m_columns.count(); ++column) {
        if (const win::Rect cell = columnPart(band, column); isInArea(cell)) drawCell(row, column, cell);
    }
    // The colour of the current row runs on to the right of the last column. A drop target is
    // coloured in its cells only.
    if (!row.current) return;
    const win::Rect rest(m_columns.totalWidth() - m_list.scrollOffset().x, band.top, m_area.right, band.bottom);
    win::fillRect(m_dc, rest, m_ui.getBrush(UiColor::SelectedLine));
}

void DataListPainter::drawCell(const Row& row, int column, const win::Rect& cell) const
{
    using enum UiColor;
    const DataListColumn& format = m_columns[column];
    const bool isTree = column == 0;
    const bool readOnlyCell =
        m_list.respectsWritability() && m_list.getCellEditorKind(row.node, row.task, format.id) == CellEditorKind::None;
    const bool greyed = row.readOnly || readOnlyCell;

    const UiColor plain = greyed ? ReadOnlyListTint : WindowBackground;
    // Selection hides the critical path colour, which in turn hides the read-only tint. The
    // critical path colour appears in the tree column alone.
    win::fillRect(m_dc, cell, m_ui.getBrush(row.selected ? SelectedLine : isTree && row.marked ? CriticalPath : plain));

    win::Rect space = isTree ? drawTreeParts(row, cell) : cell.deflated(m_ui.getGap3(), 0);
    if (format.id == TaskColumn::Milestone) {
        drawCheckBox(m_dc, space, row.task.isMilestone(), greyed);
    } else if (!space.isEmpty()) {
        // Late rows keep their warning colour even in read-only cells. The read-only text colour
        // depends on the cell, not on the row, although both tint the background.
        space.top += m_ui.getMetrics().textTop;
        ::SetTextColor(m_dc, m_ui.getColor(row.late       ? TargetDateViolation
                                           : readOnlyCell ? ListTextReadOnly
                                                          : ListText));
        drawShadowedText(m_dc, m_list.getCellText(row.node, row.task, format.id), space, format.alignment | CellFormat,
                         isTree && row.node.hasChildren);
    }

    if (row.current && column == m_list.getCurrentColumn())
        win::frameRect(m_dc, {cell.left, cell.top + 1, cell.right, cell.bottom}, CurrentCellFrame);
}

/// Returns the space that is left for the text.
win::Rect DataListPainter::drawTreeParts(const Row& row, const win::Rect& cell) const
{
    const UiMetrics& metrics = m_ui.getMetrics();
    win::Rect space = cell.deflated(metrics.gap3, 0);

    const win::Rect button = m_list.getExpandButtonRect(row.node.rowIndex);
    // In a column too narrow to reach the button, none is drawn.
    if (!row.node.children.empty() && button.left < space.right) {
        const ExpandButtonLook look = row.readOnly ? ExpandButtonLook::Disabled : ExpandButtonLook::Normal;
        drawExpandButton(m_dc, button, row.node.expanded, look);
    }
    // The button's space is left free in rows without children too, so texts of the same level
    // line up.
    space.left = button.right + metrics.textInsetX;

    if (row.node.item && row.node.item->getChildCheckState() != eCheckState::None) drawChildCheckCorner(cell);
    // The icons take their space from the right before the arrow is drawn, so that the arrow
    // appears only if something is left.
    space.right = drawStatusIcons(row, space);

    if (row.node.endsWithParent && m_criticalPathMarker && !space.isEmpty()) {
        space.left -= m_ui.scaleX(1);
        drawRightArrow(m_dc, space.left, space.top + metrics.baseline - metrics.arrowHeight, metrics.arrowHeight);
        space.left += metrics.textInsetX / 2 + metrics.arrowWidth;
    }
    return space;
}

void DataListPainter::drawChildCheckCorner(const win::Rect& cell) const
{
    const win::Selection pen(m_dc, m_ui.getPen(UiColor::TargetDateViolation));
    // Each step draws a diagonal that starts one pixel lower at the right edge and ends one pixel
    // further left, which together fill a triangle in the top right corner. The pen is selected
    // for this function only, as header and grid are drawn with the one from paint().
    for (int step = 0; step < m_ui.scaleX(ChildCheckCornerSize); ++step)
        win::drawLine(m_dc, {cell.right - 1, cell.top + step}, {cell.right - 2 - step, cell.top - 1});
}

/// Returns where the icons begin.
int DataListPainter::drawStatusIcons(const Row& row, const win::Rect& space) const
{
    const int size = m_ui.getIconSize();
    const int top = space.top + (space.height() - size) / 2 + 1;
    int right = space.right;
    // The marks are laid out from right to left, so the first one stands at the right edge.
    // Conflict marks keep their normal image in read-only rows.
    for (const RowMark mark : getRowMarks(row.node.item, m_serverProject)) {
        const bool disabled = row.readOnly && mark.kind != RowMark::Kind::Conflict;
        const int image = m_ui.getCommandImageIndex2(getRowMarkIcon(mark, row.node.item, m_referenceDay));
        ::ImageList_Draw(disabled ? m_ui.getCommandImageList2() : m_ui.getCommandImageList(), image, m_dc, right - size,
                         top, ILD_TRANSPARENT);
        right -= getRowMarkStep(m_ui);
    }
    return right;
}

void DataListPainter::drawHeader() const
{
    // One pixel is left for the line below: a header of height 20 is filled down to 18 and has its
    // line at 19.
    const win::Rect band(m_area.left, 0, m_area.right, m_list.headerHeight() - 1);
    fillGradientRect(m_dc, band, m_ui.getColor(UiColor::ListHeaderTop), m_ui.getColor(UiColor::ListHeaderBottom),
                     GRADIENT_FILL_RECT_V);
    win::drawLine(m_dc, {band.left, band.bottom}, band.bottomRight());

    ::SetTextColor(m_dc, m_ui.getColor(UiColor::Black));
    for (int column = 0; column < m_columns.count(); ++column) {
        const win::Rect space = columnPart(band, column).deflated(m_ui.getGap3(), 0);
        if (space.isEmpty() || !isInArea(space)) continue;
        const DataListColumn& format = m_columns[column];
        win::drawText(m_dc, getColumnTitle(format.id), space, format.alignment | CellFormat | DT_VCENTER);
    }
}

void DataListPainter::drawGrid() const
{
    for (int column = 0; column < m_columns.count(); ++column) {
        const int x = columnPart(m_area, column).right;
        win::drawLine(m_dc, {x, m_area.top}, {x, m_area.bottom});
    }
    if (m_list.getRows().size() == 0) return;

    const int top = std::max<int>(m_area.top, m_list.headerHeight());
    // With a header of 24, rows of 20 and an offset of 50, the lines start at 24 - 10 = 14. That
    // one lies under the header and is skipped; 34 and 54 are drawn, and so on past the last row
    // to the end of the area.
    const int first = m_list.headerHeight() - m_list.scrollOffset().y % m_list.rowHeight();
    for (int y = first; y < m_area.bottom; y += m_list.rowHeight()) {
        if (y >= top) win::drawLine(m_dc, {m_area.left, y}, {m_area.right, y});
    }
    drawCurrentCellFrame();
}

/// The outer frame of the current cell lies on its grid lines, and on the list's edge in the first column.
void DataListPainter::drawCurrentCellFrame() const
{
    const int row = m_list.getRows().getCurrentRow();
    const int column = m_list.getCurrentColumn();
    // The current column may name no column, and then nothing is framed.
    if (row == NoRow || column < 0 || column >= m_columns.count()) return;

    const win::Rect cell = m_list.getCellRect(row, column);
    win::Rect frame(cell.left - (column > 0 ? 2 : 1), cell.top - 1, cell.right + 1, cell.bottom + 1);
    const int header = m_list.headerHeight();
    if (frame.top >= header) return win::frameRect(m_dc, frame, m_ui.getColor(UiColor::ListGrid));

    // Below the header only three sides show.
    --frame.right;
    --frame.bottom;
    // The cell is scrolled completely under the header, so no side of it shows.
    if (frame.bottom <= header) return;
    const POINT sides[] = {
        {frame.left, header}, {frame.left, frame.bottom}, {frame.right, frame.bottom}, {frame.right, header}};
    ::Polyline(m_dc, sides, std::size(sides));
}
