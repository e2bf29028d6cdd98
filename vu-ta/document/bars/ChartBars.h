// The bars and arrows of one chart window.
//
// Nothing here has to be told of a change. A bar is laid out when it is first needed after one, so the cost of a
// change or a zoom depends on the rows in view and not on the size of the plan.
#pragma once

#include "vu-ta/controls/drawing/TimeScale.h"
#include "vu-ta/document/bars/DependencyArrows.h"
#include "vu-ta/document/bars/GraficsObject.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Geometry.h"

#include <windows.h>

class DataModel;

class ChartBars {
public:
    /// `scale` is the chart's own, which it may change at any time. Both it and the model outlive this object.
    ChartBars(DataModel& model, RowSide side, const TimeScale& scale);

    /// Laid out for the present state; null for an index out of range. Good until the next smart update.
    GraficsObject* getBar(int row);
    /// The row whose bar lies at a point of the content, or NoRow.
    int hitTestBar(win::Point content);

    /// Paints the arrows and on them the bars, as far as they lie in the clip box, on a background that is there.
    /// The caller clips the header out. The label of a bar that starts left of the view stays at the left edge, so
    /// a horizontal scroll must repaint rather than move pixels.
    void draw(HDC dc, win::Point scroll);

    /// The part of `client` in which arrows came, went or moved since the last call. Ask with every smart update.
    win::Rect takeInvalidArrowRect(const win::Rect& client, win::Point scroll);

private:
    int rowAt(int contentY) const;

    DataModel& m_model;
    const RowNodeList& m_rows;
    const TimeScale& m_scale;
    DependencyArrows m_arrows;
    win::MemoryDc m_measuringDc{win::Size(1, 1)};
};
