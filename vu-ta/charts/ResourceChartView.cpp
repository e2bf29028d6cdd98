/*
 * Opens the chart's context menu and decides what to bring into view when the current object
 * changes. A current task with a row of its own has its bar shown; otherwise the days booked by
 * the current task are shown, provided that resources are highlighted.
 */
#include "vu-ta/charts/ResourceChartView.h"

#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"
#include "vu-ta/document/viewmodel/DataModel.h"

void CResourceChartView::onContextClick(win::Point point)
{
    DocumentHost* const frame = getManager().getMainFrame();
    if (frame && getCurrentRow() != NoRow) frame->trackChartContextMenu(toScreen(point));
}

void CResourceChartView::showCurrentObject()
{
    const CITask task{getManager().getCurrentObject()};
    const int row = task ? getRows().indexOfObject(task) : NoRow;
    if (row != NoRow) return showBar(row);
    if (getRows().getResourceHighlight().empty()) return;

    const DayRange days = getDaysBookedByCurrentTask();
    if (!days.isEmpty()) showDayRange(days);
}

// Empty when any of its tasks has no bookings.
DayRange CResourceChartView::getDaysBookedByCurrentTask() const
{
    DayRange days;
    for (const auto& [resource, loads] : getModel().getLoads().getCurrentTaskLoads()) {
        if (getRows().indexOfId(resource) == NoRow) continue;
        for (const DayNodeArray& load : loads) {
            if (load.empty()) return {};
            // Both ends count: a load from day 100 over 5 days gives 100 to 104.
            days.include({load.getFirstDay(), load.getFirstDay() + load.getDayCount() - 1});
        }
    }
    return days;
}
