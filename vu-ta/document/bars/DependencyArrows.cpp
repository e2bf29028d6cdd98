/*
 * Keeps the chart's dependencies as pairs of row numbers with a cached route for each, paints them
 * and reports where they moved. Both draw and takeInvalidRect go through forEachRoute, which
 * rereads the links if their revision changed and then renews the outdated routes that cross the
 * rows in view. Either caller can thus come upon a moved arrow first, so its area gathers in
 * m_invalidRect until takeInvalidRect hands it out.
 */
#include "vu-ta/document/bars/DependencyArrows.h"

#include "vu-ta/controls/drawing/UiResources.h"
#include "vu-ta/document/bars/TaskBar.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"
#include "vu-ta/win/Gdi.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

std::vector<DependencyLink> collectLinks(const RowNodeList& rows)
{
    std::vector<DependencyLink> links;
    for (const RowNode* node : rows.getRows()) {
        if (!node->task || node->task->getDependencyCount() == 0) continue;
        const std::size_t first = links.size();
        for (const CIDependency& dependency : node->task->dependencies()) {
            // The rows are those of tasks that are there, so the stored id finds the predecessor's row without the
            // look-up of the predecessor, which took most of the time in a plan of many links.
            const int predecessorRow = rows.indexOfId(dependency->getPredecessorUID());
            if (predecessorRow != NoRow) links.push_back({predecessorRow, node->rowIndex, {}, dependency->getStrong()});
        }
        // The slots wait until all links of the successor are in, since only then is the count
        // known and the vector done growing under the span. If three of five predecessors have
        // rows, the slots are 0, 1 and 2 of 3.
        const std::span incoming = std::span(links).subspan(first);
        for (int index = 0; DependencyLink & link : incoming)
            link.slot = {index++, static_cast<int>(incoming.size())};
    }
    return links;
}

} // namespace

void DependencyArrows::refreshLinks()
{
    if (std::exchange(m_linkRevision, m_rows.getLinkRevision()) == m_rows.getLinkRevision()) return;
    std::vector<DependencyLink> links = collectLinks(m_rows);
    if (links == m_links) return;
    m_links = std::move(links);
    m_routes.assign(m_links.size(), {});
    // Generation 0 differs from m_generation, which starts at 1, so each link is routed when next
    // in view. The emptied routes hold no former place to compare with, hence the whole view
    // becomes invalid.
    m_routeGenerations.assign(m_links.size(), 0);
    m_allInvalid = true;
}

template <class Visit>
void DependencyArrows::forEachRoute(const TimeScale& scale, const win::Rect& view, Visit visit)
{
    refreshLinks();
    if (m_links.empty()) return;
    if (const RouteKey key{scale, m_rows.getRevision()}; std::exchange(m_routedFor, key) != key) ++m_generation;

    // An arrow can reach a little into the next row.
    const int firstRow = (view.top - m_ui.getDoubleLineHeight()) / m_ui.getLineHeight() - 1;
    const int lastRow = (view.bottom - m_ui.getDoubleLineHeight()) / m_ui.getLineHeight() + 1;
    const auto barOf = [&](int row) {
        return getTaskBarRect(CachedTask(m_rows.getNodeAt(row)->task), scale, row, m_ui);
    };

    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const DependencyLink& link = m_links[i];
        const auto [top, bottom] = std::minmax(link.predecessorRow, link.successorRow);
        // Only an arrow with both ends on the same side of the view is skipped: with rows 4 to 6
        // in view, one from row 2 to row 9 still crosses them.
        if (bottom < firstRow || top > lastRow) continue;

        if (std::exchange(m_routeGenerations[i], m_generation) != m_generation) {
            const ArrowRoute route = routeArrow(barOf(link.predecessorRow), barOf(link.successorRow), link.slot, m_ui);
            if (const ArrowRoute former = std::exchange(m_routes[i], route); former.pointCount > 0 && former != route)
                m_invalidRect = m_invalidRect.united(former.getBounds(m_ui)).united(route.getBounds(m_ui));
        }
        visit(link, m_routes[i]);
    }
}

void DependencyArrows::draw(HDC dc, const TimeScale& scale, win::Point scroll)
{
    const win::Rect view = win::clipBox(dc).moved(scroll);
    m_painter.start(view, scroll);
    forEachRoute(scale, view, [&](const DependencyLink& link, const ArrowRoute& route) {
        m_painter.add(route, m_ui.getColor(link.strong ? UiColor::StrongDependency : UiColor::WeakDependency));
    });
    m_painter.paint(dc);
}

win::Rect DependencyArrows::takeInvalidRect(const TimeScale& scale, const win::Rect& view)
{
    forEachRoute(scale, view, [](const DependencyLink&, const ArrowRoute&) {});
    // Read only after forEachRoute, which may have added to it.
    const win::Rect moved = std::exchange(m_invalidRect, {});
    return std::exchange(m_allInvalid, false) ? view : moved.intersection(view);
}
