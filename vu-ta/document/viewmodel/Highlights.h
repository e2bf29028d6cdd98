// The rows that stand out because of their relation to the current task or to their parent.
#pragma once

#include "planstore/model/Handles.h"

class ResourceLoads;
class RowNodeList;

/// Brings endsWithParent of every node in line with the calculated ends, and marks the rows in which it changed.
void updateEndsWithParent(RowNodeList& taskRows);

/// The chain of subtasks that end with `current`, which may be empty.
void highlightEndChain(RowNodeList& taskRows, const CITask& current);

/// The resource of `current`, or for a summary task one of its subtasks'.
void highlightResource(RowNodeList& resourceRows, const CITask& current, const ResourceLoads& loads);
