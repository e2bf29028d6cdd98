/*
 * Carries out the drag codes for a list or a chart, which differ in that `m_list` is null for a
 * chart and the steps on cells are then skipped. `DragStart` fixes the kind of gesture from the
 * button, the Ctrl key and the row, and the later codes branch on that kind. While a task is moved
 * or linked, `onOver` picks the cursor, marks the target row in the model and steers the automatic
 * scrolling. Drop and cancel both go through `clearDropTarget`, which undoes the mark and stops
 * the timer.
 */
#include "vu-ta/lists/drag/ListDragHandler.h"

#include "planstore/model/Model.h"
#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/document/operations/Linking.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/lists/DataList.h"
#include "vu-ta/lists/RowView.h"
#include "vu-ta/lists/drag/TaskDrops.h"
#include "vu-ta/win/Input.h"

#include <chrono>
#include <utility>

namespace {

constexpr std::chrono::milliseconds AutoScrollInterval{20};

HCURSOR noDropCursor()
{
    return ::LoadCursorW(nullptr, IDC_NO);
}

} // namespace

ListDragHandler::ListDragHandler(CDataList& list)
    : m_view(list), m_list(&list), m_source(list, *this, ClickAndDragHelper::Surface::Cells)
{}

ListDragHandler::ListDragHandler(RowView& chart)
    : m_view(chart), m_source(chart, *this, ClickAndDragHelper::Surface::Chart)
{}

win::Result ListDragHandler::onMessage(const win::Message& message)
{
    if (message.id == DragInfoMessage) return onDragInfo(dragCodeOf(message), message.record<DragInfo>());
    if (message.id == WM_TIMER && message.timerId() == win::Id(ViewTimer::RowAutoScroll)) {
        // One row a tick: at offset 60 with rows of 20, direction -1 leads to 40.
        m_view.setVerticalPosition(m_view.scrollOffset().y + m_scrollDirection * m_view.rowHeight());
        return win::Handled;
    }
    return m_source.onMessage(message);
}

void ListDragHandler::showTooltipAt(win::Point client)
{
    m_view.showHoverTooltip(client);
}

void ListDragHandler::prepareGesture()
{
    m_view.getTooltip().hideTooltip();
    if (m_list) m_list->hideActiveEditor();
}

bool ListDragHandler::onDragInfo(eDragCode code, DragInfo& info)
{
    switch (code) {
    case eDragCode::DragStart: onStart(info); break;
    case eDragCode::DragOver: onOver(info); break;
    case eDragCode::DragHold: return onHold(info);
    case eDragCode::DragDrop: onDrop(info); break;
    case eDragCode::DragCancel:
        if (clearDropTarget()) m_view.getModel().smartUpdate();
        break;
    }
    // For `DragOver` this makes the helper report the mouse move as handled.
    return true;
}

void ListDragHandler::onStart(DragInfo& info)
{
    const int row = m_view.rowAtY(info.point.y);
    info.sourceItem = m_view.getRows().getObjectAt(row);
    // A right press on anything but a task, the empty space included, becomes a plain gesture, so
    // it can still open the menu but moves nothing.
    if (info.rightButton)
        info.kind = CITask{info.sourceItem} ? eDragKind::DragMove : eDragKind::DragPlain;
    else
        info.kind = win::isControlDown() ? eDragKind::DragLink : eDragKind::DragPlain;
    // A plain press with another button leaves the current row alone until the release proves it a
    // click, so that panning does not change the selection.
    if (info.rightButton || info.kind == eDragKind::DragLink) m_view.setCurrentRow(row);
}

void ListDragHandler::onOver(const DragInfo& info)
{
    if (info.kind == eDragKind::DragPlain) return m_source.panView(info.point);
    if (info.kind != eDragKind::DragMove && info.kind != eDragKind::DragLink) return;

    aimAutoScroll(info.point.y);
    const int row = m_view.rowAtY(info.point.y);
    ::SetCursor(info.kind == eDragKind::DragMove ? hoverMove(info.sourceItem, row) : hoverLink(info.sourceItem, row));
}

// Only a plain press becomes an edit, so that one may take one's time before dragging a link or a column.
bool ListDragHandler::onHold(DragInfo& info)
{
    const int row = m_view.rowAtY(info.point.y);
    // Answering false lets the gesture go on, so that the button may still start a drag
    // afterwards.
    if (!m_list || !info.leftButton || info.kind != eDragKind::DragPlain || row == NoRow) return false;

    // With `DragNone` and the left button, the drop reaches `onClick` and leaves it at the test of
    // the kind.
    info.kind = eDragKind::DragNone; // the drop that follows is no second click
    m_list->setCurrentRow(row);
    m_list->onCellClick(info.point, true, false);
    m_list->beginCellEdit(false);
    return true;
}

void ListDragHandler::onDrop(const DragInfo& info)
{
    // Fetched up front, because a click may run a command that closes the window; after the
    // branches below only this reference is used, and no member.
    DataModel& model = m_view.getModel();
    const int row = m_view.rowAtY(info.point.y);
    const CITask source{info.sourceItem};
    const CIItem target = m_view.getRows().getObjectAt(row);
    // The mark goes before the plan changes, but the update that it calls for waits until the end,
    // when the drop's own changes are in.
    const bool hadTarget = clearDropTarget();

    // Tested ahead of `dragging`, so a link needs no minimum distance, and a click with Ctrl never
    // gets to `onClick`.
    if (info.kind == eDragKind::DragLink) {
        if (canLinkTasks(source, CITask{target})) linkDraggedItems(source, CITask{target});
    } else if (!info.dragging) {
        onClick(info, row);
    } else if (info.kind == eDragKind::DragMove) {
        dropTask(m_view.getSide(), source, target, win::isShiftDown());
    }
    if (hadTarget) model.smartUpdate();
}

void ListDragHandler::onClick(const DragInfo& info, int row)
{
    // `onStart` never leaves `DragNone`, and `onHold` sets it for the left button only, so a right
    // click of this kind did not get it from this class.
    if (info.kind == eDragKind::DragNone && info.rightButton && m_list) return m_list->showColumnChooser(info.point);
    if (info.kind != eDragKind::DragPlain && info.kind != eDragKind::DragMove) return;

    // A click of kind `DragMove` needs no selecting, since the press has already made its row
    // current.
    if (info.kind == eDragKind::DragPlain && row != NoRow) {
        m_view.setCurrentRow(row);
        if (m_list) m_list->onCellClick(info.point, info.leftButton);
    }
    if (!info.rightButton || info.point.y <= m_view.headerHeight()) return;

    // The menu for the space below the rows must not act on an object that is current in another view.
    if (m_view.getCurrentRow() == NoRow) m_view.getModel().showItem({});
    win::setSystemCursor(IDC_ARROW);
    m_view.onContextClick(info.point);
}

HCURSOR ListDragHandler::hoverMove(const CIItem& source, int row)
{
    if (row == NoRow) return noDropCursor();
    const CIItem target = m_view.getRows().getObjectAt(row);
    // Marked before the checks, so a row that refuses the drop is marked as well; `hoverLink`
    // marks only rows that can be linked.
    m_view.getModel().setDropTargetRow(row, m_view.getSide());
    // Over its own row the task would stay where it is, which is neither a move nor a refusal,
    // hence the plain arrow.
    if (target == source) return ::LoadCursorW(nullptr, IDC_ARROW);
    if (!canDropTask(m_view.getSide(), CITask{source}, target)) return noDropCursor();
    return getCursor(win::isShiftDown() ? Cursor::CopyDrop : Cursor::MoveDrop);
}

HCURSOR ListDragHandler::hoverLink(const CIItem& source, int row)
{
    if (!canLinkTasks(CITask{source}, CITask{m_view.getRows().getObjectAt(row)})) return noDropCursor();
    m_view.getModel().setDropTargetRow(row, m_view.getSide());
    return getCursor(Cursor::LinkDrop);
}

void ListDragHandler::aimAutoScroll(int y)
{
    const win::Rect rows = m_view.viewport();
    // Both edges count as inside: with rows from 40 to 400, y 401 scrolls down, 39 scrolls up, and
    // 40 and 400 do neither.
    const int direction = y > rows.bottom ? 1 : y < rows.top ? -1 : 0;
    // Only a change of direction touches the timer. Setting it again on every move would restart
    // its interval, and a pointer in motion would hold up the scrolling.
    if (std::exchange(m_scrollDirection, direction) == direction) return;
    if (direction != 0)
        m_view.setTimer(ViewTimer::RowAutoScroll, AutoScrollInterval);
    else
        m_view.killTimer(ViewTimer::RowAutoScroll);
}

// Also stops the scrolling. Returns whether a smart update is due.
bool ListDragHandler::clearDropTarget()
{
    // The top edge counts as inside the rows, so aiming there gives direction 0 and kills a
    // running timer.
    aimAutoScroll(m_view.viewport().top);
    return m_view.getModel().setDropTargetRow(NoRow, m_view.getSide(), true);
}
