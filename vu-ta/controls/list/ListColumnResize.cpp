/*
 * Follows the pointer while a divider is dragged, with onMove setting the width and onTimer taking
 * over while the list is at its right end and the column shrinks.
 */
#include "vu-ta/controls/list/ListColumnResize.h"

#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/controls/list/ListCtrl.h"
#include "vu-ta/controls/list/ListTimer.h"

#include <algorithm>

ListColumnResize::ListColumnResize(CListImpl& list, int column, int x)
    : m_list(list), m_column(column), m_startWidth(list.getColumnWidth(column)), m_startX(x), m_x(x)
{
    ::SetCursor(getCursor(Cursor::ColumnResize));
}

ListColumnResize::~ListColumnResize()
{
    m_list.killTimer(ListTimer::ShrinkColumn);
}

bool ListColumnResize::isScrolledToEnd() const
{
    const ListLayout layout = m_list.layout();
    const ListScrollRange range = layout.horizontalRange();
    return range.maximum > 0 && layout.scroll().x >= range.lastPosition() - 1;
}

void ListColumnResize::onMove(int x)
{
    m_x = x;
    if (m_shrinkStartX) return;
    // A width of 100 taken at x = 300 becomes 80 at x = 280.
    const int width = std::max(m_startWidth + x - m_startX, 0);
    if (width < m_list.getColumnWidth(m_column) && isScrolledToEnd()) {
        m_shrinkStartX = x;
        m_list.setTimer(ListTimer::ShrinkColumn, ListTimerInterval);
    } else {
        m_list.setColumnWidth(m_column, width);
    }
}

void ListColumnResize::onTimer()
{
    if (!m_shrinkStartX) return;
    if (m_x <= *m_shrinkStartX && isScrolledToEnd()) {
        // The distance is taken off at each tick: a pointer 5 pixels to the left shrinks the
        // column by 5 every time.
        m_list.setColumnWidth(m_column, m_list.getColumnWidth(m_column) + m_x - *m_shrinkStartX);
        return;
    }
    m_list.killTimer(ListTimer::ShrinkColumn);
    m_shrinkStartX.reset();
    // The drag starts afresh from here; measured from the old press, the width would jump at the
    // next move.
    m_startWidth = m_list.getColumnWidth(m_column);
    m_startX = m_x;
}
