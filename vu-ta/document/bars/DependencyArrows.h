// The arrows between the task bars of a chart. Only those that cross the rows in view are ever routed.
#pragma once

#include "vu-ta/controls/drawing/TimeScale.h"
#include "vu-ta/document/bars/ArrowRoute.h"
#include "vu-ta/win/Geometry.h"

#include <windows.h>

#include <vector>

class RowNodeList;
class UiResources;

/// A dependency whose two tasks have rows.
struct DependencyLink {
    int predecessorRow = 0;
    int successorRow = 0;
    ArrowSlot slot;
    bool strong = false;

    bool operator==(const DependencyLink&) const = default;
};

/// Holds row numbers rather than bars, and reads them anew when the rows or the dependencies have changed.
class DependencyArrows {
public:
    DependencyArrows(const RowNodeList& rows, const UiResources& ui) : m_rows(rows), m_ui(ui), m_painter(ui) {}

    /// Paints what lies in the clip box.
    void draw(HDC dc, const TimeScale& scale, win::Point scroll);
    /// The part of `view` in which arrows came, went or moved since the last call, in content coordinates.
    win::Rect takeInvalidRect(const TimeScale& scale, const win::Rect& view);

private:
    template <class Visit>
    void forEachRoute(const TimeScale& scale, const win::Rect& view, Visit visit);
    void refreshLinks();

    /// What the routes follow from, besides the links.
    struct RouteKey {
        TimeScale scale;
        unsigned revision = 0;

        bool operator==(const RouteKey&) const = default;
    };

    const RowNodeList& m_rows;
    const UiResources& m_ui;
    unsigned m_linkRevision = 0;
    std::vector<DependencyLink> m_links;
    std::vector<ArrowRoute> m_routes; // by link, as last seen
    // A route is good while the generation that it was made in lasts, which is as long as the key stays the same.
    RouteKey m_routedFor;
    unsigned m_generation = 1;
    std::vector<unsigned> m_routeGenerations; // by link
    ArrowPainter m_painter;
    win::Rect m_invalidRect;
    bool m_allInvalid = false;
};
