#include "vu-ta/document/viewmodel/ChangeScope.h"

#include "objstore/CIDB.h"
#include "planstore/model/Navigation.h"

namespace {

// A calculation or an undo that moves many tasks changes each with its assignment, and the assignments book few
// resources: each of those is looked up once, and so is the owner of each task.
class ScopeFinder {
public:
    ScopeFinder(ChangeScope& scope, const IdSet& changedObjects) : m_scope(scope), m_changedObjects(changedObjects) {}

    void addTask(const CITask& task)
    {
        if (const CIResource owner{task->getParent()}) m_scope.bookedResources.insert(owner);
    }

    void addAssignment(const CIResourceAssignment& assignment)
    {
        if (const DBUID resourceId = assignment->getResourceUID();
            !resourceId.isNull() && m_bookedIds.insert(resourceId))
            if (const CIResource resource = assignment->getResource()) m_scope.bookedResources.insert(resource);
        if (const CITask task{assignment->getParent()}) {
            m_scope.assignedTasks.push_back(task->getUID());
            if (!m_changedObjects.contains(task->getUIDRef())) addTask(task);
        }
    }

    void addResource(const CIResource& resource)
    {
        m_scope.bookedResources.insert(resource);
        for (const CIResourceAssignment& assignment : referrersOf<CIIResourceAssignment>(resource))
            if (const CIObject task = assignment->getParent()) m_scope.relabelledTasks.push_back(task->getUID());
    }

private:
    ChangeScope& m_scope;
    const IdSet& m_changedObjects; // a task among them is added on its own
    IdSet m_bookedIds;             // of the resources that an assignment among them books
};

} // namespace

ChangeScope findChangeScope(CIDB& database, const IdSet& changedObjects)
{
    ChangeScope scope;
    ScopeFinder finder(scope, changedObjects);
    for (const DBUID& id : changedObjects) {
        const CIObject object = database.getObject(id);
        if (!object) continue;
        switch (object->getClassType()) {
        case eCIObjectType::Task: finder.addTask(CITask{object}); break;
        case eCIObjectType::ResourceAssignment: finder.addAssignment(CIResourceAssignment{object}); break;
        case eCIObjectType::Resource: finder.addResource(CIResource{object}); break;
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
