/*
 * Shows the load of one sprint as a scrolled list of rows, and finds the resource under a dragged
 * card. Each update builds the load anew from the current object, and painting, scrolling and
 * dropping all read that one result. Without a sprint there is no load: nothing is left to scroll,
 * the ground takes another colour and no drop finds a resource. The row height and the scroll
 * offset tie rows to pixels, and the painting and the drop must use them alike.
 */
#include "vu-ta/lists/sprint/SprintResourceView.h"

#include "planstore/model/Model.h"
#include "vu-ta/controls/drawing/BarDrawing.h"
#include "vu-ta/controls/drawing/Pictures.h"
#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>

namespace {

constexpr int FirstResourceRow = 1;
constexpr int BoxMargin = 2;
constexpr UINT LineFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// Percentages.
constexpr int NearlyFull = 90;
constexpr int Full = 100;

// Works on the rounded percentage: 1004 minutes against 1000 are still 100, and so light green and
// not red.
COLORREF getLoadColor(int percent)
{
    constexpr COLORREF Green = RGB(0, 255, 0), LightGreen = RGB(128, 255, 128), Red = RGB(255, 0, 0);
    return percent > Full ? Red : percent >= NearlyFull ? LightGreen : Green;
}

void drawResourceRow(HDC dc, const win::Rect& row, const ResourceLoad& load, int nameWidth, const UiResources& ui)
{
    const int line = ui.getLineHeight();
    const int gap = ui.getMetrics().textInsetX;
    const win::Rect box = row.deflated(ui.scaleX(BoxMargin), ui.scaleY(BoxMargin));
    const BarGradient fill{load.resource->getTaskColor(), load.resource->getTaskColor()};
    // A bar at its full value and in a single colour serves as the rounded box behind the row.
    drawRoundedProgressBar(dc, box, Full, fill, fill, line / 5);

    // Centres the two lines in the box: in a height of 36 with lines of 16, the first starts 2
    // pixels below the top.
    const win::Rect first({box.left + gap, box.top + (box.height() - 2 * line) / 2},
                          win::Size(box.width() - 2 * gap, line));
    const win::Rect name(first.topLeft(), {nameWidth, line});
    const win::Rect bar(name.right + gap, first.top + gap / 2, first.right, first.bottom - gap / 2);
    win::drawText(dc, load.resource->getName(), name, LineFormat | DT_END_ELLIPSIS);
    if (!bar.isEmpty()) drawPercentBar(dc, bar, load.getPercent(), getLoadColor(load.getPercent()));
    win::drawText(dc, formatResourceLoad(load), first.moved(0, line), LineFormat);
}

} // namespace

int CSprintResourceView::rowHeight() const
{
    // At least 1, because the search for a drop target divides by it. A line of 16 pixels gives
    // rows of 40.
    return std::max(getUi().getLineHeight() * 5 / 2, 1);
}

win::Rect CSprintResourceView::getRowRect(int row) const
{
    return {{0, row * rowHeight() - scrollOffset().y}, win::Size(clientRect().width(), rowHeight())};
}

void CSprintResourceView::onListChanged(eViewUpdate, const IdSet&)
{
    // Cleared first, so that a current object outside any sprint does not leave the rows of the
    // last one.
    m_load.reset();
    if (const CITask sprint = findSprintOf(CITask{getModel().getCurrentObject()}))
        m_load = SprintLoad::build(sprint, getModel().getProjectCalculation().getReferenceDay());
    // The load is built even without a window; only the scroll range has to wait for one.
    if (hwnd()) updateLayout();
}

void CSprintResourceView::updateLayout()
{
    const int rows = m_load ? FirstResourceRow + static_cast<int>(m_load->resources.size()) : 0;
    setScrollLine({1, getUi().getLineHeight()});
    setScrollSize({0, rows * rowHeight()});
}

void CSprintResourceView::paint(HDC dc, const win::Rect& area) const
{
    win::fillRect(dc, area, getUi().getBrush(m_load ? UiColor::WindowBackground : UiColor::ReadOnlyList));
    if (!m_load) return;
    win::drawText(dc, formatSprintTotals(*m_load), getRowRect(0), LineFormat | DT_CENTER);

    LONG nameWidth = 0;
    // Measures the names of all resources, also those outside the painted area. Otherwise the bars
    // would start at another place when only some of the rows are repainted.
    for (const ResourceLoad& load : m_load->resources)
        nameWidth = std::max(nameWidth, win::textExtent(dc, load.resource->getName()).cx);
    for (int row = FirstResourceRow; const ResourceLoad& load : m_load->resources) {
        // The row is counted before the test, so rows that are not drawn still move the later ones
        // down.
        const win::Rect bounds = getRowRect(row++);
        if (bounds.intersects(area)) drawResourceRow(dc, bounds, load, nameWidth, getUi());
    }
}

/// Empty unless the pointer is on a resource and carries a task that is no sprint.
CIResource CSprintResourceView::findDropResource(const DragInfo& info) const
{
    const CITask task{info.sourceItem};
    if (!m_load || !task || task->getType() == eTaskType::Sprint || !clientRect().contains(info.point)) return {};
    // With rows of 40 pixels and a scroll offset of 20, a pointer at 70 is in row 90 / 40 = 2,
    // which is the resource at index 1. The row of the totals gives -1, and the space below the
    // last row an index past the end.
    const int index = (info.point.y + scrollOffset().y) / rowHeight() - FirstResourceRow;
    return index >= 0 && index < std::ssize(m_load->resources) ? m_load->resources[index].resource : CIResource{};
}

bool CSprintResourceView::onDragInfo(eDragCode code, const DragInfo& info)
{
    const CIResource resource = findDropResource(info);
    // Hovering only sets the cursor; the plan does not change before the drop.
    if (code == eDragCode::DragOver) {
        ::SetCursor(resource ? getCursor(Cursor::LinkDrop) : ::LoadCursorW(nullptr, IDC_NO));
        return false;
    }
    if (code != eDragCode::DragDrop) return true;
    if (info.kind != eDragKind::DragStory) return false;
    // A story dropped beside the resources changes nothing, but gets the same answer as one that
    // was assigned.
    if (resource) assignTaskToResource(CITask{info.sourceItem}, resource);
    return true;
}

win::Result CSprintResourceView::onMessage(const win::Message& message)
{
    if (message.id == DragInfoMessage) return onDragInfo(dragCodeOf(message), message.record<DragInfo>());
    return SprintView::onMessage(message);
}
