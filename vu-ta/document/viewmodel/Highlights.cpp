/*
 * Compares the calculated ends of tasks with those of their parents and turns the result, and the
 * current task's tie to a resource, into highlighted rows. updateEndsWithParent stores the
 * comparison in the nodes, and highlightEndChain only reads it, so the former has to run first
 * whenever ends have changed. Both highlight functions hand over a complete set of rows, which is
 * empty when nothing fits.
 */
#include "vu-ta/document/viewmodel/Highlights.h"

#include "planstore/model/Navigation.h"
#include "vu-ta/document/viewmodel/ResourceLoads.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"

#include <optional>
#include <set>
#include <utility>

namespace {

void updateEndsBelow(RowNodeList& list, const RowNode& parent, unsigned parentEnd)
{
    for (const auto& child : parent.children) {
        const unsigned end = child->task->getCalculatedEndTime();
        const bool endsWithParent = end == parentEnd;
        // exchange stores the new value and returns the old one, so only rows whose flag flips are
        // marked.
        if (std::exchange(child->endsWithParent, endsWithParent) != endsWithParent) list.markRow(child->rowIndex, true);
        updateEndsBelow(list, *child, end);
    }
}

void collectEndChain(const RowNode& parent, std::set<int>& rows)
{
    for (const auto& child : parent.children) {
        // A child that ends at another time cuts off its whole subtree, even if tasks in it end
        // together. A child without a row is left out, but its own children are still followed.
        if (!child->endsWithParent) continue;
        if (child->rowIndex != NoRow) rows.insert(child->rowIndex);
        collectEndChain(*child, rows);
    }
}

// The null id is that of the row of the unassigned tasks.
std::optional<DBUID> relatedResourceOf(const CITask& task, const ResourceLoads& loads)
{
    if (!task) return {};
    if (const CIResource owner{task->getParent()}) return owner->getUID();
    if (!loads.getLastCurrentResource().isNull()) return loads.getLastCurrentResource();
    if (!task->hasAssignment() && !task->getIsMileStone() && task->getTaskCount() == 0) return DBUID{};
    return {};
}

} // namespace

void updateEndsWithParent(RowNodeList& taskRows)
{
    for (const auto& node : taskRows.getTopNodes())
        updateEndsBelow(taskRows, *node, node->task->getCalculatedEndTime());
}

void highlightEndChain(RowNodeList& taskRows, const CITask& current)
{
    std::set<int> rows;
    if (const RowNode* node = current ? taskRows.findNode(current->getUIDRef()) : nullptr) collectEndChain(*node, rows);
    taskRows.setEndChainHighlight(std::move(rows));
}

void highlightResource(RowNodeList& resourceRows, const CITask& current, const ResourceLoads& loads)
{
    const std::optional<DBUID> resource = relatedResourceOf(current, loads);
    // No resource and the null id differ here: the latter looks up the row of the unassigned
    // tasks.
    const int row = resource ? resourceRows.indexOfId(*resource) : NoRow;
    resourceRows.setResourceHighlight(row != NoRow ? std::set{row} : std::set<int>{});
}
