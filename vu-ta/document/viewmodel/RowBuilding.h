// From the plan to the two trees of nodes, and from those, through the filter and the expansion, to rows.
#pragma once

#include "basekit/IdSet.h"
#include "planstore/model/Handles.h"
#include "vu-ta/document/viewmodel/DayRange.h"

class RowNodeList;
class TaskFilter;
struct RowNode;

/// The task hierarchy. Both builders replace what the list holds; an empty root leaves it empty.
void buildTaskNodes(RowNodeList& list, const CIRoot& root);
/// The resources by name, each with its own tasks and those assigned to it, and last the unassigned leaf tasks.
void buildResourceNodes(RowNodeList& list, const CIRoot& root);

// Both return the days of what they would show with everything expanded.
DayRange rebuildTaskRows(RowNodeList& list, const TaskFilter& filter, const IdSet& expandedIds);
DayRange rebuildResourceRows(RowNodeList& list, const TaskFilter& filter, const IdSet& expandedIds);

/// Puts the rows below each resource in time order again.
void resortResourceRows(RowNodeList& list);

/// The days that a task adds to the charts' range.
DayRange extentOf(const RowNode& taskNode);
