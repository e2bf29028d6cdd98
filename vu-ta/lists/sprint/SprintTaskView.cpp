#include "vu-ta/lists/sprint/SprintTaskView.h"

#include "planstore/model/Model.h"
#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/operations/Creating.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/lists/sprint/BoardPainting.h"
#include "vu-ta/lists/sprint/CardDrops.h"
#include "vu-ta/lists/sprint/SprintCard.h"
#include "vu-ta/win/Input.h"

#include <algorithm>

namespace {

/// What a row has beyond its two lines, at 96 DPI.
constexpr int RowPadding = 6;

} // namespace

CSprintTaskView::CSprintTaskView(const UiResources& ui, DatabaseManager& manager, DataModel& model)
    : SprintView(ui, manager, model), m_tooltip(*this, ui)
{
    // The bar comes only with more rows than the board can show. Its coming narrows every card, but the rows keep
    // their height, so it cannot go again for want of room.
    setBarPolicy(win::Axis::Vertical, win::BarPolicy::HideWhenUnused);
}

CSprintTaskView::~CSprintTaskView()
{
    m_editing.cancel();
    destroy();
}

// The cells

CellGrid& CSprintTaskView::getGrid() const
{
    return getModel().getSprintBoard();
}

int CSprintTaskView::headerHeight() const
{
    return getUi().getDoubleLineHeight();
}

int CSprintTaskView::rowHeight() const
{
    return 2 * getUi().getLineHeight() + getUi().scaleY(RowPadding);
}

BoardLayout CSprintTaskView::getLayout() const
{
    const CellGrid& grid = getGrid();
    return {.rows = grid.getRows(),
            .columns = grid.getColumns(),
            .columnsPerGroup = grid.getColumnsPerGroup(),
            .client = clientRect().size(),
            .headerHeight = headerHeight(),
            .rowHeight = rowHeight(),
            .scrollY = scrollOffset().y};
}

CITask CSprintTaskView::getTaskAt(int index) const
{
    const BoardCell* card = getGrid().at(index);
    return card ? card->task : CITask{};
}

CITask CSprintTaskView::findCard(int start, int step) const
{
    const int count = getLayout().cellCount();
    for (int index = start; index >= 0 && index < count; index += step) {
        if (CITask task = getTaskAt(index)) return task;
    }
    return {};
}

// Showing them

void CSprintTaskView::paint(HDC dc, const win::Rect& area) const
{
    paintBoard(dc, area, getGrid(), getLayout(), getUi());
}

void CSprintTaskView::updateLayout()
{
    m_tooltip.hideTooltip();
    setScrollLine({1, rowHeight()});
    setScrollSize({0, getGrid().getRows() * rowHeight()});
    m_editing.followCard();
}

void CSprintTaskView::ensureCurrentVisible()
{
    const int current = getGrid().getCurrentCell();
    // A pressed card stays under the pointer.
    if (current == NoRow || viewport().isEmpty() || m_gestures.isPressed()) return;
    const int top = current / getGrid().getColumns() * rowHeight();
    const int leastOffset = top + rowHeight() - viewport().height();
    setScrollOffset({0, std::min(top, std::max<int>(scrollOffset().y, leastOffset))});
}

void CSprintTaskView::onScrolled(win::Point)
{
    m_tooltip.hideTooltip();
    m_editing.followCard();
}

void CSprintTaskView::onListChanged(eViewUpdate changes, const IdSet& changedObjects)
{
    using enum eViewUpdate;
    if (!hwnd()) return;
    if (hasAny(changes, SprintBoardChanged | SettingsChanged | NewDatabase | ViewReset)) {
        updateLayout();
    } else if (!changedObjects.empty()) {
        invalidate(viewport()); // a card also shows what belongs to its resource and its children
    } else {
        const BoardLayout layout = getLayout();
        for (const int index : getGrid().getChangedCells())
            invalidate(layout.getCellRect(index));
    }
    ensureCurrentVisible();
    // Keys that change the plan reach the frame's commands, not this window, and so the tip would keep old values.
    if (m_tooltip.isShown()) showTooltipAt(m_tooltip.getPoint());
}

// The keys

void CSprintTaskView::onKeyDown(UINT key)
{
    CellGrid& grid = getGrid();
    if (const std::optional<int> next = getLayout().getIndexAfterKey(key, win::isControlDown(), grid.getCurrentCell()))
        return grid.select(*next);

    DocumentHost* const frame = getManager().getMainFrame();
    if (key == VK_INSERT)
        insertCard();
    else if (key == VK_DELETE && frame && selectCurrentCard())
        frame->sendCommand(Command::Delete);
    else if (key == VK_APPS && selectCurrentCard())
        showItemMenu(getLayout().getCellRect(grid.getCurrentCell()).topLeft());
    else if (key == VK_F2 && selectCurrentCard())
        m_editing.startEditing(grid.getCurrentCell(), TaskColumn::Name);
}

/// The current cell stays while another view selects something that is not on the board, but commands act on the
/// current object. False when the cell holds no card.
bool CSprintTaskView::selectCurrentCard()
{
    const int current = getGrid().getCurrentCell();
    if (!getTaskAt(current)) return false;
    getGrid().select(current);
    return true;
}

/// A story in the column of the stories, and a task in those of the tasks.
void CSprintTaskView::insertCard()
{
    const int current = getGrid().getCurrentCell();
    const int columns = getGrid().getColumns();
    const int column = current % columns;
    if (current == NoRow || column == CellGrid::SprintColumn) return;

    const int parentColumn = column == CellGrid::StoryColumn ? CellGrid::SprintColumn : CellGrid::StoryColumn;
    const int rowStart = current - column;
    // The row of a sprint without stories has none above it that would be its own.
    if (parentColumn == CellGrid::StoryColumn && getTaskAt(rowStart) && !getTaskAt(rowStart + parentColumn)) return;

    const CITask parent = findCard(rowStart + parentColumn, -columns);
    if (!parent) return;
    selectCurrentCard();
    m_editing.postEditItem(insertNewTask(parent), TaskColumn::Name);
}

void CSprintTaskView::showItemMenu(win::Point point) const
{
    if (DocumentHost* const frame = getManager().getMainFrame()) frame->trackItemContextMenu(toScreen(point));
}

// The mouse

void CSprintTaskView::showTooltipAt(win::Point client)
{
    if (getActiveEditor()) return;
    m_tooltip.showTooltip(buildTaskTooltipText(getTaskAt(getLayout().getIndexAt(client))), client);
}

void CSprintTaskView::prepareGesture()
{
    m_tooltip.hideTooltip();
    m_editing.finish();
}

void CSprintTaskView::onDoubleClick(win::Point point)
{
    const BoardLayout layout = getLayout();
    const int index = layout.getIndexAt(point);
    const CITask task = getTaskAt(index);
    if (!task || !task->isWritable()) return;

    for (const TaskColumn part : CardParts) {
        if (getSprintCellRect(part, layout.getCellRect(index), getUi()).contains(point))
            m_editing.postEditItem(task, part);
    }
}

/// A row for each notch, since the rows are high.
void CSprintTaskView::onWheel(int delta)
{
    m_editing.finish();
    scrollTo(win::Axis::Vertical, scrollOffset().y - ::MulDiv(delta, rowHeight(), WHEEL_DELTA));
}

void CSprintTaskView::onDragInfo(eDragCode code, DragInfo& info)
{
    switch (code) {
    case eDragCode::DragStart: return onDragStart(info);
    case eDragCode::DragOver: return onDragOver(info);
    case eDragCode::DragDrop: return info.dragging ? onDrop(info) : onClick(info);
    case eDragCode::DragHold:
    case eDragCode::DragCancel: return;
    }
}

void CSprintTaskView::onDragStart(DragInfo& info)
{
    const CITask task = getTaskAt(getLayout().getIndexAt(info.point));
    info.kind = task ? eDragKind::DragStory : eDragKind::DragPlain;
    if (!task) return;
    info.sourceItem = task;
    info.anyWindow = true;
    getModel().showItem(task);
}

void CSprintTaskView::onDragOver(const DragInfo& info)
{
    if (info.kind == eDragKind::DragPlain) return m_gestures.panView(info.point);

    const std::optional<BoardColumn> column = getLayout().getColumnAt(info.point.x);
    if (!info.dragging || !column) return;
    if (column == BoardColumn::Sprints)
        win::setSystemCursor(IDC_NO);
    else
        ::SetCursor(getCursor(Cursor::MoveCard));
}

void CSprintTaskView::onDrop(const DragInfo& info)
{
    const BoardLayout layout = getLayout();
    if (const std::optional<BoardColumn> column = layout.getColumnAt(info.point.x))
        dropCard(CITask{info.sourceItem}, *column, getTaskAt(layout.getIndexAt(info.point)), win::isShiftDown());
}

void CSprintTaskView::onClick(const DragInfo& info)
{
    const int index = getLayout().getIndexAt(info.point);
    if (index == NoRow) return;
    getGrid().select(index);
    if (info.rightButton && getTaskAt(index)) showItemMenu(info.point);
}

win::Result CSprintTaskView::onMessage(const win::Message& message)
{
    constexpr LRESULT Answered = 1;
    m_tooltip.observe(message);
    if (const win::Result result = m_gestures.onMessage(message)) return result;
    if (const win::Result result = m_editing.onMessage(message)) return result;
    if (message.id == DragInfoMessage) {
        onDragInfo(dragCodeOf(message), message.record<DragInfo>());
        return Answered;
    }

    switch (message.id) {
    case WM_DESTROY: m_editing.cancel(); break;
    // The position that an edit keeps is to be that among the tasks: among the resources, another task may take it.
    case WM_SETFOCUS: getModel().setActiveSide(RowSide::Tasks); break;
    case WM_VSCROLL: m_editing.finish(); break;
    case WM_MOUSEWHEEL: onWheel(message.wheelDelta()); return win::Handled;
    case WM_LBUTTONDBLCLK: onDoubleClick(message.point()); return win::Handled;
    case WM_KEYDOWN: onKeyDown(message.key()); return win::Handled;
    }
    return SprintView::onMessage(message);
}
