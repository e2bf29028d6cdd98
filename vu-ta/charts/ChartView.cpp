/*
 * Shows the rows of the plan as bars on a time axis, and handles scrolling, zooming, tooltips and
 * the keyboard. A message is offered to the bar drag, then to the other gestures, then to the
 * cases here, and what is left goes to `RowView`. The time scale is the shared state: after a
 * change to it the backdrop's strips are stale and positions in pixels mean other days, so
 * `rescale` and `updateLayout` redraw, end a running glide where positions have moved, and place
 * the view again.
 */
#include "vu-ta/charts/ChartView.h"

#include "basekit/Calendar.h"
#include "basekit/ScopedValue.h"
#include "planstore/model/Model.h"
#include "vu-ta/controls/GuiUtilities.h"
#include "vu-ta/controls/RedrawLock.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/tasks/CellTexts.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/settings/developer/TaskDebugDetailsDialog.h"
#include "vu-ta/win/Gdi.h"
#include "vu-ta/win/Input.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

namespace {

constexpr std::chrono::milliseconds GlideInterval{10};

// A strong link can push a milestone past its stored day.
unsigned dayOfMilestone(const RowNode& milestone)
{
    return milestone.task->getCalculatedStartTime() / MinutesPerDay;
}

void showDebugDetails(const CITask& task)
{
    if (task) CTaskDebugDetailsDialog{task}.doModal();
}

} // namespace

ChartView::ChartView(const UiResources& ui, DatabaseManager& manager, DataModel& model, RowSide side)
    : RowView(ui, manager, model, side), m_backdrop(ui, m_scale, getRows()), m_bars(model, side, m_scale)
{
    // The width of a day, like every distance, is given at 96 DPI.
    m_scale.dayWidth16 = limitDayWidth(ui.scaleX(static_cast<int>(m_scale.dayWidth16)));
    setBarPolicy(win::Axis::Vertical, win::BarPolicy::AlwaysHidden);
}

void ChartView::setDayWidth(int dayWidth)
{
    // Anchor 0 keeps the day at the left edge where it is.
    rescale(limitDayWidth(dayWidth), 0);
}

void ChartView::zoom(Zoom direction, int clientX)
{
    const int limit = getUi().scaleX(direction == Zoom::In ? getMaxPixelsPerDay() : getMinPixelsPerDay());
    // A pointer outside the window counts as being at the nearer edge.
    rescale(zoomedDayWidth(m_scale.dayWidth16, direction, limit), std::clamp(clientX, 0, clientRect().width()));
}

unsigned ChartView::dayAt(int clientX) const
{
    return xToMinute(m_scale, clientX + scrollOffset().x) / MinutesPerDay;
}

XRange ChartView::getVisibleRange() const
{
    return {scrollOffset().x, scrollOffset().x + clientRect().width()};
}

void ChartView::showRange(XRange range)
{
    const XRange view = getVisibleRange();
    if (view.width() == 0) return;
    // Ended before the new steps are computed, so that they start from where the view now stands.
    endGlide();
    constexpr int Margin = 10;
    // When the range needs no scrolling the target is the present position, and the next line
    // returns.
    const int target = std::clamp<int>(scrollPosToShow(range, view, getUi().scaleX(Margin)).value_or(view.left), 0,
                                       maxScrollOffset().x);
    if (target == view.left) return;

    // `onGlideTimer` takes steps from the back, so the last element is the first position to be
    // shown.
    m_scrollSteps = computeScrollSteps(view.left, target);
    setTimer(ViewTimer::SmoothScroll, GlideInterval);
}

void ChartView::showDayRange(DayRange days)
{
    const auto xOf = [&](unsigned day) {
        // Holds a day within the axis: on one from 100 to 200, day 250 counts as 200. Unlike
        // `std::clamp` this is also defined when the last day lies before the first, and then
        // gives the first.
        return m_scale.dayToX(std::max(std::min(day, m_scale.lastDay), m_scale.firstDay));
    };
    showRange({xOf(days.first), xOf(days.last)});
}

void ChartView::scrollBy(int distance)
{
    // A glide left running would pull the view back to its own path at the next tick.
    endGlide();
    scrollTo(win::Axis::Horizontal, scrollOffset().x + distance);
}

win::Rect ChartView::getBarRect(int row)
{
    const GraficsObject* const bar = m_bars.getBar(row);
    // In content coordinates. A row without a bar gives an empty rectangle, which callers must
    // test for.
    return bar ? bar->getRect() : win::Rect();
}

int ChartView::hitTestBar(win::Point client)
{
    // Bars scrolled up beneath the header cannot be hit.
    return client.y > headerHeight() ? m_bars.hitTestBar(client + scrollOffset()) : NoRow;
}

CITask ChartView::hitTestMilestone(win::Point client) const
{
    if (client.y < headerHeight()) return {};
    const unsigned day = dayAt(client.x);
    // The marker runs through every row, so the height of the pointer does not matter. If several
    // milestones share the day, the first in the list is taken.
    for (const RowNode* milestone : getRows().getMilestones())
        if (dayOfMilestone(*milestone) == day) return milestone->task;
    return {};
}

void ChartView::onListChanged(eViewUpdate changes, const IdSet& changedObjects)
{
    using enum eViewUpdate;
    RowView::onListChanged(changes, changedObjects);
    if (!m_hwnd) return;
    if (hasAny(changes, DateRangeChanged)) updateLayout();
    if (hasAny(changes, SettingsChanged)) redrawAll();
    if (hasAny(changes, RelayoutBars)) invalidate();
    // Follows the layout, so that the columns to repaint are worked out with the new scale. It
    // costs little when no milestone has moved, as only changed days are invalidated.
    rebuildMilestoneDays();

    if (hasAny(changes, ViewReset | NewDatabase)) {
        // A gesture or glide begun on the old content would go on with positions that no longer
        // apply.
        m_gestures.cancel();
        endGlide();
        placeView(0);
    }
    // The chart must not slide away under a pointer that has hold of it.
    if (!m_gestures.isPressed()) showCurrentObject();
}

win::Result ChartView::onMessage(const win::Message& message)
{
    // Stays set for messages that are handled within a timer's message, and returns to its former
    // value at the end.
    const ScopedValue busy{viewTimerBusy, viewTimerBusy || message.id == WM_TIMER};
    if (const win::Result result = onGesture(message)) return result;

    switch (message.id) {
    case WM_TIMER:
        if (message.timerId() == win::Id(ViewTimer::SmoothScroll)) onGlideTimer();
        break;
    case WM_MOUSEMOVE: showDateInStatusBar(message.point().x); break;
    case WM_LBUTTONDBLCLK: onDoubleClick(message.point()); return win::Handled;
    case WM_MOUSEWHEEL:
        if (const win::Result result = onMouseWheel(message)) return result;
        break;
    case WM_HSCROLL:
    // The user's own scrolling takes over from the glide; `RowView` then carries it out.
    case WM_MOUSEHWHEEL: endGlide(); break;
    case WM_KEYDOWN: onKeyDown(message); return win::Handled;
    case WM_KEYUP:
        if (message.key() != VK_APPS) break;
        // The partner gets the press of this key from `onKeyDown`, and Windows asks for a context
        // menu on its release, so the partner needs both.
        getPartnerWindow().post(message.id, message.wParam, message.lParam);
        return win::Handled;
    case WM_KILLFOCUS: getTooltip().hideTooltip(); break;
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED: redrawAll(); break;
    }
    return RowView::onMessage(message);
}

void ChartView::showBar(int row)
{
    const win::Rect bar = getBarRect(row);
    if (!bar.isEmpty()) showRange({bar.left, bar.right});
}

void ChartView::paint(HDC dc, const win::Rect& area)
{
    m_backdrop.draw(dc, area, clientRect().width(), scrollOffset());
    // While a script runs only the backdrop is painted.
    if (isScriptRunning()) return;

    // Keeps bars and outline off the header, which the backdrop has already drawn.
    const win::ClipScope rows(dc, area.intersection(viewport()));
    m_bars.draw(dc, scrollOffset());
    m_barDrag.drawFrame(dc);
}

// When the plan comes to start on another day, the view stays on the days that it shows.
void ChartView::updateLayout()
{
    DayRange days = getModel().getVisibleRange();
    // A bar that took the start of the axis along would run away from the pointer.
    if (m_barDrag.isActive()) days = {m_scale.firstDay, std::max(days.last, m_scale.lastDay)};
    // Measured on the old scale, before it changes. If the plan now starts 3 days earlier at 20
    // pixels a day, the new first day is at -60 and the shift is 60, so a view at 100 moves to 160
    // and shows the same days.
    const int shift = -m_scale.dayToX(days.first);
    const int scrollX = scrollOffset().x;
    if (days != DayRange{m_scale.firstDay, m_scale.lastDay}) {
        m_scale.firstDay = days.first;
        m_scale.lastDay = days.last;
        redrawAll();
    }
    // The remaining steps of a glide were computed for the old start of the axis.
    if (shift != 0) endGlide();
    // Needed even when the days are unchanged, as the content width also depends on the window's
    // width.
    placeView(scrollX + shift);
}

// The content reaches past the last day where that is needed, or a plan that ends within the window would jump.
void ChartView::placeView(int left)
{
    const int axis = totalWidth(m_scale);
    const int offset = std::clamp(left, 0, axis);
    // With an axis of 1000, a window of 800 and an offset of 600, the content becomes 1400 wide.
    // At offset 0 the axis alone decides.
    const int needed = offset > 0 ? offset + clientRect().width() : 0;
    // The width is set before the offset, which has to fit within it.
    setContentWidth(std::max(axis, needed), m_scale.pixelsPerDay() * DaysPerWeek);
    setScrollOffset({offset, scrollOffset().y});
}

std::wstring ChartView::getTooltipText(win::Point point)
{
    if (point.y < headerHeight()) return formatLongDate(dayAt(point.x));
    const int row = hitTestBar(point);
    // A bar under the pointer takes precedence over a milestone's marker in the same place.
    const CITask task = row != NoRow ? CITask{getRows().getObjectAt(row)} : hitTestMilestone(point);
    return task ? buildTaskTooltipText(task) : std::wstring();
}

void ChartView::invalidateChanges(win::InvalidArea& area)
{
    RowView::invalidateChanges(area);
    area.add(m_bars.takeInvalidArrowRect(clientRect(), scrollOffset()));
}

void ChartView::invalidateRow(int row, bool wholeRow, win::InvalidArea& area)
{
    if (wholeRow) area.add(getRowRect(row));
    if (GraficsObject* const bar = m_bars.getBar(row)) area.add(bar->takeInvalidRect(scrollOffset()));
}

void ChartView::onScrolled(win::Point previousOffset)
{
    // The labels of the bars that cross the left edge do not move with the other pixels.
    if (scrollOffset().x != previousOffset.x) invalidate();
    RowView::onScrolled(previousOffset);
}

void ChartView::rescale(unsigned dayWidth, int anchorX)
{
    if (dayWidth == m_scale.dayWidth16) return;
    const RedrawLock lock(m_hwnd, RedrawLock::Repaint::Now);
    // The old scale is kept to find which day the anchor was on.
    const TimeScale before = m_scale;
    const int anchor = anchorX + scrollOffset().x;
    m_scale.dayWidth16 = dayWidth;
    getTooltip().hideTooltip();
    endGlide();
    redrawAll();
    // The day under the anchor stays put: with the anchor at 400 and a scroll offset of 600 it is
    // at content x 1000. Twice the day width takes it to 2000, and the view goes to 1600.
    placeView(rescaledX(before, m_scale, anchor) - anchorX);
}

void ChartView::redrawAll()
{
    // Invalidating the window alone would only copy the old strips again.
    m_backdrop.invalidate();
    invalidate();
}

void ChartView::rebuildMilestoneDays()
{
    std::set<unsigned> days;
    for (const RowNode* milestone : getRows().getMilestones())
        days.insert(dayOfMilestone(*milestone));

    const win::Rect rows = viewport();
    for (const unsigned day : m_backdrop.setMilestoneDays(std::move(days))) {
        const XRange column = dayColumn(m_scale, day);
        // Only x is shifted by the scroll offset, since the viewport's top and bottom are already
        // client coordinates.
        invalidate(win::Rect(column.left, rows.top, column.right, rows.bottom).moved(-scrollOffset().x, 0));
    }
}

void ChartView::endGlide()
{
    if (!isGliding()) return;
    m_scrollSteps.clear();
    killTimer(ViewTimer::SmoothScroll);
}

win::Result ChartView::onGesture(const win::Message& message)
{
    // A drag message ends the glide, as both would scroll the chart.
    if (message.id == DragInfoMessage) endGlide();
    // The bar drag comes first, so that a press on a movable bar does not start another gesture.
    const win::Result result = m_barDrag.onMessage(message);
    return result ? result : m_gestures.onMessage(message);
}

void ChartView::onGlideTimer()
{
    // The timer stops along with the last step. A tick that was already under way when the steps
    // were cleared finds none and returns.
    if (m_scrollSteps.size() <= 1) killTimer(ViewTimer::SmoothScroll);
    if (m_scrollSteps.empty()) return;
    const int position = m_scrollSteps.back();
    m_scrollSteps.pop_back();
    scrollTo(win::Axis::Horizontal, position);
}

void ChartView::showDateInStatusBar(int clientX) const
{
    DocumentHost* const frame = getManager().getMainFrame();
    if (!frame) return;
    const unsigned day = dayAt(clientX);
    const CIRoot root = getManager().getRoot();
    const CIProjectRoot project = root ? root->getProjectRoot() : CIProjectRoot{};
    // With a project the day is shown with its offset from the start, and otherwise as a plain
    // date.
    frame->setStatusPaneText(StatusPane::ChartDate,
                             project ? formatDayAndOffset(day, project->getStartDay()) : Calendar::getString(day));
}

void ChartView::onDoubleClick(win::Point point)
{
    setFocus();
    getTooltip().hideTooltip();
    const int row = rowAtY(point.y);
    if (point.y < headerHeight())
        showDayRange({Calendar::today() - DaysPerWeek, Calendar::today() + DaysPerWeek});
    else if (win::isControlDown() && win::isShiftDown() && win::isAltKeyDown())
        showDebugDetails(CITask{getRows().getObjectAt(row)});
    else if (row != NoRow)
        toggleRowExpanded(row);
}

win::Result ChartView::onMouseWheel(const win::Message& message)
{
    // Wheel messages carry screen coordinates, unlike the other mouse messages here.
    const win::Point point = toClient(message.point());
    const bool overHeader = point.x >= 0 && point.y >= 0 && point.y < headerHeight();
    // Over the rows the wheel zooms only with Ctrl; otherwise it is left to `RowView`.
    if (!overHeader && !message.keys().control()) return win::Declined;
    // During a press the wheel is swallowed without zooming, so the chart keeps its scale under
    // the held pointer.
    if (!m_gestures.isPressed()) zoom(message.wheelDelta() < 0 ? Zoom::Out : Zoom::In, point.x);
    return win::Handled;
}

void ChartView::onKeyDown(const win::Message& message)
{
    // Keys are dropped while the mouse holds something, and the partner does not get them either.
    if (m_gestures.isPressed()) return;
    const UINT key = message.key();
    if ((key == VK_LEFT || key == VK_RIGHT) && !win::isControlDown() && !win::isShiftDown()) {
        // Sent as a scroll message, so that a running glide ends just as with the scroll bar.
        send(WM_HSCROLL, key == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT);
    } else if ((key == VK_UP || key == VK_DOWN) && win::isControlDown()) {
        const win::Rect bar = getBarRect(getCurrentRow()).moved(-scrollOffset());
        // Zooms around the middle of the current bar, or of the window when the row has none. A
        // bar out of view is no problem, because `zoom` limits the anchor to the window.
        zoom(key == VK_UP ? Zoom::In : Zoom::Out, (bar.isEmpty() ? clientRect() : bar).center().x);
    } else {
        // All other keys are the partner's. They are posted, so it handles them after this message
        // is done.
        getPartnerWindow().post(message.id, message.wParam, message.lParam);
    }
}
