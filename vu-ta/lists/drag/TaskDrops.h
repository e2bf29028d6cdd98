// What dropping a dragged task on a row does to the plan. `target` is the row's item, and empty where there is none.
#pragma once

#include "planstore/model/Handles.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"

/// Whether the pointer offers the drop. The drop itself relies on the checks of the operations that it runs.
bool canDropTask(RowSide side, const CITask& task, const CIItem& target);

/// Among the tasks it takes the target's place; among the resources it goes to the target's resource, or to none.
void dropTask(RowSide side, CITask task, const CIItem& target, bool copy);
