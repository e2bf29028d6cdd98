// What dropping a card on the sprint board does to the plan.
#pragma once

#include "planstore/model/Handles.h"
#include "vu-ta/lists/sprint/BoardLayout.h"

/// A story's task takes on the status of the column. A story, or with `copy` a copy of it, takes the place of the
/// story that it is dropped on. `target` is the task of the card under the pointer, and empty where there is none.
void dropCard(CITask task, BoardColumn column, const CITask& target, bool copy);
