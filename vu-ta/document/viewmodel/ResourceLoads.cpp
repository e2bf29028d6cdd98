/*
 * Turns the allocations of tasks' assignments into arrays relative to a reference day and keeps
 * them in two maps by resource id, so that a look-up only hands out a span. An update replaces
 * what it covers: the own loads of one resource, or everything held for the current task's
 * subtree. The spans point into the maps, so don't keep one across an update or a clear.
 */
#include "vu-ta/document/viewmodel/ResourceLoads.h"

#include "planstore/model/Navigation.h"

namespace {

std::span<const DayNodeArray> loadsOf(const ResourceLoads::LoadMap& loads, const DBUID& resource)
{
    const auto found = loads.find(resource);
    return found != loads.end() ? found->second : std::span<const DayNodeArray>();
}

DayNodeArray bookingsOf(const CITask& task, unsigned referenceDay)
{
    const CIResourceAssignment assignment = task->getAssignment();
    // An unassigned task gives an empty array, so the own loads still have one entry for each
    // task.
    return assignment ? DayNodeArray(assignment->getAllocations(), referenceDay) : DayNodeArray();
}

} // namespace

std::span<const DayNodeArray> ResourceLoads::getOwnLoads(const DBUID& resource) const
{
    return loadsOf(m_ownLoads, resource);
}

std::span<const DayNodeArray> ResourceLoads::getCurrentTaskLoads(const DBUID& resource) const
{
    return loadsOf(m_currentTaskLoads, resource);
}

void ResourceLoads::clear()
{
    *this = {};
}

void ResourceLoads::updateResourceLoads(const CIResource& resource, unsigned referenceDay)
{
    std::vector<DayNodeArray>& loads = m_ownLoads[resource->getUIDRef()];
    loads.clear();
    for (const CITask& task : resource->tasks())
        loads.push_back(bookingsOf(task, referenceDay));
}

void ResourceLoads::updateCurrentTaskLoads(const CITask& task, unsigned referenceDay)
{
    m_currentTaskLoads.clear();
    m_lastCurrentResource = {};
    if (task) addCurrentTaskLoads(task, referenceDay);
}

void ResourceLoads::addCurrentTaskLoads(const CITask& task, unsigned referenceDay)
{
    if (const CIResource resource = assignedResourceOf(task)) {
        const auto [entry, isNew] = m_currentTaskLoads.try_emplace(resource->getUIDRef());
        // Only a resource new to the map moves this on: tasks on A, B and A again leave B.
        if (isNew) m_lastCurrentResource = entry->first;
        entry->second.push_back(bookingsOf(task, referenceDay));
    }
    for (const CITask& child : task->tasks())
        addCurrentTaskLoads(child, referenceDay);
}
