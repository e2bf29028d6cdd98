// Applies the check rules to a project. It changes nothing.
#pragma once

#include "schedcore/check/Findings.h"
#include "schedcore/model/ModelPlan.h"

#include <vector>

namespace sched {

// One entry for each task of a plan that was read with all tasks held.
std::vector<Findings> checkTasks(const ModelPlan& source, unsigned referenceDay);

// One entry for each resource.
std::vector<Findings> checkResources(const ModelPlan& source);

} // namespace sched
