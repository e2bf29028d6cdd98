// Moving a task's bar along the time axis with the mouse. Every step changes the plan, so the bar and whatever depends
// on it follow at once.
#pragma once

#include "planstore/model/CIITask.h"
#include "planstore/model/Handles.h"
#include "vu-ta/lists/drag/DragInfo.h"
#include "vu-ta/win/Geometry.h"
#include "vu-ta/win/Message.h"

#include <windows.h>

#include <optional>

class ChartView;

/// A member of its chart, in front of the `ListDragHandler`, from which it takes the presses on movable bars.
class BarDrag {
public:
    explicit BarDrag(ChartView& chart) : m_chart(chart) {}

    win::Result onMessage(const win::Message& message);
    bool isActive() const { return m_move.has_value(); }
    /// The outline that shows where the bar is being taken; the chart paints it last.
    void drawFrame(HDC dc) const;

private:
    struct Move {
        CITask task;
        win::Rect frame;               // in content coordinates
        int grabOffset = 0;            // from the left edge of the frame to the pointer
        int pointerX = 0;              // at the latest step, in client coordinates
        std::optional<int> left;       // where the pointer has last put the frame
        std::optional<unsigned> start; // the minute that was last given to the task
        int edgeScroll = 0;
    };

    bool beginBarDrag(DragInfo& info);
    // Each is given the drag that the message found under way.
    void moveBar(Move& move, win::Point pointer);
    void applyStart(Move& move, unsigned start);
    void keepDragVisible(Move& move, unsigned day, int pointerX);
    void scrollAtEdge(Move& move, int pointerX);
    void endBarDrag();
    void setFrame(const win::Rect& frame);

    ChartView& m_chart;
    std::optional<Move> m_move;
};
