// Decides which tasks and resources the view model shows. A change takes effect with DataModel::resetView.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/IdSet.h"
#include "config/ProjectSetting.h"
#include "planstore/model/CIITask.h"
#include "planstore/model/Handles.h"
#include "vu-ta/document/viewmodel/DayRange.h"

#include <limits>
#include <set>

class CIDB;

/// A task with a fixed start that takes only a share of its resource's time.
bool isBaseLoadTask(const CITask& task);

/// The tests that TaskFilter::isTaskShown leaves out.
struct SkippedFilterTests {
    bool resource = false;
    bool dependency = false;
    bool baseLoad = false;
};

class TaskFilter {
public:
    static constexpr unsigned NoFirstDay = 0;
    static constexpr unsigned NoLastDay = std::numeric_limits<unsigned>::max();

    bool isTaskShown(const CITask& task, SkippedFilterTests skipped = {}) const;
    bool passesResourceFilter(const CITask& task) const;
    bool passesDependencyFilter(const CITask& task) const;
    bool passesIssueFilter(const CITask& task) const;
    static bool isFinishedTask(const CITask& task);
    /// Whether a resource has a row. The null id stands for the unassigned tasks.
    bool isResourceShown(const DBUID& resource) const;
    /// A root task is set, or resources are chosen.
    bool hasRestriction() const { return m_rootTask || !m_resourceIds.empty(); }

    // An exception is shown whatever the rest says. All setters but setResourceFilterEnabled and setDayRange end
    // the exceptions.
    bool hasException(const DBUID& id) const { return m_exceptions.contains(id); }
    void addException(const DBUID& id) { m_exceptions.insert(id); }
    void clearExceptions() { m_exceptions.clear(); }

    bool getShowFinishedTasks() const { return m_showFinishedTasks; }
    bool getShowParentTasks() const { return m_showParentTasks; }
    bool getShowAllMileStones() const { return m_showAllMileStones; }
    bool getShowDependenciesOnly() const { return m_showDependenciesOnly; }
    bool getShowBaseLoadTasks() const { return m_showBaseLoadTasks; }
    bool getShowResourceOnly() const { return m_showResourceOnly; }
    bool getShowIssuesOnly() const { return m_showIssuesOnly; }
    bool getResourceFilterEnabled() const { return m_resourceFilterEnabled; }

    void setShowFinishedTasks(bool show) { setFlag(m_showFinishedTasks, show); }
    void setShowParentTasks(bool show) { setFlag(m_showParentTasks, show); }
    void setShowAllMileStones(bool show) { setFlag(m_showAllMileStones, show); }
    void setShowDependenciesOnly(bool only) { setFlag(m_showDependenciesOnly, only); }
    void setShowBaseLoadTasks(bool show) { setFlag(m_showBaseLoadTasks, show); }
    void setShowResourceOnly(bool only) { setFlag(m_showResourceOnly, only); }
    void setShowIssuesOnly(bool only) { setFlag(m_showIssuesOnly, only); }
    /// Marks the filter of an export; no test depends on it.
    void setExportFlag(bool exporting) { setFlag(m_exportFlag, exporting); }
    void setResourceFilterEnabled(bool enabled) { m_resourceFilterEnabled = enabled; }

    /// The task whose subtree the task rows show; empty for the whole plan.
    const CITask& getRootTask() const { return m_rootTask; }
    DBUID getRootTaskId() const { return m_rootTask ? m_rootTask->getUID() : DBUID{}; }
    /// Returns whether it is another one than before.
    bool setRootTask(const CITask& task);

    /// The null id stands for the tasks without a resource.
    const std::set<DBUID>& getResourceFilter() const { return m_resourceIds; }
    void setResourceFilter(std::set<DBUID> resourceIds);
    /// Switches the resource filter off when nothing is left of it.
    void removeMissingResources(const CIResourceRoot& resources);

    void setDayRange(unsigned firstDay, unsigned lastDay) { m_days = {firstDay, lastDay}; }

    /// Ids that the database does not know are dropped. Exceptions and the day range are not stored.
    void loadFromSettings(CIDB& database, const CITaskFilterSettings& settings);
    void saveToSettings(const CITaskFilterSettings& settings) const;

private:
    void setFlag(bool& flag, bool value);
    bool hasShownChild(const CITask& task) const;
    bool isInDayRange(const CITask& task) const;
    void disableEmptyResourceFilter();

    std::set<DBUID> m_resourceIds;
    IdSet m_exceptions;
    CITask m_rootTask;
    DayRange m_days{NoFirstDay, NoLastDay};

    bool m_showFinishedTasks = true;
    bool m_showParentTasks = true;
    bool m_showAllMileStones = false;
    bool m_showDependenciesOnly = false;
    bool m_showBaseLoadTasks = false;
    bool m_showResourceOnly = false;
    bool m_showIssuesOnly = false;
    bool m_resourceFilterEnabled = false;
    bool m_exportFlag = false;
};
