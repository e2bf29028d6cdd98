#include "vu-ta/document/viewmodel/ChangeScope.h"

#include "objstore/CIDB.h"
#include "planstore/model/Navigation.h"

#include <optional>

namespace {

// A calculation or an undo that moves many tasks changes each with its assignment, and the assignments book few
// resources: each of those is looked up once. Of a task and of an assignment only the parent's id is read, and the
// parent is looked up only where it matters: the task of an assignment when the task has not changed itself, the
// owner of a task when that can be a resource.
class ScopeFinder {
public:
    ScopeFinder(ChangeScope& scope, CIDB& database, const IdSet& changedObjects)
        : m_scope(scope), m_changedObjects(changedObjects)
    {
        // Worth the look at every resource only for a change that outnumbers them.
        constexpr std::size_t LargeChange = 4096;
        if (changedObjects.size() < LargeChange) return;
        m_resourceIds.emplace();
        const CIRoot root = rootOf(database);
        if (const CIResourceRoot resources = root ? root->getResourceRoot() : CIResourceRoot{})
            for (const CIResource& resource : resources->resources())
                m_resourceIds->insert(resource->getUIDRef());
    }

    void addTask(const CIITask& task)
    {
        if (m_resourceIds && !m_resourceIds->contains(task.getParentUIDRef())) return;
        if (const CIResource owner{task.getParent()}) m_scope.bookedResources.insert(owner);
    }

    void addAssignment(const CIIResourceAssignment& assignment)
    {
        if (const DBUID resourceId = assignment.getResourceUID();
            !resourceId.isNull() && m_bookedIds.insert(resourceId))
            if (const CIResource resource = assignment.getResource()) m_scope.bookedResources.insert(resource);
        // An assignment is always the child of a task, which is among the changed objects as often as not.
        if (const DBUID& taskId = assignment.getParentUIDRef(); m_changedObjects.contains(taskId)) {
            m_scope.assignedTasks.push_back(taskId);
        } else if (const CITask task{assignment.getParent()}) {
            m_scope.assignedTasks.push_back(task->getUID());
            addTask(*task);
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
    const IdSet& m_changedObjects;      // a task among them is added on its own
    IdSet m_bookedIds;                  // of the resources that an assignment among them books
    std::optional<IdSet> m_resourceIds; // of all resources, for a large change
};

} // namespace

ChangeScope findChangeScope(CIDB& database, const IdSet& changedObjects)
{
    // The ids of a large change lie all over the database's tables, so each id's entries are announced some ids ahead
    // of its look-up.
    constexpr int LookAhead = 16;
    auto ahead = changedObjects.begin();
    for (int step = 0; step < LookAhead && ahead != changedObjects.end(); ++step, ++ahead)
        database.prefetchLoadedObject(*ahead);

    ChangeScope scope;
    ScopeFinder finder(scope, database, changedObjects);
    for (const DBUID& id : changedObjects) {
        if (ahead != changedObjects.end()) database.prefetchLoadedObject(*ahead++);
        const CIObject object = database.getObject(id);
        if (!object) continue;
        switch (object->getClassType()) {
        case eCIObjectType::Task: finder.addTask(*CITask{object}); break;
        case eCIObjectType::ResourceAssignment: finder.addAssignment(*CIResourceAssignment{object}); break;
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
