// The bar of one row of a chart. Charts get their bars from ChartBars.
//
// Content coordinates are client coordinates plus the scroll position, so the first row lies below the header.
#pragma once

#include "planstore/model/Handles.h"
#include "vu-ta/controls/drawing/TimeScale.h"
#include "vu-ta/win/Geometry.h"

#include <windows.h>

class DataModel;

/// The chart that a bar is laid out for and drawn in.
struct BarContext {
    DataModel& model;
    const TimeScale& scale;
    HDC dc;
};

class GraficsObject {
public:
    GraficsObject() = default;
    GraficsObject(const GraficsObject&) = delete;
    GraficsObject& operator=(const GraficsObject&) = delete;
    virtual ~GraficsObject() = default;

    /// Empty for the row of the unassigned tasks.
    virtual CIObject getObject() const = 0;

    /// Does nothing when it was last called with the same scale, row and revision of the rows.
    void layout(const BarContext& context, int row, unsigned revision);
    /// Paints the part that lies in the clip box.
    virtual void draw(const BarContext& context, win::Point scroll) const = 0;

    /// In content coordinates; empty for a bar that shows nothing.
    const win::Rect& getRect() const { return m_hitRect; }
    bool hitTest(win::Point content) const { return m_hitRect.contains(content); }

    /// All that the bar paints, its label included, in client coordinates.
    win::Rect getRectAt(win::Point scroll) const { return toClient(m_paintRect, scroll); }
    /// The same, and once also what it covered before the layouts since the last call.
    win::Rect takeInvalidRect(win::Point scroll);

protected:
    struct Shape {
        win::Rect rect;
        int labelWidth = 0; ///< from the left edge of the bar
    };

    /// Reads the object anew.
    virtual Shape measure(const BarContext& context, int row) = 0;

private:
    struct LayoutKey {
        TimeScale scale;
        int row = 0;
        unsigned revision = 0;

        bool operator==(const LayoutKey&) const = default;
    };

    win::Rect toClient(const win::Rect& content, win::Point scroll) const;

    LayoutKey m_laidOutFor;
    win::Rect m_hitRect;
    win::Rect m_paintRect;
    win::Rect m_invalidRect;
    int m_widestLabel = 0;
};
