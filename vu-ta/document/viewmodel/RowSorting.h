// Puts the tasks below each resource in time order.
#pragma once

#include "vu-ta/document/viewmodel/RowNode.h"

#include <memory>
#include <span>

/// Sorts the children of the expanded nodes by start time, calculated end and id, on the standard thread pool, and
/// waits for that.
void sortRows(std::span<const std::unique_ptr<RowNode>> resourceNodes);
