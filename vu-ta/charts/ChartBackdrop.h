// What lies behind the bars of a chart: the time scale, and in every row the day columns and milestone markers.
#pragma once

#include "vu-ta/charts/TimeAxis.h"
#include "vu-ta/controls/drawing/ChartBackground.h"
#include "vu-ta/controls/drawing/TimeScale.h"
#include "vu-ta/win/DeviceContext.h"
#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <array>
#include <set>

class RowNodeList;
class UiResources;

/// All rows look alike, so one row of each look and the header are painted off-screen and copied from there. These
/// strips span a few screens around the view, however long the plan is, and are filled as they come into view.
class ChartBackdrop {
public:
    /// All three outlive this object.
    ChartBackdrop(const UiResources& ui, const TimeScale& scale, const RowNodeList& rows)
        : m_ui(ui), m_scale(scale), m_rows(rows)
    {}

    /// The scale, the fonts or the colours have changed.
    void invalidate();
    /// Returns the days that have gained or lost their marker.
    std::set<unsigned> setMilestoneDays(std::set<unsigned> days);

    /// Covers `area`, which is in client coordinates.
    void draw(HDC dc, const win::Rect& area, int clientWidth, win::Point scroll);

private:
    enum class Look { Header, Row, MarkedRow };

    struct Strip {
        win::MemoryDc pixels;
        PaintedRange painted;
    };

    void moveStripsTo(XRange view);
    void drawBand(HDC dc, Look look, const win::Rect& band, const win::Rect& area, int scrollX);
    void paintStrip(HDC dc, Look look, PaintedRange& painted, XRange wanted) const;
    void drawMilestoneMarkers(HDC dc, PaintedRange range) const;

    const UiResources& m_ui;
    const TimeScale& m_scale;
    const RowNodeList& m_rows;
    std::set<unsigned> m_milestoneDays;
    std::array<Strip, 3> m_strips; // by Look
    XRange m_span;
    unsigned m_today = 0; // as the header shows it
};
