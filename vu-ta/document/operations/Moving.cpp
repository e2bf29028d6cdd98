/*
 * Moves tasks to another place in the hierarchy, along their siblings, and along the calendar. The
 * calls for up, down, earlier and later only pick a direction, -1 or 1, which the helpers add or
 * multiply by, so that both ways share one path. For a move in time, the parent, the milestone
 * flag, the subtasks and the assignment decide in that order how far the task goes. These steps,
 * apart from the exchange of sprints, store their result through setStartWithinProject, which
 * keeps it between the project's start and the last day of the calendar.
 */
#include "vu-ta/document/operations/Moving.h"

#include "planstore/model/Model.h"
#include "vu-ta/document/DatabaseManager.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/operations/Minutes.h"
#include "vu-ta/document/operations/Sprints.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <cstdint>

namespace {

// Directions, in the list and in time.
constexpr int Backward = -1;
constexpr int Forward = 1;

bool ordersItsTasks(const CIObject& parent)
{
    return CITask{parent} || CIProjectRoot{parent};
}

void moveAmongSiblings(const CITask& task, int direction)
{
    if (!task || !task->isWritable() || !ordersItsTasks(task->getParent())) return;
    const ChildList<CIITask> siblings = taskListOf(task->getParent());
    // Of three siblings, the first moved backward gets -1 and the last moved forward gets 3; both
    // lie outside the list and change nothing.
    const int position = siblings.indexOf(task) + direction;
    if (position < 0 || position >= static_cast<int>(siblings.size())) return;

    const ModelChange change{AfterUpdate::KeepObject};
    siblings.move(task, position);
}

unsigned projectStartMinute()
{
    const CIRoot root = getDatabaseManager()->getRoot();
    const CIProjectRoot project = root ? root->getProjectRoot() : CIProjectRoot{};
    return project ? clampStartMinute(std::int64_t{project->getStartDay()} * MinutesPerDay) : 0;
}

void setStartWithinProject(const CITask& task, std::int64_t minute)
{
    task->setStartTime(clampStartMinute(minute, projectStartMinute()));
}

std::int64_t oneDayFrom(const CITask& task, int direction)
{
    // Signed 64-bit arithmetic lets a task near minute 0 go below zero here, where unsigned values
    // would wrap to a huge start time; the callers clamp the result.
    return task->getStartTime() + direction * std::int64_t{MinutesPerDay};
}

void moveToNextWorkingDay(const CITask& task, int direction)
{
    // A negative minute has to become 0 before it is held as unsigned. The result of the search
    // for a working day is clamped once more, to the project's start.
    const unsigned wanted = clampStartMinute(oneDayFrom(task, direction));
    setStartWithinProject(task, moveOffNonWorkingDays(task, wanted, projectStartMinute(), direction == Forward));
}

/// The task of the same resource and the same fixed-start group that starts nearest in that direction.
CITask neighbourInTime(const CITask& task, int direction)
{
    const CITask group = findFixedStartAncestor(task);
    const auto distanceTo = [&](const CITask& other) {
        // Positive only on the wanted side: going backward from 300, a task at 100 has the
        // distance 200 and one at 400 has -100. A task with the same start has 0 and is no
        // neighbour.
        return direction * (std::int64_t{other->getStartTime()} - task->getStartTime());
    };
    CITask nearest;
    for (const CITask& other : collectAssignedTasks(assignedResourceOf(task)))
        if (distanceTo(other) > 0 && (!nearest || distanceTo(other) < distanceTo(nearest)) &&
            findFixedStartAncestor(other) == group)
            nearest = other;
    return nearest;
}

/// The start time of a dynamic task is only its place in the resource's queue; the calculation does the rest.
void passNeighbourInQueue(const CITask& task, int direction)
{
    const CITask neighbour = neighbourInTime(task, direction);
    if (!neighbour) return;
    const unsigned start = task->getStartTime();
    const std::int64_t neighbourStart = neighbour->getStartTime();
    if (direction == Backward) {
        // One minute ahead is enough to change the order, and the neighbour keeps its start.
        setStartWithinProject(task, neighbourStart - 1);
    } else {
        // Going forward the two change places: with the task at 300 and the neighbour at 480, the
        // task gets 480 and the neighbour 300. The old start was read above, before this line
        // overwrites it.
        setStartWithinProject(task, neighbourStart);
        setStartWithinProject(neighbour, start);
    }
}

void moveLeafInTime(const CITask& task, int direction)
{
    if (!task->hasAssignment())
        setStartWithinProject(task, oneDayFrom(task, direction));
    else if (task->getScheduleType() == eScheduleType::Dynamic && task->getAllocationType() != eAllocationType::None)
        passNeighbourInQueue(task, direction);
    else
        moveToNextWorkingDay(task, direction);
}

void moveSummaryInTime(const CITask& task, int direction)
{
    if (task->getScheduleType() != eScheduleType::FixedStart) return;
    if (task->getType() == eTaskType::Sprint)
        exchangeSprint(task, direction == Forward);
    else
        setStartWithinProject(task, oneDayFrom(task, direction));
}

void moveInTime(const CITask& task, int direction)
{
    if (!task || !task->isWritable()) return;

    const ModelChange change{AfterUpdate::KeepObject};
    // The order of the tests matters: a milestone inside a sprint moves in the list like its
    // siblings, and a milestone with subtasks moves by a day instead of being treated as a
    // summary.
    if (const CITask parent{task->getParent()}; parent && parent->getType() == eTaskType::Sprint)
        moveAmongSiblings(task, direction);
    else if (task->getIsMileStone())
        setStartWithinProject(task, oneDayFrom(task, direction));
    else if (task->tasks().empty())
        moveLeafInTime(task, direction);
    else
        moveSummaryInTime(task, direction);
}

} // namespace

void moveItemTo(CITask& item, const CITask& reference, bool copy)
{
    // An item put below one of its own descendants would cut the branch off from the tree.
    if (!item || !reference || isAncestorOf(item, reference)) return;
    const CIObject parent = reference->getParent();
    if (!ordersItsTasks(parent)) return;

    const ModelChange change;
    const ChildList<CIITask> siblings = taskListOf(parent);
    // Read before the item joins the list, so that it is the place of the reference and not one
    // shifted by the insertion.
    const int position = siblings.indexOf(reference);
    // Also read first, because afterwards the parent is the new one. When copying, the original
    // stays below it, so the check for a parent left empty at the end does not apply.
    const CITask formerParent{item->getParent()};
    if (copy) {
        const CITask duplicate = siblings.addCopy(item);
        if (!duplicate) return;
        item = duplicate;
    } else if (!parent->addChild(item.get())) {
        return;
    }
    siblings.move(item, position);
    getDatabaseManager()->getDataModel().setPendingSelection(item);

    // A summary task that has become a leaf stays where it was shown.
    if (CITask{parent} && formerParent && formerParent->tasks().empty())
        formerParent->setStartTime(formerParent->getCalculatedStartTime());
}

void moveTaskUp(const CITask& task)
{
    moveAmongSiblings(task, Backward);
}

void moveTaskDown(const CITask& task)
{
    moveAmongSiblings(task, Forward);
}

void moveTaskEarlier(const CITask& task)
{
    moveInTime(task, Backward);
}

void moveTaskLater(const CITask& task)
{
    moveInTime(task, Forward);
}
