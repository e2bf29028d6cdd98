// Applies the check rules to a project. It changes nothing.
#pragma once

#include "schedcore/check/Findings.h"
#include "schedcore/model/ModelPlan.h"
#include "schedcore/placing/Array.h"

namespace sched {

// One entry for each task of a plan that was read with all tasks held and with its results.
Array<Findings> checkTasks(const ModelPlan& source, unsigned referenceDay);

// One entry for each resource.
Array<Findings> checkResources(const ModelPlan& source);

} // namespace sched
