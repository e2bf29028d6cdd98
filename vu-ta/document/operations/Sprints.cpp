/*
 * Places sprints in time relative to each other and keeps their resource reservations in step with
 * a wanted list. Both operations in time work on the siblings sorted by start, and derive each new
 * start from a neighbour's start and a sprint's length. Starts are clamped to the calendar alone,
 * not to the start of the project.
 */
#include "vu-ta/document/operations/Sprints.h"

#include "planstore/model/Model.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/operations/Minutes.h"
#include "vu-ta/document/tasks/TaskQueries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

/// Work is kept in whole minutes of a working day, each of which is three of a calendar day, so this is exact.
std::int64_t lengthOf(const CITask& sprint)
{
    return std::llround(sprint->getWork() * MinutesPerDay);
}

void startAfter(const CITask& sprint, const CITask& previous)
{
    sprint->setStartTime(clampStartMinute(previous->getStartTime() + lengthOf(previous)));
}

void endBefore(const CITask& sprint, const CITask& next)
{
    // A result before minute 0 becomes 0: a sprint of ten days before one that starts on day 5
    // starts on day 0.
    sprint->setStartTime(clampStartMinute(next->getStartTime() - lengthOf(sprint)));
}

std::vector<CITask> siblingSprintsInTime(const CITask& sprint)
{
    std::vector<CITask> sprints = collectSprintSiblings(sprint);
    // The UID settles equal starts, so that sprints starting together keep the same order from one
    // call to the next.
    std::ranges::sort(sprints, {}, [](const CITask& task) { return std::pair(task->getStartTime(), task->getUID()); });
    return sprints;
}

void addReservation(const CITask& sprint, const CIResource& resource)
{
    const CISprintAssignment assignment = sprint->createSprintAssign();
    if (!assignment) return;
    assignment->setResource(resource);

    const CITask reservation = assignment->createReservation();
    if (!reservation) return;
    reservation->setType(eTaskType::Reservation);
    reservation->setScheduleType(eScheduleType::FixedStart);
    reservation->setAllocationType(eAllocationType::FixedDuration);
    reservation->setWork(sprint->getWork());
    reservation->setName(L"Sprint Reserve");
    pointAssignmentAt(reservation, resource);
}

} // namespace

void alignSprints(const CITask& sprint)
{
    const std::vector<CITask> sprints = siblingSprintsInTime(sprint);
    const auto anchor = std::ranges::find(sprints, sprint);
    if (anchor == sprints.end()) return;

    // Without it, each neighbour would align the others to itself before they have their places.
    const DatabaseUpdateLock update{AfterUpdate::KeepObject};
    // Works outwards from the sprint that stays, so each step builds on a neighbour that already
    // has its final place. With three sprints of ten days and the middle one on day 20, the others
    // go to day 10 and day 30.
    for (auto next = anchor; next != sprints.begin(); --next)
        endBefore(*(next - 1), *next);
    for (auto next = anchor + 1; next != sprints.end(); ++next)
        startAfter(*next, *(next - 1));
}

void exchangeSprint(const CITask& sprint, bool later)
{
    std::vector<CITask> sprints = siblingSprintsInTime(sprint);
    // Reversed, the list has the following sprint just before this one, so one lookup serves both
    // directions, and a sprint at the front has nothing to pass.
    if (later) std::ranges::reverse(sprints);
    const auto found = std::ranges::find(sprints, sprint);
    if (found == sprints.end() || found == sprints.begin()) return;

    const CITask& neighbour = *(found - 1);
    const CITask& newFirst = later ? neighbour : sprint;
    const CITask& newSecond = later ? sprint : neighbour;
    if (!newFirst->isWritable() || !newSecond->isWritable()) return;

    const ModelChange change{AfterUpdate::KeepObject};
    // The pair keeps the earlier start, and the second follows without a gap. If a ten-day sprint
    // on day 0 is passed by a five-day one on day 10, the shorter starts on day 0 and the longer
    // on day 5.
    newFirst->setStartTime(newSecond->getStartTime());
    startAfter(newSecond, newFirst);
}

void createSprintReserveTask(const CITask& sprint, const std::vector<CIResource>& wanted)
{
    if (!sprint) return;
    const auto holds = [](const std::vector<CIResource>& resources, const CIResource& resource) {
        return std::ranges::find(resources, resource) != resources.end();
    };

    const ModelChange change{AfterUpdate::KeepObject};
    std::vector<CIResource> present;
    // A copy of the list, as assignments are removed while it is walked.
    for (const CISprintAssignment& assignment : sprint->sprintAssigns().toVector()) {
        if (holds(wanted, assignment->getResource()))
            present.push_back(assignment->getResource());
        else
            sprint->removeSprintAssign(assignment);
    }
    for (const CIResource& resource : wanted) {
        if (holds(present, resource)) continue;
        addReservation(sprint, resource);
        // Noted at once, so that a resource listed twice in `wanted` is added only once.
        present.push_back(resource);
    }
}
