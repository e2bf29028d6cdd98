// The bookings that the resource chart sets apart, decoded so that painting never has to.
#pragma once

#include "basekit/DBUID.h"
#include "planstore/model/Handles.h"
#include "schedcore/DayNodeArray.h"

#include <span>
#include <unordered_map>
#include <vector>

class ResourceLoads {
public:
    /// By the id of the resource, one array for each task.
    using LoadMap = std::unordered_map<DBUID, std::vector<DayNodeArray>>;

    /// Of the tasks that belong to the resource itself, such as holidays.
    std::span<const DayNodeArray> getOwnLoads(const DBUID& resource) const;
    /// Of the current task and the tasks below it.
    std::span<const DayNodeArray> getCurrentTaskLoads(const DBUID& resource) const;
    const LoadMap& getCurrentTaskLoads() const { return m_currentTaskLoads; }
    /// The last resource that turned up in the current task's subtree; null if there is none.
    const DBUID& getLastCurrentResource() const { return m_lastCurrentResource; }

    void clear();
    void updateResourceLoads(const CIResource& resource, unsigned referenceDay);
    void updateCurrentTaskLoads(const CITask& task, unsigned referenceDay);

private:
    void addCurrentTaskLoads(const CITask& task, unsigned referenceDay);

    LoadMap m_ownLoads;
    LoadMap m_currentTaskLoads;
    DBUID m_lastCurrentResource;
};
