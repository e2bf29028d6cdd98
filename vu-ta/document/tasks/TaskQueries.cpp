/*
 * Answers questions about a plan by walking its object tree: upwards for the nearest sprint or
 * fixed start, downwards for assigned resources, and sideways for sprints in the same list. The
 * sprint resource queries share resourcesOfSprint, which reads only the assignments of the one
 * task it is given, so its caller decides whether to climb to a sprint first. Queries about the
 * open project ask the database manager for it on each call and keep nothing.
 */
#include "vu-ta/document/tasks/TaskQueries.h"

#include "basekit/Calendar.h"
#include "planstore/model/CIIResourceRoot.h"
#include "planstore/model/Navigation.h"
#include "schedcore/ProjectCalculation.h"
#include "vu-ta/document/DatabaseManager.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool isSprint(const CITask& task)
{
    return task->getType() == eTaskType::Sprint;
}

// The task itself or the nearest task above it that passes the test.
template <class Test>
CITask findTaskUpwards(const CITask& task, Test test)
{
    // A parent that is no task ends the climb too. The conversion around the result then turns it
    // into an empty handle.
    return CITask{findAncestor(task, [&](CIIObject& object) {
        const CITask candidate{&object};
        return !candidate || test(candidate);
    })};
}

std::vector<CIResource> resourcesOfSprint(const CITask& sprint)
{
    std::vector<CIResource> resources;
    if (!sprint) return resources;
    // Assignments that name no resource are left out; a resource assigned twice appears twice.
    for (const CISprintAssignment& assignment : sprint->sprintAssigns())
        if (CIResource resource = assignment->getResource()) resources.push_back(std::move(resource));
    return resources;
}

struct AssignedResources {
    void addSubtree(const CITask& task)
    {
        // insert reports true only for a resource not seen before, and `seen` lasts across several
        // calls, so the list has no duplicates and keeps the order of discovery.
        if (const CIResource resource = assignedResourceOf(task); resource && seen.insert(resource).second)
            resources.push_back(resource);
        for (const CITask& child : task->tasks())
            addSubtree(child);
    }

    std::vector<CIResource> resources;
    std::unordered_set<CIResource> seen;
};

} // namespace

CIDependency findDependencyOn(const CITask& task, const CITask& predecessor)
{
    if (!task || !predecessor) return {};
    for (const CIDependency& dependency : task->dependencies())
        if (dependency->getPredecessor() == predecessor) return dependency;
    return {};
}

bool isAncestor(const CIObject& object, const CIObject& candidate)
{
    // The climb starts at the parent, which keeps an object from counting as its own ancestor.
    return object && isAncestorOf(candidate, object->getParent());
}

CITask findFixedStartAncestor(const CITask& task)
{
    return findTaskUpwards(
        task, [](const CITask& candidate) { return candidate->getScheduleType() == eScheduleType::FixedStart; });
}

CITask findSprintOf(const CITask& task)
{
    return findTaskUpwards(task, isSprint);
}

std::vector<CITask> collectSprintSiblings(const CITask& task)
{
    std::vector<CITask> sprints;
    if (!task || CIResource{task->getParent()}) return sprints;
    for (const CITask& sibling : taskListOf(task->getParent()))
        if (isSprint(sibling)) sprints.push_back(sibling);
    return sprints;
}

std::vector<CIResource> collectSprintResources(const CITask& task)
{
    return resourcesOfSprint(findSprintOf(task));
}

std::set<DBUID> collectSprintAssignments(const CITask& task)
{
    std::set<DBUID> ids;
    for (const CIResource& resource : resourcesOfSprint(task))
        ids.insert(resource->getUIDRef());
    return ids;
}

std::wstring getSprintResourcesText(const CITask& task)
{
    std::wstring text;
    for (const wchar_t* separator = L""; const CIResource& resource : resourcesOfSprint(task))
        text += std::exchange(separator, L", ") + resource->getInitials();
    return text;
}

std::vector<CIResource> collectAssignedResources(const CIObject& object)
{
    AssignedResources found;
    if (const CITask task{object}) {
        found.addSubtree(task);
    } else if (const CIRoot root{object}) {
        for (const CITask& topTask : taskListOf(root->getProjectRoot()))
            found.addSubtree(topTask);
    }
    // A member of a local is not moved implicitly, so without std::move the vector would be
    // copied.
    return std::move(found.resources);
}

std::vector<CIResource> collectResources()
{
    const CIRoot root = getDatabaseManager()->getRoot();
    const CIResourceRoot resourceRoot = root ? root->getResourceRoot() : CIResourceRoot{};
    return resourceRoot ? resourceRoot->resources().toVector() : std::vector<CIResource>();
}

CIResource findResourceByInitials(std::wstring_view initials)
{
    for (const CIResource& resource : collectResources())
        if (resource->getInitials() == initials) return resource;
    return {};
}

std::vector<std::wstring> getResourceInitialsList()
{
    if (!getDatabaseManager()->getRoot()) return {};
    std::vector<std::wstring> list{std::wstring(UnassignedText)};
    for (const CIResource& resource : collectResources())
        list.push_back(resource->getInitials());
    // UnassignedText is sorted in with the rest: its < comes after digits and before letters, so
    // it need not be first.
    std::ranges::sort(list);
    return list;
}

unsigned moveOffNonWorkingDays(const CITask& task, unsigned time, unsigned lowerBound, bool forward)
{
    constexpr int MaxSteps = 20;
    const CIResource resource = assignedResourceOf(task);
    if (!resource) return time;

    const AvailabilityArray& availability = getDatabaseManager()->getProjectCalculation().getAvailability(resource);
    for (int step = 0; step < MaxSteps && time > lowerBound; ++step) {
        if (availability.getCurrentAvailability(time / MinutesPerDay).workingTime > 0) break;
        // Whole days keep the time of day. The bound is tested before a step, not after: with a
        // bound at day 10, going back from day 11.5 over days off gives 10.5 and then 9.5.
        const unsigned next = forward ? time + MinutesPerDay : time - MinutesPerDay;
        // Going back from minute 600 would wrap to 4294966456, which is larger, so the time stays
        // at 600.
        if ((next > time) != forward) break; // it has wrapped
        time = next;
    }
    return time;
}
