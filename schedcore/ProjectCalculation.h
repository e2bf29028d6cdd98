// Schedules a project on its resources' working time, by the rules of docs/scheduling.md.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/Export.h"
#include "planstore/model/CIIRoot.h"
#include "planstore/model/Handles.h"
#include "schedcore/AvailabilityArray.h"

#include <map>
#include <set>

namespace sched {
struct ModelPlan;
struct Schedule;
} // namespace sched

// The tasks for which each run writes a trace line.
extern SCHEDCORE_API std::set<DBUID> g_debugTasks;

struct ProjectCalculationResult {
    bool conflictDetected = false; // a trial run set ConflictDetected on some task
    bool runAgain = false;         // stays false, since one run settles the plan
};

// Every operation reads the plan anew, so the engine needs no word of changes, and several engines may serve one root.
// Results go through the model's setters, each value once and in its final state; the caller brackets and commits.
// With an empty root nothing happens.
class SCHEDCORE_API ProjectCalculation {
public:
    // Takes up a project, or with an empty root lets go of it, and fills in the calculated values, which XML files do
    // not hold. That counts as a change: commit and drop the undo history afterwards to have it unmodified.
    void init(const CIRoot& root, unsigned referenceDay);

    // Books all writable tasks anew and stores the schedule. `startMinute` first becomes the StartTime of `movedTask`,
    // if there is one. A `trial` stores only ConflictDetected, which neither modifies the project nor drops Redo.
    // The last argument has no effect.
    void calculateProject(ProjectCalculationResult& result, unsigned referenceDay, const CIRoot& root,
                          const CITask& movedTask, unsigned startMinute, bool trial, bool);

    // These keep the stored bookings and write calculated values only.
    void updateCalculatedValues(unsigned referenceDay);
    void calculateParentTasks(const CIRoot& root, unsigned referenceDay);
    // Brings the availabilities in line with the calendars and the stored bookings, and writes nothing.
    void reloadAvailabilities();

    // That of the last run.
    unsigned getReferenceDay() const { return m_referenceDay; }
    // As of the last run. The reference is good until the next one.
    AvailabilityArray& getAvailability(const CIResource& resource);

    // Moves the Dynamic project leaves that have no resource and no progress and are no milestones to the day.
    static void moveUnscheduledTasks(const CIRoot& root, unsigned day);
    // Makes the stored and the calculated times cover the whole day of the StartTime.
    static void alignMilestoneTask(const CITask& task);

private:
    void keepAvailabilities(const sched::ModelPlan& source, sched::Schedule& schedule, bool mirror);

    CIRoot m_root;
    unsigned m_referenceDay = 0;
    std::map<DBUID, AvailabilityArray> m_availabilities; // by resource
};
