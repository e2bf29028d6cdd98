#include "vu-ta/document/viewmodel/ChangeScope.h"

#include "objstore/CIDB.h"
#include "planstore/model/Navigation.h"

namespace {

void addTask(ChangeScope& scope, const CITask& task)
{
    if (const CIResource owner{task->getParent()}) scope.bookedResources.insert(owner);
}

void addAssignment(ChangeScope& scope, const CIResourceAssignment& assignment)
{
    if (const CIResource resource = assignment->getResource()) scope.bookedResources.insert(resource);
    if (const CITask task{assignment->getParent()}) {
        scope.assignedTasks.push_back(task->getUID());
        addTask(scope, task);
    }
}

void addResource(ChangeScope& scope, const CIResource& resource)
{
    scope.bookedResources.insert(resource);
    for (const CIResourceAssignment& assignment : referrersOf<CIIResourceAssignment>(resource))
        if (const CIObject task = assignment->getParent()) scope.relabelledTasks.push_back(task->getUID());
}

} // namespace

ChangeScope findChangeScope(CIDB& database, const IdSet& changedObjects)
{
    ChangeScope scope;
    for (const DBUID& id : changedObjects) {
        const CIObject object = database.getObject(id);
        if (!object) continue;
        switch (object->getClassType()) {
        case eCIObjectType::Task: addTask(scope, CITask{object}); break;
        case eCIObjectType::ResourceAssignment: addAssignment(scope, CIResourceAssignment{object}); break;
        case eCIObjectType::Resource: addResource(scope, CIResource{object}); break;
        case eCIObjectType::ResourceRoot:
        case eCIObjectType::Calendar:
        case eCIObjectType::CalendarEntry:
        case eCIObjectType::CalendarReference:
        case eCIObjectType::DailyAvailability:
        case eCIObjectType::FreeDaySet: scope.calendarsChanged = true; break;
        default: break;
        }
    }
    return scope;
}
