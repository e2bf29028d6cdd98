// A project with a calculation engine, for the tests that run the scheduler on the real model.
#pragma once

#include "schedcore/DayNodeArray.h"
#include "schedcore/ProjectCalculation.h"
#include "schedcore/ProjectCheck.h"
#include "tests/schedcore/Dates.h"
#include "tests/support/Plan.h"

#include <string>
#include <utility>
#include <vector>

namespace test {

// The base supplies the model with its root and task helpers. The engine lives as long as the
// plan, so what one calculate() leaves in it is there for the trial, the check and the
// availability queries that follow.
struct CalculatedPlan : Plan {
    using Plan::Plan;

    void calculate(const CITask& moved = {}, unsigned minute = 0)
    {
        ProjectCalculationResult result;
        engine.calculateProject(result, referenceDay, root, moved, minute, false, true);
    }

    // Differs from calculate() in the sixth argument, true here, and hands back the result so that
    // a test can read conflictDetected.
    ProjectCalculationResult trial()
    {
        ProjectCalculationResult result;
        engine.calculateProject(result, referenceDay, root, {}, 0, true, true);
        return result;
    }

    // Runs no calculation of its own: the engine is checked as the last run left it, so call
    // calculate() first after an edit.
    MessageCollector check() const
    {
        MessageCollector messages;
        ProjectCheck{&messages}.check(engine, root, referenceDay);
        return messages;
    }

    CITask milestone(std::wstring_view name) const
    {
        const CITask result = task(name);
        result->setIsMileStone(true);
        return result;
    }

    CITask sprint(std::wstring_view name, double days) const
    {
        const CITask result = task(name, days);
        result->setType(eTaskType::Sprint);
        return result;
    }

    ProjectCalculation engine;
    unsigned referenceDay = PlanStartDay;
};

// Returns the task it was given, so that it can wrap the creating call, as in fixAt(task(L"Fixed",
// 1), at(7)).
inline CITask fixAt(const CITask& task, unsigned minute)
{
    task->setScheduleType(eScheduleType::FixedStart);
    task->setStartTime(minute);
    return task;
}

// Gives the reservation.
inline CITask addMember(const CITask& sprint, const CIResource& resource)
{
    const CISprintAssignment member = sprint->createSprintAssign();
    member->setResource(resource);
    const CITask reservation = member->createReservation();
    reservation->setType(eTaskType::Reservation);
    reservation->setAllocationType(eAllocationType::FixedDuration);
    // The resource set above belongs to the sprint assignment; the reservation gets an assignment
    // of its own.
    assign(reservation, resource);
    return reservation;
}

inline std::string spanOf(const CITask& task)
{
    return spanText(task->getCalculatedStartTime(), task->getCalculatedEndTime());
}

inline DayNodeArray bookingsOf(const CITask& task)
{
    return task->hasAssignment() ? DayNodeArray{task->getAssignment()->getAllocations()} : DayNodeArray{};
}

// Replaces the bookings without running the engine. The task must already have an assignment.
inline void storeBookings(const CITask& task, const std::vector<DayPiece>& pieces)
{
    ByteVector packed;
    packAllocations(pieces, packed);
    task->getAssignment()->setAllocations(packed);
}

} // namespace test
