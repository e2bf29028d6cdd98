/*
 * Decides which tasks and resources are shown, from flags, chosen resource ids, a range of days
 * and a root task. isTaskShown runs its tests in a fixed order and the first that settles the case
 * returns, so moving one changes the result. For summary tasks it may call itself on the children
 * through hasShownChild. All of this state but the days and the exceptions goes to and from the
 * settings.
 */
#include "vu-ta/document/viewmodel/TaskFilter.h"

#include "basekit/Calendar.h"
#include "objstore/CIDB.h"
#include "planstore/model/CIIResourceRoot.h"
#include "planstore/model/Navigation.h"

#include <utility>

namespace {

constexpr unsigned Complete = 100; // percent

} // namespace

bool isBaseLoadTask(const CITask& task)
{
    if (!task || task->getScheduleType() == eScheduleType::Dynamic) return false;
    const CIResourceAssignment assignment = task->getAssignment();
    // An assignment at 50 percent counts, one at 0 or 100 does not.
    return assignment && assignment->getPercentage() != Complete && assignment->getPercentage() != 0;
}

bool TaskFilter::isTaskShown(const CITask& task, SkippedFilterTests skipped) const
{
    if (!task) return false;
    // An exception beats every test below, even the range of days.
    if (hasException(task->getUIDRef())) return true;
    // This mode decides alone: the tests for issues, progress, days and resources are not reached.
    if (m_showDependenciesOnly && !skipped.dependency) return passesDependencyFilter(task);
    if (m_showIssuesOnly && !passesIssueFilter(task)) return false;
    if (!m_showFinishedTasks && isFinishedTask(task)) return false;
    if (!m_showBaseLoadTasks && !skipped.baseLoad && isBaseLoadTask(task)) return false;
    // By id, since a task that undo brings back is another object.
    if (m_rootTask && task->getUIDRef() == m_rootTask->getUIDRef()) return true;
    // Without chosen resource ids a summary task fails here, but rebuildTaskRows can still show it
    // for a visible child.
    if (task->getTaskCount() > 0) return !m_resourceIds.empty() && m_showParentTasks && hasShownChild(task);
    return isInDayRange(task) && (skipped.resource || passesResourceFilter(task));
}

bool TaskFilter::hasShownChild(const CITask& task) const
{
    for (const CITask& child : task->tasks())
        if (isTaskShown(child)) return true;
    return false;
}

bool TaskFilter::isInDayRange(const CITask& task) const
{
    if (task->getStartTime() / MinutesPerDay > m_days.last) return false;
    // Without a first day only the start is tested. For days 10 to 20, a task from day 5 to 12
    // passes and one from 15 to 25 does not; with no first day, both pass.
    if (m_days.first == NoFirstDay) return true;
    const unsigned endDay = task->getCalculatedEndTime() / MinutesPerDay;
    return endDay >= m_days.first && endDay <= m_days.last;
}

bool TaskFilter::passesResourceFilter(const CITask& task) const
{
    if (!m_resourceFilterEnabled || m_resourceIds.empty()) return true;
    if (task->getTaskCount() > 0) return false;
    // The null id stands for the unassigned tasks, as it does for their row; milestones are left
    // out there too.
    if (!task->hasAssignment()) return !task->getIsMileStone() && m_resourceIds.contains(DBUID{});
    const CIResource resource = assignedResourceOf(task);
    return resource && m_resourceIds.contains(resource->getUIDRef());
}

bool TaskFilter::passesDependencyFilter(const CITask& task) const
{
    if (!m_showDependenciesOnly) return false;
    // A dependency counts from either end: the task's own, or one that refers to it.
    const auto successors = referrersOf<CIIDependency>(task);
    return task->getDependencyCount() > 0 || successors.begin() != successors.end();
}

bool TaskFilter::passesIssueFilter(const CITask& task) const
{
    if (m_showParentTasks && task->getTaskCount() > 0 && task->getChildCheckState() != eCheckState::None) return true;
    return !task->getCheckErrors().empty();
}

bool TaskFilter::isFinishedTask(const CITask& task)
{
    // Summary tasks go by their calculated progress; 99 percent is still unfinished.
    return (task->getTaskCount() > 0 ? task->getCalculatedProgress() : task->getProgress()) == Complete;
}

bool TaskFilter::isResourceShown(const DBUID& resource) const
{
    return !m_resourceFilterEnabled || m_resourceIds.contains(resource) || hasException(resource);
}

void TaskFilter::setFlag(bool& flag, bool value)
{
    clearExceptions();
    flag = value;
}

bool TaskFilter::setRootTask(const CITask& task)
{
    // The exceptions go even if the root stays the same; the result tells only whether the root
    // changed.
    clearExceptions();
    if (task == m_rootTask) return false;
    m_rootTask = task;
    return true;
}

void TaskFilter::setResourceFilter(std::set<DBUID> resourceIds)
{
    clearExceptions();
    m_resourceIds = std::move(resourceIds);
}

void TaskFilter::removeMissingResources(const CIResourceRoot& resources)
{
    IdSet existing;
    if (resources) {
        // No resource has the null id, so it is added by hand to keep the choice of the unassigned
        // tasks. Without a resource root nothing exists, and the filter ends up empty and off.
        existing.insert(DBUID{});
        for (const CIResource& resource : resources->resources())
            existing.insert(resource->getUIDRef());
    }
    std::erase_if(m_resourceIds, [&](const DBUID& id) { return !existing.contains(id); });
    disableEmptyResourceFilter();
}

void TaskFilter::disableEmptyResourceFilter()
{
    // An enabled filter without ids would hide every resource without an exception, while
    // passesResourceFilter would let all tasks through.
    if (m_resourceIds.empty()) m_resourceFilterEnabled = false;
}

void TaskFilter::loadFromSettings(CIDB& database, const CITaskFilterSettings& settings)
{
    m_showFinishedTasks = settings->showFinishedTasks;
    m_showParentTasks = settings->showParentTasks;
    m_showBaseLoadTasks = settings->showBaseLoadTasks;
    m_showAllMileStones = settings->showAllMileStones;
    m_showDependenciesOnly = settings->showDependenciesOnly;
    m_showIssuesOnly = settings->showIssuesOnly;
    m_showResourceOnly = settings->showResourceOnly;
    m_resourceFilterEnabled = settings->resourceFilterEnabled;
    m_rootTask = CITask{database.getObject(hexStringToUid(settings->filterRootTask))};

    m_resourceIds.clear();
    // Ids that the database no longer knows are dropped; the null id needs no object.
    for (const std::wstring& text : settings->filterResources)
        if (const DBUID id = hexStringToUid(text); id.isNull() || database.containsId(id)) m_resourceIds.insert(id);
    // Has to follow the loop, which may have dropped all the ids while the stored flag is still
    // on.
    disableEmptyResourceFilter();
}

void TaskFilter::saveToSettings(const CITaskFilterSettings& settings) const
{
    settings->showFinishedTasks = m_showFinishedTasks;
    settings->showParentTasks = m_showParentTasks;
    settings->showBaseLoadTasks = m_showBaseLoadTasks;
    settings->showAllMileStones = m_showAllMileStones;
    settings->showDependenciesOnly = m_showDependenciesOnly;
    settings->showIssuesOnly = m_showIssuesOnly;
    settings->showResourceOnly = m_showResourceOnly;
    settings->resourceFilterEnabled = m_resourceFilterEnabled;
    settings->filterRootTask = uidToHexString(getRootTaskId());

    // The loop appends, so ids from an earlier save would otherwise stay.
    settings->filterResources.clear();
    for (const DBUID& id : m_resourceIds)
        settings->filterResources.push_back(uidToHexString(id));
}
