// The whole project model. It consists of interfaces, so it can be used without linking planstore.
//
// What holds for every class:
// - A setter does nothing on a read-only object or when the value stays the same. Otherwise it stores the value and
//   then reports the member's eChangeType to the database. Values that are not finite are ignored.
// - Texts and containers are returned by reference, valid until the attribute changes.
// - A single child X has getX, setXCopy, createX, removeX and hasX. Creating and copying return the existing child
//   when there is one, and null on a read-only owner. Removing deletes the child with everything below it.
// - A reference X has getX, setX and getXRef. It reads as null while its target is deleted but keeps the target's id,
//   because undo can bring the target back.
// - A child list is a ChildList, which also documents the list's named operations.
#pragma once

#include "planstore/model/CIDBRef.h"
#include "planstore/model/CIICalendar.h"
#include "planstore/model/CIICalendarEntry.h"
#include "planstore/model/CIICalendarReference.h"
#include "planstore/model/CIICollection.h"
#include "planstore/model/CIIConfiguration.h"
#include "planstore/model/CIIDailyAvailability.h"
#include "planstore/model/CIIDependency.h"
#include "planstore/model/CIIFileInclude.h"
#include "planstore/model/CIIFreeDaySet.h"
#include "planstore/model/CIIIssue.h"
#include "planstore/model/CIIItem.h"
#include "planstore/model/CIINamedItem.h"
#include "planstore/model/CIIProjectRoot.h"
#include "planstore/model/CIIResource.h"
#include "planstore/model/CIIResourceAssignment.h"
#include "planstore/model/CIIResourceRoot.h"
#include "planstore/model/CIIRoot.h"
#include "planstore/model/CIISprintAssignment.h"
#include "planstore/model/CIIStoredObject.h"
#include "planstore/model/CIITask.h"
#include "planstore/model/ChangeType.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/Enumerations.h"
#include "planstore/model/Handles.h"
#include "planstore/model/Navigation.h"
#include "planstore/model/ObjectType.h"
