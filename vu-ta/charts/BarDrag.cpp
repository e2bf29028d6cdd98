/*
 * Lets the user drag a task's bar and turns each step of the drag into a new start for the task. A
 * press on a movable bar fills `m_move`, every further step moves the outline and then writes the
 * start and recalculates the plan, and the end of the drag empties `m_move` again. All steps need
 * that state, so whether it is set decides which messages are taken here. Outline and bars are in
 * content coordinates and the pointer is in client coordinates, with the chart's scroll offset
 * between them.
 */
#include "vu-ta/charts/BarDrag.h"

#include "basekit/Calendar.h"
#include "planstore/model/Model.h"
#include "schedcore/ProjectCalculation.h"
#include "vu-ta/charts/ChartView.h"
#include "vu-ta/controls/RedrawLock.h"
#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Calculating.h"
#include "vu-ta/document/operations/Sprints.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

constexpr int FrameThickness = 3;

// The start that a task gets when its bar is taken to a minute.
unsigned snapStart(const CITask& task, unsigned minute)
{
    const CachedTask facts(task);
    const bool fixed = task->getScheduleType() == eScheduleType::FixedStart;
    // The third argument lies one day before the wanted minute. It is held at 0, as the unsigned
    // subtraction would wrap round on the first day.
    if (fixed && facts.hasLinkedObject() && !facts.isMilestone())
        minute = moveOffNonWorkingDays(task, minute, minute - std::min(minute, MinutesPerDay), true);
    const bool wholeDays = fixed || facts.hasChildTasks() || facts.isMilestone();
    // Rounds down to midnight: with 1440 minutes to a day, minute 3000 becomes 2880. Other tasks
    // keep the exact minute.
    return wholeDays ? minute - minute % MinutesPerDay : minute;
}

void placeTask(const CITask& task, unsigned start)
{
    const CachedTask facts(task);
    // A milestone is only aligned and has its calculated values refreshed; it returns before the
    // project calculation below.
    if (facts.isMilestone()) {
        task->setStartTime(start);
        ProjectCalculation::alignMilestoneTask(task);
        return refreshCalculatedValues();
    }
    // A sprint needs its start stored before the sprints are aligned, and still goes through the
    // calculation after that.
    if (facts.isSprint()) {
        task->setStartTime(start);
        alignSprints(task);
    }
    calculateProjectTimed(task, start);
}

} // namespace

win::Result BarDrag::onMessage(const win::Message& message)
{
    if (message.id == WM_TIMER && message.timerId() == win::Id(ViewTimer::BarAutoScroll)) {
        // Each tick scrolls once, because the timer is stopped here and only `scrollAtEdge` sets
        // it again. A tick that comes after the drag has ended finds no `m_move` and does nothing.
        m_chart.killTimer(ViewTimer::BarAutoScroll);
        if (m_move) m_chart.scrollBy(m_move->edgeScroll);
        return win::Handled;
    }
    if (message.id != DragInfoMessage) return win::Declined;

    const eDragCode code = dragCodeOf(message);
    DragInfo& info = message.record<DragInfo>();
    // A declined start goes on to the chart's other gestures, which may make a different drag of
    // it.
    if (code == eDragCode::DragStart) return beginBarDrag(info) ? win::Result(TRUE) : win::Declined;
    if (info.kind != eDragKind::DragBar || !m_move) return win::Declined;

    // Whatever else ends the drag, there is nothing left to apply, as each step has already
    // changed the plan.
    if (code != eDragCode::DragOver)
        endBarDrag();
    else if (info.dragging)
        moveBar(*m_move, info.point);
    return TRUE;
}

void BarDrag::drawFrame(HDC dc) const
{
    if (m_move)
        win::invertHalftoneFrame(dc, m_move->frame.moved(-m_chart.scrollOffset()),
                                 m_chart.getUi().scaleX(FrameThickness));
}

bool BarDrag::beginBarDrag(DragInfo& info)
{
    if (info.rightButton || (info.leftButton && (win::isControlDown() || win::isAltKeyDown()))) return false;
    const int row = m_chart.hitTestBar(info.point);
    const CachedTask task(CITask{m_chart.getRows().getObjectAt(row)});
    if (!task.canEditStartDate() || task.isReadOnly()) return false;

    const win::Rect bar = m_chart.getBarRect(row);
    info.kind = eDragKind::DragBar;
    info.sourceItem = task.getTask();
    // With the bar at content x 500, a scroll offset of 300 and the pointer at client x 220, the
    // grab offset is 20. `m_move` must be filled before `setFrame`, which writes into it.
    m_move = Move{.task = task.getTask(),
                  .grabOffset = info.point.x + m_chart.scrollOffset().x - bar.left,
                  .pointerX = info.point.x};
    setFrame(bar);
    m_chart.setCurrentRow(row);
    m_chart.paintNow();
    return true;
}

void BarDrag::moveBar(Move& move, win::Point pointer)
{
    ::SetCursor(getCursor(Cursor::MoveSideways));
    const int left = pointer.x + m_chart.scrollOffset().x - move.grabOffset;
    // A repeated message at the same place does nothing, but a still pointer over a scrolled chart
    // counts as a step. `left` is empty at first, so the first step always passes.
    if (std::exchange(move.left, left) == left) return;

    const unsigned projectStart = m_chart.getManager().getRoot()->getProjectRoot()->getStartDay() * MinutesPerDay;
    // Only the time is held at the project's start; the outline below goes where the pointer takes
    // it.
    const unsigned minute = std::max(xToMinute(m_chart.getTimeScale(), left), projectStart);
    const unsigned day = minute / MinutesPerDay;
    if (DocumentHost* const frame = m_chart.getManager().getMainFrame())
        frame->setStatusPaneText(StatusPane::ChartDate, L"--> " + Calendar::getString(day));
    {
        // However much the step changes, the chart is painted once.
        const RedrawLock lock(m_chart);
        setFrame(move.frame.moved(left - move.frame.left, 0));
        keepDragVisible(move, day, pointer.x);
        scrollAtEdge(move, pointer.x);
        // Has to come last, since the calculation can end the drag and destroy `move`.
        applyStart(move, snapStart(move.task, minute));
    }
    m_chart.paintNow();
}

void BarDrag::applyStart(Move& move, unsigned start)
{
    // Many pixels can snap to one start, and only a different one is worth a calculation.
    if (std::exchange(move.start, start) == start) return;
    // A copy, because `move` may be gone by the time the task's row is looked up.
    const CITask task = move.task;
    const sptr<CIDB> database = m_chart.getManager().getDatabase();
    const auto modifications = database->getModificationCount();
    {
        const DatabaseUpdateLock update(AfterUpdate::KeepPosition);
        placeTask(task, start);
        m_chart.getModel().setPendingSelection(task);
    }
    // The calculation may have had the row filtered away, or ended the drag and with it `move`.
    const win::Rect bar = m_chart.getBarRect(m_chart.getRows().indexOfObject(task));
    // If placing the task changed nothing, the outline stays at the pointer instead of jumping
    // back to the bar.
    if (m_move && database->getModificationCount() != modifications && !bar.isEmpty()) setFrame(bar);
}

void BarDrag::keepDragVisible(Move& move, unsigned day, int pointerX)
{
    const TimeScale& scale = m_chart.getTimeScale();
    const XRange view = m_chart.getVisibleRange();
    const int previousX = std::exchange(move.pointerX, pointerX);
    // The pointer's earlier position gets the view's left edge added, so that both ends of the
    // range are content coordinates.
    m_chart.scrollBy(followDistance({scale.dayToX(day), view.left + previousX}, view, pointerX - previousX,
                                    static_cast<int>(scale.dayWidth16)));
}

void BarDrag::scrollAtEdge(Move& move, int pointerX)
{
    const UiResources& ui = m_chart.getUi();
    // The edge zones are judged at 96 DPI, so position and width are unscaled first and the
    // resulting distance is scaled back.
    const std::optional<EdgeScroll> step =
        edgeScrollAt(ui.unscaleX(pointerX), ui.unscaleX(m_chart.clientRect().width()));
    if (!step) return m_chart.killTimer(ViewTimer::BarAutoScroll);
    move.edgeScroll = ui.scaleX(step->distance);
    m_chart.setTimer(ViewTimer::BarAutoScroll, std::chrono::milliseconds(step->delayMilliseconds));
}

void BarDrag::endBarDrag()
{
    // Must precede the reset: `setFrame` goes through `m_move` to find the old outline and have it
    // repainted.
    setFrame({});
    m_move.reset();
    m_chart.killTimer(ViewTimer::BarAutoScroll);
    // While a drag is active `updateLayout` holds the start of the axis, so it can only catch up
    // after the reset.
    m_chart.updateLayout();

    constexpr int Margin = 2;
    const win::Rect bar = m_chart.getBarRect(m_chart.getCurrentRow());
    if (bar.left < 0 || bar.right > totalWidth(m_chart.getTimeScale()))
        m_chart.getModel().smartUpdate(eViewUpdate::None, eModelUpdate::Nodes); // which extends the time axis
    else if (!bar.isEmpty())
        m_chart.showRange({bar.left, bar.right + m_chart.getUi().scaleX(Margin)});
}

void BarDrag::setFrame(const win::Rect& frame)
{
    // The list is evaluated from left to right, so the first area is the old outline and the
    // second the new one.
    for (const win::Rect& area : {std::exchange(m_move->frame, frame), frame})
        m_chart.invalidate(area.moved(-m_chart.scrollOffset()));
}
