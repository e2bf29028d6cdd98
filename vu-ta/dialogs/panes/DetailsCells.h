// The cells of the Details pane: what they show of a task or a resource, when they can be edited and what an edit
// writes.
#pragma once

#include "objstore/CIIObject.h"
#include "vu-ta/controls/grid/GridCell.h"

#include <vector>

enum class DetailsCell {
    Name = 0,
    Work = 1,
    Identifier = 2,
    Milestone = 3,
    StartDate = 4,
    EndDate = 5,
    Progress = 6,
    Resource = 7,
    Duration = 8,
    Percent = 9,
    StartType = 10,
    AllocationType = 11,
    Cost = 12,
    ExternCost = 13,
    AllWork = 14,
    Priority = 15,
    CheckTargetDate = 16,
    TargetDate = 17,
    Type = 18,
    SprintResources = 19,

    ResourceName = 20,
    Initials = 21,
    EntryDate = 22,
    CostPerHour = 23,
    CostPerTask = 24,
    ExternCostPerHour = 25,
    ExternCostPerTask = 26,
    TaskColor = 27,
    Calendars = 28,
    MailAddress = 29,
};

/// None for anything but a task or a resource.
std::vector<GridRow> buildDetailsRows(const CIObject& object);

/// Writes the value of an edited cell as one undo step, and keeps the object current. Nothing is written when the cell
/// cannot be edited, when it holds no possible value, or when it holds what it showed, which may be rounded.
void writeDetailsCell(const CIObject& object, const GridCell& edited);
