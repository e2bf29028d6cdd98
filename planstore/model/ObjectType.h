// The class numbers of the model. They are stored in project files and never change.
#pragma once

#include "basekit/Export.h"

enum class eCIObjectType : int {
    None = 0,
    Calendar = 1,
    Resource = 2,
    Task = 3,
    NamedItem = 4, // abstract
    ProjectRoot = 5,
    FreeDaySet = 6,
    ResourceAssignment = 7,
    Root = 8,
    Configuration = 9,
    FileInclude = 10,
    ResourceRoot = 11,
    SprintAssignment = 12,
    Issue = 13,
    Item = 14,       // abstract
    Collection = 20, // not a database object
    StoredObject = 24,
    CalendarEntry = 27,
    DailyAvailability = 28,
    CalendarReference = 29,
    Dependency = 30,
};

// "Task", "FreeDaySet", ...; empty for a number that names no class.
PLANSTORE_API const wchar_t* getClassNameFromEnum(eCIObjectType type);
