/*
 * Asks the document frame, if there is one, for the item menu at the point.
 */
#include "vu-ta/charts/GantChartView.h"

#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/DocumentHost.h"

void CGantChartView::onContextClick(win::Point point)
{
    if (DocumentHost* const frame = getManager().getMainFrame()) frame->trackItemContextMenu(toScreen(point));
}
