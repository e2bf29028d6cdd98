/*
 * Lays out one card of the sprint board and paints it. Both functions start from the whole cell
 * that the board hands in, and take the margin and the frame off it themselves. The board tests
 * double clicks against the same rectangles that the texts are drawn in, so a change to the layout
 * moves a text and its mouse target together.
 */
#include "vu-ta/lists/sprint/SprintCard.h"

#include "planstore/model/Navigation.h"
#include "vu-ta/controls/drawing/ColorMath.h"
#include "vu-ta/controls/drawing/Drawing.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/document/viewmodel/CellGrid.h"
#include "vu-ta/win/Gdi.h"

namespace {

constexpr int FrameWidth = 2;
constexpr int UnselectedLightening = 50; // percent

} // namespace

win::Rect getSprintCellRect(TaskColumn part, const win::Rect& cell, const UiResources& ui)
{
    const int frame = ui.scaleX(FrameWidth);
    // The margin outside the frame, the frame, and as much space again before the text. The
    // painting takes off the same margin and frame, so the two must change together.
    const int inset = 2 * ui.getMetrics().gap2 + frame;
    const int line = ui.getLineHeight();
    const win::Rect title(cell.left + inset, cell.top + inset, cell.right - inset, cell.top + line + frame);
    // The division drops the remainder: a title 188 pixels wide gives parts of 62, and the last 2
    // pixels on the right stay free.
    const int third = title.width() / 3;
    const win::Rect firstThird({title.left, title.top + line}, win::Size(third, title.height()));

    switch (part) {
    case TaskColumn::Name: return title;
    case TaskColumn::Resource: return firstThird;
    case TaskColumn::Progress: return firstThird.moved(third, 0);
    case TaskColumn::Work: return firstThird.moved(2 * third, 0);
    default: return {};
    }
}

void paintSprintCard(HDC dc, const BoardCell& card, const win::Rect& cell, const UiResources& ui, bool selected)
{
    const int margin = ui.getMetrics().gap2;
    const win::Rect outline = cell.deflated(margin, margin);
    if (!card.task || outline.isEmpty()) return;

    const COLORREF color = card.getColor(ui);
    win::fillRect(dc, outline, ui.getBrush(selected ? UiColor::Black : UiColor::ListGrid));
    const int frame = ui.scaleX(FrameWidth);
    // The frame is what this second fill leaves of the first.
    win::fillRect(dc, outline.deflated(frame, frame), selected ? color : lightenColor(color, UnselectedLightening));

    const auto drawPart = [&](TaskColumn part, std::wstring_view text, UINT alignment) {
        const UINT format = alignment | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
        // Takes the cell and not the outline, which would count the margin twice.
        drawShadowedText(dc, text, getSprintCellRect(part, cell, ui), format, selected);
    };
    const CachedTask task(card.task);
    const CIResource resource = assignedResourceOf(card.task);
    const double work = task.hasSprintParent() ? card.task->getCalculatedWork() : card.task->getWork();
    drawPart(TaskColumn::Name, task.getName(), DT_LEFT);
    drawPart(TaskColumn::Resource, resource ? resource->getInitials() : NoResourceText, DT_LEFT);
    drawPart(TaskColumn::Progress, getTaskCellText(task, TaskColumn::Progress), DT_CENTER);
    drawPart(TaskColumn::Work, formatWorkText(work), DT_CENTER);
}
