// What else looks different on the screen when certain objects have changed.
#pragma once

#include "basekit/IdSet.h"
#include "planstore/model/CIIResource.h"
#include "planstore/model/Handles.h"

#include <unordered_set>
#include <vector>

class CIDB;

struct ChangeScope {
    std::vector<DBUID> assignedTasks;               ///< whose assignment changed
    std::vector<DBUID> relabelledTasks;             ///< that show the colour and initials of a changed resource
    std::unordered_set<CIResource> bookedResources; ///< whose load may be another
    bool calendarsChanged = false;                  ///< so may every resource's working time
};

ChangeScope findChangeScope(CIDB& database, const IdSet& changedObjects);
