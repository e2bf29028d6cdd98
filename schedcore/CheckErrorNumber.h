// The numbers of the check rules. They are shown in hexadecimal and stored in the user's configuration.
#pragma once

#include "planstore/model/Enumerations.h"

enum class CheckErrorNumber : unsigned {
    None = 0,

    NoResource = 0x4001,
    NoWork = 0x4002,
    MilestoneAssigned = 0x4003,
    GroupAssigned = 0x4004,
    MilestoneHasSubtasks = 0x4005,
    ZeroPercent = 0x4006,
    StartedTooEarly = 0x4007,
    NotScheduled = 0x4008,

    ResourceMissing = 0x8001,
    DependencyCycle = 0x8002,
    PredecessorMissing = 0x8003,
    StartsBeforePredecessorEnds = 0x8004,
    DuplicateDependency = 0x8005,
    NoWorkingTimeLeft = 0x8006,
    StartsBeforeProject = 0x8007,
    StartsBeforeGroup = 0x8008,
    BookedTwice = 0x8009,
    BookedOutsideWorkingTime = 0x800A,
    BookingDiffersFromWork = 0x800B,
    ResourceNotFree = 0x800C,
    EndsAfterSprint = 0x800D,
    NotSprintMember = 0x800E,
    FixedStartMissed = 0x800F,
    TargetDateMissed = 0x8010,
    ProgressInsufficient = 0x8011,
    CalendarPeriodsOverlap = 0x8012,
    CalendarPeriodInvalid = 0x8013,
    ForeignResourceTask = 0x8014,
    DuplicateInitials = 0x8015,

    StructureDamaged = 0x9001,
    ReferencesDamaged = 0x9002,
    AllocationsDamaged = 0x9003,
};

struct CheckErrorStruct {
    CheckErrorNumber number;
    eCheckState level;
    const wchar_t* text; // the first sentence states the finding, a second one gives advice
};
