// Questions about the tasks, sprints and resources of a plan. An empty handle gives an empty answer.
// The resource of a task is assignedResourceOf in planstore/model/Navigation.h.
#pragma once

#include "basekit/DBUID.h"
#include "planstore/model/Handles.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

/// The dependency by which `task` waits for `predecessor`.
CIDependency findDependencyOn(const CITask& task, const CITask& predecessor);
/// Whether `candidate` stands above `object`. No object is its own ancestor.
bool isAncestor(const CIObject& object, const CIObject& candidate);
/// The task itself or the nearest task above it that has a fixed start.
CITask findFixedStartAncestor(const CITask& task);

/// The task itself or the nearest task above it that is a sprint.
CITask findSprintOf(const CITask& task);
/// The sprints among the children of the task's parent, which is a task or the project root, in list order.
std::vector<CITask> collectSprintSiblings(const CITask& task);
/// The resources of the nearest sprint at or above the task.
std::vector<CIResource> collectSprintResources(const CITask& task);
/// The ids of the resources of the task's own sprint assignments.
std::set<DBUID> collectSprintAssignments(const CITask& task);
/// Their initials, as in "AB, CD".
std::wstring getSprintResourcesText(const CITask& task);

/// The resources assigned at or below a task, or for the root anywhere in the plan; each of them once.
std::vector<CIResource> collectAssignedResources(const CIObject& object);

// These are about the open project.

inline constexpr std::wstring_view UnassignedText = L"<unassigned>";

std::vector<CIResource> collectResources();
/// The first whose initials are exactly these.
CIResource findResourceByInitials(std::wstring_view initials);
/// UnassignedText and the initials of all resources, sorted together by character code.
std::vector<std::wstring> getResourceInitialsList();

/// Moves a time by whole days, 20 at most, until the task's resource works on its day or it is no longer above
/// `lowerBound`. The result can lie below that bound.
unsigned moveOffNonWorkingDays(const CITask& task, unsigned time, unsigned lowerBound, bool forward);
