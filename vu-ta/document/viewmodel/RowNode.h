// One task or resource in a tree of the view model. It is a row while it passes the filter and its parents are open.
#pragma once

#include "basekit/DBUID.h"
#include "planstore/model/CIIItem.h"
#include "planstore/model/CIITask.h"
#include "planstore/model/Handles.h"
#include "vu-ta/document/bars/GraficsObject.h"
#include "vu-ta/document/viewmodel/ListOwner.h"

#include <memory>
#include <vector>

/// The null id for an empty handle.
inline DBUID rowIdOf(const CIObject& object)
{
    return object ? object->getUID() : DBUID{};
}

/// Lives until its side's nodes are built again, which any smart update may do: keep the id, not the node.
struct RowNode {
    /// The number of ancestors.
    int getLevel() const { return parent ? parent->getLevel() + 1 : 0; }
    bool isFixedStart() const { return task && task->getScheduleType() == eScheduleType::FixedStart; }

    CIItem item; ///< empty for the node that gathers the unassigned tasks
    CITask task; ///< the item, if it is a task
    DBUID id;    ///< null for the node of the unassigned tasks

    RowNode* parent = nullptr;
    std::vector<std::unique_ptr<RowNode>> children;
    std::unique_ptr<GraficsObject> bar; ///< made and laid out by ChartBars::getBar

    int rowIndex = NoRow;
    unsigned sortKey = 0;       ///< the start time at the last sort
    unsigned calculatedEnd = 0; ///< as of the making of the node

    bool expanded = false;
    bool visible = false;        ///< passes the filter
    bool endsWithParent = false; ///< on the critical path of its summary task
    bool hasChildren = false;    ///< a summary task, or a top-level node of the resource side even without children
};
