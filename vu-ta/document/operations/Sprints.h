// Keeping sprints back to back and staffed. A sprint's work counts as calendar days.
#pragma once

#include "planstore/model/Handles.h"

#include <vector>

/// Moves the other sprints of the same parent up to this one, which stays. Nothing for a task that is no sprint.
void alignSprints(const CITask& sprint);

/// Swaps the sprint with the one before or after it in time.
void exchangeSprint(const CITask& sprint, bool later);

/// Makes the sprint's resources the wanted ones; each that is new gets a task that reserves its time. One undo step.
void createSprintReserveTask(const CITask& sprint, const std::vector<CIResource>& wanted);
