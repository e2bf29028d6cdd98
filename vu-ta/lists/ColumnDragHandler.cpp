/*
 * Turns drags in the list header into new column widths or a new column order. onDragStart decides
 * by what lies under the press and stores the kind in the DragInfo and the column and starting
 * measure in the handler. onDragOver then acts on that kind for each movement. Messages that are
 * not taken are declined, which leaves them to the list's other handlers.
 */
#include "vu-ta/lists/ColumnDragHandler.h"

#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/lists/DataList.h"
#include "vu-ta/lists/drag/DragInfo.h"
#include "vu-ta/win/Input.h"

#include <algorithm>

namespace {

constexpr int NarrowestColumn = 8;
/// The tree column stays in front.
constexpr int FirstMovableColumn = 1;

} // namespace

win::Result ColumnDragHandler::onMessage(const win::Message& message)
{
    if (message.id == WM_SETCURSOR) return onSetCursor(message);
    return message.id == DragInfoMessage && onDragInfo(message) ? win::Result(TRUE) : win::Declined;
}

win::Result ColumnDragHandler::onSetCursor(const win::Message& message) const
{
    const win::Point point = m_list.toClient(win::cursorPosition());
    if (LOWORD(message.lParam) != HTCLIENT || m_list.hitColumnBorder(point) == NoColumn) return win::Declined;
    win::setSystemCursor(IDC_SIZEWE);
    return TRUE;
}

bool ColumnDragHandler::onDragInfo(const win::Message& message)
{
    DragInfo& info = message.record<DragInfo>();
    switch (dragCodeOf(message)) {
    case eDragCode::DragStart: return onDragStart(info);
    case eDragCode::DragOver: return onDragOver(info);
    case eDragCode::DragHold: return false;
    // The remaining codes are taken only for the two kinds of drag that begin here.
    default: return info.kind == eDragKind::DragColumnWidth || info.kind == eDragKind::DragColumnMove;
    }
}

bool ColumnDragHandler::onDragStart(DragInfo& info)
{
    if (info.point.y > m_list.headerHeight()) return false;
    // A press with another button starts nothing but is still taken, or the handlers after this
    // one would get it.
    if (!info.leftButton) return true;

    // The border is tried first, because a point within its reach also lies over a column.
    if (m_column = m_list.hitColumnBorder(info.point); m_column != NoColumn) {
        m_widthAtPress = m_list.getColumns()[m_column].width;
        info.kind = eDragKind::DragColumnWidth;
        win::setSystemCursor(IDC_SIZEWE);
    } else if (m_column = m_list.columnAtX(info.point.x); m_column >= FirstMovableColumn) {
        m_pressOffset = info.point.x - m_list.getCellRect(0, m_column).left;
        info.kind = eDragKind::DragColumnMove;
        ::SetCursor(getCursor(Cursor::MoveSideways));
    }
    return true;
}

bool ColumnDragHandler::onDragOver(const DragInfo& info)
{
    switch (info.kind) {
    case eDragKind::DragNone: return true;
    case eDragKind::DragColumnWidth:
        // The width is reckoned from the press and not from the last step, so the border meets the
        // pointer again after a detour below the minimum. Pressed at 200 on a column 100 wide, the
        // pointer at 230 gives 130.
        m_list.setColumnWidth(m_column, std::max<int>(m_widthAtPress + info.point.x - info.pressPoint.x,
                                                      m_list.getUi().scaleX(NarrowestColumn)));
        return true;
    case eDragKind::DragColumnMove: moveColumnTo(info.point.x); return true;
    default: return false;
    }
}

void ColumnDragHandler::moveColumnTo(int x)
{
    const int target = m_list.columnAtX(x);
    if (target < FirstMovableColumn || target == m_column) return;
    m_list.moveColumn(m_column, target);
    m_column = target;

    // Past a wider column the pointer is still over that one, and the next move would swap the two back.
    if (const int under = m_list.columnAtX(x); under == target || under < FirstMovableColumn) return;
    // Example: a column 50 wide at x = 100, gripped 20 inside, passes one 200 wide at x = 150. It
    // now stands at 300, so the pointer is put at 320.
    const win::Point grip = m_list.toScreen(win::Point(m_list.getCellRect(0, target).left + m_pressOffset, 0));
    ::SetCursorPos(grip.x, win::cursorPosition().y);
}
