// The counted handles through which model objects are held. Enough for a header that only names them.
#pragma once

#include "basekit/sptr.h"
#include "planstore/model/ObjectType.h"

class CIIObject;
class CIICalendar;
class CIICalendarEntry;
class CIICalendarReference;
class CIICollection;
class CIIConfiguration;
class CIIDailyAvailability;
class CIIDependency;
class CIIFileInclude;
class CIIFreeDaySet;
class CIIIssue;
class CIIItem;
class CIINamedItem;
class CIIProjectRoot;
class CIIResource;
class CIIResourceAssignment;
class CIIResourceRoot;
class CIIRoot;
class CIISprintAssignment;
class CIIStoredObject;
class CIITask;

using CIObject = sptr<CIIObject>;
using CICalendar = sptr<CIICalendar>;
using CICalendarEntry = sptr<CIICalendarEntry>;
using CICalendarReference = sptr<CIICalendarReference>;
using CICollection = sptr<CIICollection>;
using CIConfiguration = sptr<CIIConfiguration>;
using CIDailyAvailability = sptr<CIIDailyAvailability>;
using CIDependency = sptr<CIIDependency>;
using CIFileInclude = sptr<CIIFileInclude>;
using CIFreeDaySet = sptr<CIIFreeDaySet>;
using CIIssue = sptr<CIIIssue>;
using CIItem = sptr<CIIItem>;
using CINamedItem = sptr<CIINamedItem>;
using CIProjectRoot = sptr<CIIProjectRoot>;
using CIResource = sptr<CIIResource>;
using CIResourceAssignment = sptr<CIIResourceAssignment>;
using CIResourceRoot = sptr<CIIResourceRoot>;
using CIRoot = sptr<CIIRoot>;
using CISprintAssignment = sptr<CIISprintAssignment>;
using CIStoredObject = sptr<CIIStoredObject>;
using CITask = sptr<CIITask>;
