/*
 * Makes the bars of a chart's rows on demand, finds the one under a point and paints those in the
 * clip box over the arrows. Drawing and hit testing both turn a y coordinate into a row with rowAt
 * and fetch the bar through getBar, which keeps it in the row's node and brings its layout up to
 * date. Layout measures with a device context of the chart's own, so it needs no painting in
 * progress.
 */
#include "vu-ta/document/bars/ChartBars.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/bars/ResourceBar.h"
#include "vu-ta/document/bars/TaskBar.h"
#include "vu-ta/document/viewmodel/DataModel.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<GraficsObject> makeBar(const RowNode& node)
{
    if (node.task) return std::make_unique<TaskBar>(node.task);
    return std::make_unique<ResourceBar>(CIResource{node.item});
}

} // namespace

ChartBars::ChartBars(DataModel& model, RowSide side, const TimeScale& scale)
    : m_model(model), m_rows(model.getRows(side)), m_scale(scale), m_arrows(m_rows, model.getUiResources())
{}

GraficsObject* ChartBars::getBar(int row)
{
    RowNode* node = m_rows.getNodeAt(row);
    if (!node) return nullptr;
    if (!node->bar) node->bar = makeBar(*node);
    node->bar->layout({m_model, m_scale, m_measuringDc}, row, m_rows.getRevision());
    return node->bar.get();
}

int ChartBars::rowAt(int contentY) const
{
    const UiResources& ui = m_model.getUiResources();
    // A point in the header counts as row 0, so hitTestBar still has to ask the bar's own
    // rectangle.
    return std::max(contentY - ui.getDoubleLineHeight(), 0) / ui.getLineHeight();
}

int ChartBars::hitTestBar(win::Point content)
{
    const int row = rowAt(content.y);
    const GraficsObject* bar = getBar(row);
    return bar && bar->hitTest(content) ? row : NoRow;
}

void ChartBars::draw(HDC dc, win::Point scroll)
{
    const win::Rect clip = win::clipBox(dc);
    if (clip.isEmpty()) return;
    m_arrows.draw(dc, m_scale, scroll);

    // The loop uses getBar's result unchecked, so it must stop at the last row. Without rows,
    // lastRow is -1 and no bar is drawn.
    const int lastRow = std::min(rowAt(clip.bottom - 1 + scroll.y), m_rows.size() - 1);
    for (int row = rowAt(clip.top + scroll.y); row <= lastRow; ++row) {
        const GraficsObject* bar = getBar(row);
        // The clip region can be scattered rows, which RectVisible tells apart and the clip box does not.
        if (const win::Rect rect = bar->getRectAt(scroll); rect.intersects(clip) && ::RectVisible(dc, &rect))
            bar->draw({m_model, m_scale, dc}, scroll);
    }
}

win::Rect ChartBars::takeInvalidArrowRect(const win::Rect& client, win::Point scroll)
{
    return m_arrows.takeInvalidRect(m_scale, client.moved(scroll)).moved(-scroll);
}
