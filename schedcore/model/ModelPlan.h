// Reads a project into a plain Plan, and remembers the object behind each of its entries.
#pragma once

#include "basekit/ProbedSlots.h"
#include "planstore/model/Model.h"
#include "schedcore/DayNodeArray.h"
#include "schedcore/placing/Array.h"
#include "schedcore/placing/Plan.h"
#include "schedcore/placing/WorkingCalendar.h"

#include <cstdint>
#include <span>

namespace sched {

// Which tasks keep their stored allocations.
enum class Hold { Nothing, ReadOnlyTasks, AllTasks };

struct TaskSource {
    CITask task;
    CIResourceAssignment assignment; // may be empty
    bool isWritable = true;
    bool hasDamagedAllocations = false; // known only of a task that was to be held
};

// What the check judges besides the plan: the results that the last calculation stored, and the target date.
struct StoredResults {
    unsigned calculatedEnd = 0;
    unsigned calculatedProgress = 0;
    unsigned targetTime = 0;
    bool checksTargetTime = false;
};

// Whether readPlan also fills ModelPlan::results. Read along with the rest, they cost little; read afterwards, each
// object has to be fetched from memory once more.
enum class Results { Skip, Read };

// The project's tasks come first, then those of the resources. A sprint's reservations follow it directly.
struct ModelPlan {
    Plan plan;
    Array<TaskSource> tasks;
    Array<CIResource> resources;
    Array<StoredResults> results;       // by task, when they were read
    CIDB* database = nullptr;           // that of the root
    std::uintptr_t assignmentLines = 0; // that an assignment object can lie in
};

// How far ahead of the task that it is at a loop over the objects announces one.
constexpr Index LookAhead = 8;

// Starts to bring the first lines of the task and of its assignment into the cache, where their own members and their
// numbers lie, for a loop that writes to one object after the other: they lie all over memory, and in a large plan each
// would be waited for in turn. A loop that also compares the allocations takes the whole assignment. Nothing for a
// number past the end. Inlined, as `prefetchLines` is.
[[gnu::always_inline]] inline void announce(const ModelPlan& source, Index index, std::uintptr_t assignmentLines = 4)
{
    constexpr std::uintptr_t TaskLines = 6;
    if (index >= countOf(source.tasks)) return;
    const TaskSource& task = source.tasks[index];
    prefetchLines(reinterpret_cast<std::uintptr_t>(task.task.get()), TaskLines);
    if (task.assignment) prefetchLines(reinterpret_cast<std::uintptr_t>(task.assignment.get()), assignmentLines);
}

// Starts to bring the database's entries of the task and of its assignment into the cache, where a change of either
// looks them up: for a loop that writes to one task after the other, some steps after `announce` brought both in.
// Nothing for a number past the end.
inline void announceEntries(const ModelPlan& source, Index index)
{
    if (index >= countOf(source.tasks) || !source.database) return;
    const TaskSource& task = source.tasks[index];
    source.database->prefetchLoadedObject(task.task->getUIDRef());
    if (task.assignment) source.database->prefetchLoadedObject(task.assignment->getUIDRef());
}

// Starts to bring the allocations stored on the task's assignment into the cache, for a loop that compares them with
// new ones, some steps after `announce` brought the assignment in. Nothing for a number past the end.
inline void announceAllocations(const ModelPlan& source, Index index)
{
    constexpr std::uintptr_t Lines = 2;
    if (index >= countOf(source.tasks) || !source.tasks[index].assignment) return;
    const ByteVector& allocations = source.tasks[index].assignment->getAllocations();
    if (!allocations.empty()) prefetchLines(reinterpret_cast<std::uintptr_t>(allocations.data()), Lines);
}

// Objects that do not resolve are left out, and so is a task that a damaged tree holds a second time.
ModelPlan readPlan(const CIRoot& root, Hold hold, unsigned referenceDay = 0, Results results = Results::Skip);

WorkingCalendar readWorkingCalendar(const CIResource& resource);

// Work as the model hands it out, in the minutes in which it is stored.
unsigned workMinutes(double days);

// Appends the pieces ordered by day and start, which stored ones need not be.
PieceRange appendOrdered(std::span<const DayPiece> pieces, Array<DayPiece>& all);

} // namespace sched
