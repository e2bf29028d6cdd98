// Which rows of the view model are open. The set of ids decides; a node's flag is a copy for the windows.
#include "planstore/model/CIIResource.h"
#include "vu-ta/document/viewmodel/DataModel.h"

namespace {

// An empty handle is no task and so counts as the resource side, where the row of the unassigned
// tasks stands.
RowSide sideOf(const CIItem& item)
{
    return CITask{item} ? RowSide::Tasks : RowSide::Resources;
}

} // namespace

bool DataModel::isExpanded(const CIObject& object) const
{
    return m_expandedIds.contains(rowIdOf(object));
}

// Changes the id set first and the node's copy second; an id is stored even if no node has it.
// When the set already agrees, no update flag is raised. Otherwise the caller still has to run
// smartUpdate or buildRows before the rows follow.
bool DataModel::setExpanded(RowSide side, const DBUID& id, bool expanded)
{
    const bool changed = expanded ? m_expandedIds.insert(id) : m_expandedIds.erase(id);
    if (!changed) return false;
    if (RowNode* node = getRows(side).findNode(id)) node->expanded = expanded;
    addUpdateFlags(side == RowSide::Tasks ? eModelUpdate::TaskRows : eModelUpdate::ResourceRows);
    return true;
}

void DataModel::expandItem(const CIItem& item, bool updateNow)
{
    setExpanded(sideOf(item), rowIdOf(item), true);
    if (updateNow) smartUpdate();
}

void DataModel::collapseItem(const CIItem& item)
{
    setExpanded(sideOf(item), rowIdOf(item), false);
    smartUpdate();
}

void DataModel::expandLevel(const CIItem& item)
{
    setPendingSelection(m_current);
    setLevelExpanded(item, true);
}

void DataModel::collapseLevel(const CIItem& item)
{
    setLevelExpanded(item, false);
}

void DataModel::setLevelExpanded(const CIItem& item, bool expanded)
{
    const RowSide side = sideOf(item);
    RowNodeList& rows = getRows(side);
    const RowNode* node = rows.getNodeAt(rows.indexOfObject(item));
    const auto setAll = [&](const auto& level) {
        for (const auto& member : level)
            if (!member->children.empty()) setExpanded(side, member->id, expanded);
    };

    // Below a parent, the level is that parent's children. At the top, expanding tasks goes
    // through every row, while collapsing touches the top nodes alone, so deeper ids stay in the
    // set and are still open when their parent is reopened. An item that is set but has no row
    // changes nothing.
    if (node && node->parent)
        setAll(node->parent->children);
    else if (node && side == RowSide::Tasks && expanded)
        setAll(rows.getRows());
    else if (node || !item)
        setAll(rows.getTopNodes());

    if (node) rows.setCurrentRow(node->rowIndex);
    smartUpdate();
}

bool DataModel::expandParentsOf(const CIObject& object)
{
    if (!CITask{object}) return false;
    if (const CIResource owner{object->getParent()}) return setExpanded(RowSide::Resources, owner->getUIDRef(), true);

    bool changed = false;
    // setExpanded runs for each ancestor, open or not. With C inside B inside A and only B closed,
    // B gives true and A false, so the result is true; C itself stays as it was.
    for (CITask parent{object->getParent()}; parent; parent = CITask{parent->getParent()})
        changed |= setExpanded(RowSide::Tasks, parent->getUIDRef(), true);
    return changed;
}

void DataModel::setRowExpanded(RowSide side, int row, bool expanded)
{
    const RowNode* node = getRows(side).getNodeAt(row);
    // A task is a leaf on the resource side, and its id would open it on the other.
    if (node && (side == RowSide::Tasks || !node->task)) setExpanded(side, node->id, expanded);
}

void DataModel::expandSubtree(RowSide side, const RowNode& node)
{
    if (!node.children.empty()) setExpanded(side, node.id, true);
    for (const auto& child : node.children)
        expandSubtree(side, *child);
}

void DataModel::expandAll()
{
    // Clearing first also drops ids that the walks below do not reach; the closing buildRows then
    // works from the new set.
    clearExpanded();
    for (const auto& node : m_resourceRows.getTopNodes())
        setExpanded(RowSide::Resources, node->id, true);
    for (const auto& node : m_taskRows.getTopNodes())
        expandSubtree(RowSide::Tasks, *node);
    buildRows();
}

void DataModel::clearExpanded()
{
    m_expandedIds.clear();
    // Clearing bypasses setExpanded, so the update flag has to be raised here.
    addUpdateFlags(eModelUpdate::Rows);
    buildRows();
}
