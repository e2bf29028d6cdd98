#include "vu-ta/controls/list/ListHover.h"

#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/controls/list/ListStyle.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <utility>

namespace {

constexpr int RowTool = 1000;
constexpr size_t MaxTooltipLength = 0x7FFF;

} // namespace

ListHover::ListHover(const CListImpl& list, const ListStyle& style)
    : m_list(list), m_style(style), m_titleTip(getUiResources())
{}

void ListHover::onMove(win::Point point)
{
    m_list.trackMouseLeave();
    const ListLayout layout = m_list.layout();
    const std::optional<HeaderHit> header = layout.hitTestHeader(point);
    const std::optional<CellPosition> cell = header ? std::nullopt : layout.hitTestCell(point);
    setHotHeaderColumn(header && m_list.model().settings().themedLook ? header->column : NoIndex);
    setHotCell(cell.value_or(CellPosition{}));

    if (header && header->onDivider && !m_list.getColumn(header->column)->fixedWidth)
        ::SetCursor(getCursor(Cursor::ColumnResize));
    if (isLink(m_hotCell)) ::SetCursor(getCursor(Cursor::Hyperlink));
    updateTitleTip(point);
}

void ListHover::onLeave()
{
    setHotHeaderColumn(NoIndex);
    setHotCell({});
    // Once the pointer is on the tip, the tip goes by itself when the pointer leaves it.
    if (!m_titleTip.windowRect().contains(win::cursorPosition())) hideTitleTip();
}

void ListHover::hideTitleTip()
{
    if (std::exchange(m_tippedCell, {}) != CellPosition{}) m_titleTip.hide();
}

void ListHover::destroyTips()
{
    m_tippedCell = m_hotCell = {};
    m_titleTip.destroy();
    m_rowTooltip.destroy();
}

bool ListHover::isLink(CellPosition cell) const
{
    return m_list.model().isActiveLink(cell.row, m_list.getColumnDataIndex(cell.column));
}

void ListHover::setHotHeaderColumn(int column)
{
    if (std::exchange(m_hotHeaderColumn, column) != column) m_list.invalidateHeader();
}

void ListHover::setHotCell(CellPosition cell)
{
    const CellPosition previous = std::exchange(m_hotCell, cell);
    if (previous == cell) return;
    for (const CellPosition changed : {previous, cell})
        if (isLink(changed)) m_list.invalidateCell(changed.row, changed.column);
    updateRowTooltip();
}

void ListHover::updateRowTooltip()
{
    const std::wstring text = m_list.getRowText(m_hotCell.row).substr(0, MaxTooltipLength);
    const std::optional<win::Rect> row = m_list.layout().getItemRect({m_hotCell.row, NoIndex}, true);
    const bool wanted = row && !text.empty();
    if (!m_rowTooltip.hwnd() && (!wanted || !m_rowTooltip.create(m_list))) return;
    m_rowTooltip.setActive(wanted);
    if (wanted)
        m_rowTooltip.setTool(RowTool, *row, text);
    else
        m_rowTooltip.removeTool(RowTool);
}

void ListHover::updateTitleTip(win::Point point)
{
    if (m_tippedCell == m_hotCell) return;
    hideTitleTip();
    const int dataIndex = m_list.getColumnDataIndex(m_hotCell.column);
    const ListCell* cell = m_list.getCell(m_hotCell.row, dataIndex);
    const std::optional<win::Rect> rect = m_list.layout().getItemRect(m_hotCell);
    if (!cell || !rect || m_list.isEditing()) return;

    win::Rect textRect = cellContentRect(*rect, m_hotCell.column);
    if (cell->image != NoIndex && m_style.sharedImages)
        textRect.left += win::iconSize(m_style.sharedImages).cx + getUiResources().scaleX(CellImageGap);
    if (!textRect.contains(point)) return;
    if (!m_titleTip.hwnd() && !m_titleTip.create(m_list, m_list.model().settings().themedLook)) return;
    if (m_titleTip.show(m_list.toScreen(textRect), std::nullopt, m_list.model().displayText(m_hotCell.row, dataIndex),
                        m_list.getRowText(m_hotCell.row)))
        m_tippedCell = m_hotCell;
}
