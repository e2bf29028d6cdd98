// Reads a project into a plain Plan, and remembers the object behind each of its entries.
#pragma once

#include "planstore/model/Model.h"
#include "schedcore/DayNodeArray.h"
#include "schedcore/placing/Array.h"
#include "schedcore/placing/Plan.h"
#include "schedcore/placing/WorkingCalendar.h"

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

// The project's tasks come first, then those of the resources. A sprint's reservations follow it directly.
struct ModelPlan {
    Plan plan;
    Array<TaskSource> tasks;
    Array<CIResource> resources;
};

// Objects that do not resolve are left out, and so is a task that a damaged tree holds a second time.
ModelPlan readPlan(const CIRoot& root, Hold hold, unsigned referenceDay = 0);

WorkingCalendar readWorkingCalendar(const CIResource& resource);

// Work as the model hands it out, in the minutes in which it is stored.
unsigned workMinutes(double days);

// Appends the pieces ordered by day and start, which stored ones need not be.
PieceRange appendOrdered(std::span<const DayPiece> pieces, Array<DayPiece>& all);

} // namespace sched
