/*
 * Shows a resource as a framed strip of days, each day a small picture of how its working minutes
 * are used. The layout step calls measure, which spans the bar over the days of the resource's
 * assigned tasks, and draw later works from that rectangle. The days in the clip box are put
 * together on a PixelCanvas by drawDays and copied in one go, and the frame follows on top.
 */
#include "vu-ta/document/bars/ResourceBar.h"

#include "basekit/Calendar.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/bars/PixelCanvas.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace {

constexpr int FrameWidth = 2;
constexpr int OuterCorner = 5;
constexpr int InnerCorner = 2;

DayRange bookedDaysOf(const CIResource& resource)
{
    DayRange days;
    // Both ends of the range are whole days and belong to it: at 1440 minutes to the day, a task
    // from minute 4000 to 7000 takes in days 2 to 4. Assignments whose parent is no task are
    // passed over.
    for (const CIResourceAssignment& assignment : referrersOf<CIIResourceAssignment>(resource))
        if (const CITask task{assignment->getParent()})
            days.include({task->getStartTime() / MinutesPerDay, task->getCalculatedEndTime() / MinutesPerDay});
    return days;
}

// The cell's pixels stand for the day's working minutes, row by row.
void drawResourceDaySegment(PixelCanvas& canvas, const win::Rect& cell, const DayPiece& piece, int workingTime,
                            COLORREF color)
{
    const std::int64_t width = cell.width();
    const auto pixelAt = [&](int minute) {
        // Rounds to the nearest pixel. A piece that starts at the minute where another ends gets
        // the same pixel for it, so they neither overlap nor leave a gap. Minutes past the working
        // time are held at the cell's end. The division needs a working time above zero, which
        // drawDays sees to.
        return (std::min(minute, workingTime) * width * cell.height() + workingTime / 2) / workingTime;
    };
    const std::int64_t end = pixelAt(piece.start + piece.amount);
    // One fill for each pixel row touched. In a cell of 8 by 10 pixels and 480 working minutes, a
    // piece of 120 minutes from minute 60 covers pixels 10 to 29: six in row 1 from column 2, all
    // eight of row 2, and six in row 3.
    for (std::int64_t pixel = pixelAt(piece.start); pixel < end;) {
        const std::int64_t column = pixel % width;
        const std::int64_t count = std::min(width - column, end - pixel);
        const win::Point origin =
            cell.topLeft() + win::Point(static_cast<int>(column), static_cast<int>(pixel / width));
        canvas.fill({origin, win::Size(static_cast<int>(count), 1)}, color);
        pixel += count;
    }
}

/// Two lines of the frame colours, each as wide as the screen's resolution asks for.
void drawBarFrame(const UiResources& ui, HDC dc, const win::Rect& bar, UiColor outer, UiColor inner)
{
    const win::SavedDc saved(dc);
    const int outerCorner = ui.scaleX(OuterCorner), innerCorner = ui.scaleX(InnerCorner);
    const int stroke = ui.scaleX(1);
    // A bar can be wider than GDI's coordinates, so its ends are drawn just out of sight.
    const win::Rect frame = bar.intersection(win::clipBox(dc).inflated(2 * outerCorner, bar.height()));
    ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::SelectObject(dc, ui.getOutlinePen(outer));
    ::RoundRect(dc, frame.left, frame.top, frame.right, frame.bottom, outerCorner, outerCorner);
    ::SelectObject(dc, ui.getOutlinePen(inner));
    const win::Rect within = frame.deflated(stroke, stroke);
    ::RoundRect(dc, within.left, within.top, within.right, within.bottom, innerCorner, innerCorner);
}

} // namespace

GraficsObject::Shape ResourceBar::measure(const BarContext& context, int row)
{
    if (!m_object) return {};
    const TimeScale& scale = context.scale;
    DayRange days = bookedDaysOf(m_object);
    // A resource without bookings still gets a bar, one day wide at the start of the scale.
    if (days == DayRange{}) days = {scale.firstDay, scale.firstDay};
    // Bookings wholly outside the scale turn the range round: days 3 to 5 on a scale from day 10
    // give 10 to 5, which shows no bar.
    days = {std::max(days.first, scale.firstDay), std::min(days.last, scale.lastDay)};
    if (days.isEmpty()) return {};

    const UiResources& ui = context.model.getUiResources();
    const int top = ui.getDoubleLineHeight() + row * ui.getLineHeight();
    // The last day is included, so the bar ends where the next day begins, plus a pixel. The day
    // is widened before the addition, which therefore cannot overflow.
    return {{scale.dayToX(days.first), top + ui.scaleY(1), scale.dayToX(std::int64_t{days.last} + 1) + 1,
             top + ui.getLineHeight()}};
}

void ResourceBar::draw(const BarContext& context, win::Point scroll) const
{
    const win::Rect bar = getRect().moved(-scroll);
    const win::Rect clip = win::clipBox(context.dc);
    if (!bar.intersects(clip)) return;

    const UiResources& ui = context.model.getUiResources();
    const int stroke = ui.scaleX(1);
    const win::Rect cells = bar.deflated(stroke, FrameWidth * stroke); // within the two lines of the frame
    // Cut to the clip box in width only. The cells take their height from this area and spread the
    // day's minutes over it, so cutting the height would shift the pieces.
    if (const win::Rect area = cells.intersection({clip.left, cells.top, clip.right, cells.bottom}); !area.isEmpty())
        drawDays(context, area, scroll);
    // Has to come after the days, which at the sides lie only one stroke within the bar and so
    // reach under the inner line.
    drawBarFrame(ui, context.dc, bar, UiColor::TaskFrame, UiColor::SelectedLine);
}

void ResourceBar::drawDays(const BarContext& context, const win::Rect& area, win::Point scroll) const
{
    const UiResources& ui = context.model.getUiResources();
    const TimeScale& scale = context.scale;
    const AvailabilityArray& availability = context.model.getProjectCalculation().getAvailability(m_object);
    const std::span<const DayNodeArray> ownLoads = context.model.getLoads().getOwnLoads(m_object->getUIDRef());
    const std::span<const DayNodeArray> currentLoads =
        context.model.getLoads().getCurrentTaskLoads(m_object->getUIDRef());

    // The grid colour shows through wherever the cells leave a line between days.
    PixelCanvas canvas(area, ui.getColor(UiColor::CalendarGrid));
    const unsigned lastDay = scale.xToDay(area.right + scroll.x);
    for (unsigned day = scale.xToDay(area.left + scroll.x); day <= lastDay; ++day) {
        win::Rect cell(scale.dayToX(day) - scroll.x, area.top, scale.dayToX(day + 1) - scroll.x, area.bottom);
        if (cell.width() > 2) ++cell.left; // leaves a line between the days
        const DayAvailability time = availability.getCurrentAvailability(day);
        canvas.fill(cell, ui.getColor(time.workingTime > 0 ? UiColor::AllocatedDay : UiColor::NonWorkingDay));
        // Days narrower than a pixel can give an empty cell, and a day without working time has no
        // minutes to spread.
        if (time.workingTime <= 0 || cell.isEmpty()) continue;

        const auto drawPieces = [&](std::span<const DayPiece> pieces, UiColor color) {
            for (const DayPiece& piece : pieces)
                drawResourceDaySegment(canvas, cell, piece, time.workingTime, ui.getColor(color));
        };
        // Later pieces paint over earlier ones, so the current task's load wins. Working time that
        // no piece covers keeps the AllocatedDay colour.
        drawPieces(time.free, UiColor::WindowBackground);
        for (const DayNodeArray& load : ownLoads)
            drawPieces(load.getPiecesOn(day), UiColor::AllocatedByResourceTask);
        for (const DayNodeArray& load : currentLoads)
            drawPieces(load.getPiecesOn(day), UiColor::AllocatedByCurrentTask);
    }
    canvas.copyTo(context.dc);
}
