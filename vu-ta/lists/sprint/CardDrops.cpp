/*
 * Applies a dropped card to the plan: a story's task takes the progress of the column, a story
 * moves to the story under it, and other combinations change nothing.
 */
#include "vu-ta/lists/sprint/CardDrops.h"

#include "planstore/model/Model.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Moving.h"
#include "vu-ta/document/tasks/CachedTask.h"

namespace {

// Percentages.
constexpr unsigned NotStarted = 0;
constexpr unsigned HalfDone = 50;
constexpr unsigned Complete = 100;

bool isStory(const CITask& task)
{
    return CachedTask(task).hasSprintParent();
}

bool isStoryTask(const CITask& task)
{
    // A task with subtasks does not count, so `dropCard` leaves its progress alone.
    return task && task->tasks().empty() && isStory(CITask{task->getParent()});
}

unsigned progressIn(BoardColumn column, unsigned progress)
{
    switch (column) {
    case BoardColumn::Finished: return Complete;
    // Work already under way keeps its figure: 30 stays 30, while 0 and 100 become 50, since they
    // would belong to the neighbouring columns.
    case BoardColumn::Running: return progress == NotStarted || progress == Complete ? HalfDone : progress;
    case BoardColumn::Pending: return NotStarted;
    default: return progress;
    }
}

} // namespace

void dropCard(CITask task, BoardColumn column, const CITask& target, bool copy)
{
    if (isStoryTask(task)) {
        const ModelChange change{AfterUpdate::KeepObject};
        task->setProgress(progressIn(column, task->getProgress()));
    } else if (isStory(task) && isStory(target)) {
        moveItemTo(task, target, copy);
    }
}
