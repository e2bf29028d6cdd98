#include "vu-ta/controls/list/ListLayout.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/controls/list/ListModel.h"

#include <algorithm>

namespace {

constexpr int DividerReachLeft = 5;
constexpr int DividerReachRight = 4;

} // namespace

ListLayout::ListLayout(const ListModel& model, win::Size client, int rowHeight, win::Point scroll)
    : m_model(model), m_client(client), m_rowHeight(std::max(rowHeight, 1)), m_scroll(scroll)
{}

int ListLayout::headerBottom() const
{
    return m_model.settings().headerVisible ? m_rowHeight : 0;
}

int ListLayout::getVisibleRowCount(bool partial) const
{
    const int height = m_client.cy - headerBottom() + (partial ? m_rowHeight - 1 : 0);
    return std::max(height / m_rowHeight, 1);
}

int ListLayout::getContentHeight() const
{
    return std::max(headerBottom() + m_model.rowCount() * m_rowHeight, 1);
}

int ListLayout::getColumnsWidth() const
{
    return m_model.columns().totalWidth() - 1;
}

std::optional<win::Rect> ListLayout::getHeaderRect(int column) const
{
    const ListColumn* found = m_model.columns().at(column);
    if (!found) return std::nullopt;
    const int left = m_model.columns().leftOf(column) - m_scroll.x;
    return win::Rect{left, 0, left + found->width, m_rowHeight};
}

std::optional<win::Rect> ListLayout::getItemRect(CellPosition cell, bool partial) const
{
    if (!isCellVisible({cell.row, NoIndex}, partial)) return std::nullopt;
    const int top = rowTop(cell.row);
    if (cell.column == NoIndex)
        return win::Rect{0, top, std::min<LONG>(m_client.cx, getColumnsWidth()), top + m_rowHeight};
    const std::optional<win::Rect> header = getHeaderRect(cell.column);
    if (!header) return std::nullopt;
    return win::Rect{header->left, top, header->right, top + m_rowHeight};
}

bool ListLayout::tracksColumn(CellPosition cell) const
{
    return m_model.settings().cellFocus && cell.column != NoIndex;
}

bool ListLayout::isCellVisible(CellPosition cell, bool partial) const
{
    const int first = firstVisibleRow();
    if (!m_model.hasRow(cell.row) || cell.row < first || cell.row >= first + getVisibleRowCount(partial)) return false;
    if (!tracksColumn(cell)) return true;
    const std::optional<win::Rect> header = getHeaderRect(cell.column);
    return header && header->left >= 0 && header->right <= m_client.cx;
}

int ListLayout::rowAt(int y) const
{
    return y < headerBottom() ? NoIndex : firstVisibleRow() + (y - headerBottom()) / m_rowHeight;
}

int ListLayout::columnAt(int x) const
{
    for (int column = 0;; ++column) {
        const std::optional<win::Rect> rect = getHeaderRect(column);
        if (!rect) return NoIndex;
        if (rect->left < x && x < rect->right) return column;
    }
}

std::optional<CellPosition> ListLayout::hitTestCell(win::Point point) const
{
    const CellPosition cell{rowAt(point.y), columnAt(point.x)};
    if (!m_model.hasRow(cell.row) || cell.column == NoIndex) return std::nullopt;
    return cell;
}

std::optional<HeaderHit> ListLayout::hitTestHeader(win::Point point) const
{
    if (!m_model.settings().headerVisible || point.y < 0 || point.y > headerBottom()) return std::nullopt;
    for (int column = 0;; ++column) {
        const std::optional<win::Rect> rect = getHeaderRect(column);
        if (!rect) return std::nullopt;
        if (point.x >= rect->right - getUiResources().scaleX(DividerReachLeft) &&
            point.x <= rect->right + getUiResources().scaleX(DividerReachRight))
            return HeaderHit{dividerColumn(column, point.x >= rect->right), true};
        if (rect->left < point.x && point.x < rect->right) return HeaderHit{column, false};
    }
}

// Right of the line the divider belongs to the columns hidden there, so that they can be dragged open again.
int ListLayout::dividerColumn(int column, bool rightOfLine) const
{
    const ListColumnSet& columns = m_model.columns();
    if (!rightOfLine || column + 2 >= columns.count()) return column;
    while (columns.at(column + 1) && columns.at(column + 1)->width == 0)
        ++column;
    return column;
}

int ListLayout::dropPositionAt(win::Point point, int draggedColumn) const
{
    const std::optional<HeaderHit> hit = hitTestHeader(point);
    if (!hit) return NoIndex;
    const std::optional<win::Rect> rect = getHeaderRect(hit->column);
    if (!rect) return NoIndex;
    const int position = point.x >= rect->center().x ? hit->column + 1 : hit->column;
    return position == draggedColumn || position == draggedColumn + 1 ? NoIndex : position;
}

ListScrollRange ListLayout::verticalRange() const
{
    const int page = std::max<int>(m_client.cy - headerBottom(), 0);
    const int rowsHeight = m_model.rowCount() * m_rowHeight;
    // One row more than there are, because the position is rounded down to a row and the last must come into view.
    return {m_model.settings().vScrollEnabled && page < rowsHeight ? rowsHeight + m_rowHeight : 0, page};
}

ListScrollRange ListLayout::horizontalRange() const
{
    const int page = m_client.cx;
    return {m_model.settings().hScrollEnabled && page < getColumnsWidth() ? getColumnsWidth() : 0, page};
}

win::Point ListLayout::scrollToShow(CellPosition cell) const
{
    win::Point scroll = m_scroll;
    if (cell.row < firstVisibleRow())
        scroll.y = cell.row * m_rowHeight;
    else if (cell.row >= firstVisibleRow() + getVisibleRowCount(false))
        scroll.y = (cell.row + 1 - getVisibleRowCount(false)) * m_rowHeight;

    if (const std::optional<win::Rect> rect = tracksColumn(cell) ? getHeaderRect(cell.column) : std::nullopt) {
        const bool fits = rect->width() <= m_client.cx;
        scroll.x += fits && rect->left >= 0 ? std::max<LONG>(rect->right - m_client.cx, 0) : rect->left;
    }
    return scroll;
}

win::Rect cellContentRect(win::Rect cell, int column)
{
    const UiResources& ui = getUiResources();
    constexpr int Padding = 4;
    cell.left += ui.scaleX((column == 0 ? 4 : 3) + Padding);
    cell.right -= ui.scaleX(Padding);
    return cell;
}
