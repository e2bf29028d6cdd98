#include "vu-ta/document/viewmodel/RowBuilding.h"

#include "basekit/Calendar.h"
#include "planstore/model/CIIResourceRoot.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"
#include "vu-ta/document/viewmodel/RowSorting.h"
#include "vu-ta/document/viewmodel/TaskFilter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

void addTaskNodes(RowNodeList& list, RowNode* parent, const ChildList<CIITask>& tasks)
{
    for (const CITask& task : tasks) {
        RowNode& node = list.addNode(parent, task);
        node.endsWithParent = parent && parent->calculatedEnd == node.calculatedEnd;
        if (node.hasChildren) addTaskNodes(list, &node, task->tasks());
    }
}

std::vector<CIResource> resourcesByName(const CIResourceRoot& resourceRoot)
{
    if (!resourceRoot) return {};
    std::vector<CIResource> resources = resourceRoot->resources().toVector();
    std::ranges::stable_sort(resources, {}, [](const CIResource& resource) {
        const std::wstring_view name = resource->getName();
        return std::pair(name.empty(), name);
    });
    return resources;
}

RowNode* findResourceNodeFor(const RowNodeList& list, const CITask& task)
{
    if (const CIResourceAssignment assignment = task->getAssignment()) {
        const CIResource resource = assignment->getResource();
        return resource ? list.findNode(resource->getUIDRef()) : nullptr;
    }
    return task->getTaskCount() == 0 && !task->getIsMileStone() ? list.findNode(DBUID{}) : nullptr;
}

void addProjectTasksToResources(RowNodeList& list, const ChildList<CIITask>& tasks)
{
    for (const CITask& task : tasks) {
        if (RowNode* resourceNode = findResourceNodeFor(list, task)) list.addNode(resourceNode, task);
        addProjectTasksToResources(list, task->tasks());
    }
}

class TaskRowBuilder {
public:
    TaskRowBuilder(const TaskFilter& filter, const IdSet& expandedIds) : m_filter(filter), m_expandedIds(expandedIds) {}

    void filter(RowNode& node)
    {
        bool hasVisibleChild = false;
        for (const auto& child : node.children) {
            filter(*child);
            hasVisibleChild |= child->visible;
        }
        node.expanded = node.hasChildren && m_expandedIds.contains(node.id);
        node.visible = (hasVisibleChild && m_filter.getShowParentTasks()) || m_filter.isTaskShown(node.task);
        if (node.visible && node.parent) extent.include(extentOf(node));
        if (m_filter.getShowAllMileStones() && node.task->getIsMileStone()) milestones.push_back(&node);
    }

    void appendRows(RowNode& node)
    {
        if (node.visible) {
            rows.push_back(&node);
            if (!node.parent) extent.include(extentOf(node));
            if (!m_filter.getShowAllMileStones() && node.task->getIsMileStone()) milestones.push_back(&node);
        }
        // Without their parents' rows, the children could never be expanded.
        if (!node.expanded && m_filter.getShowParentTasks()) return;
        for (const auto& child : node.children)
            appendRows(*child);
    }

    std::vector<RowNode*> rows;
    std::vector<const RowNode*> milestones;
    DayRange extent;

private:
    const TaskFilter& m_filter;
    const IdSet& m_expandedIds;
};

bool isShownUnderResource(const CITask& task, const TaskFilter& filter)
{
    if (filter.getShowResourceOnly() && !CIResource{task->getParent()}) return false;
    return filter.isTaskShown(task, {.resource = true});
}

std::vector<RowNode*> sortedResourceRows(const RowNodeList& list)
{
    sortRows(list.getTopNodes());
    std::vector<RowNode*> rows;
    for (const auto& resource : list.getTopNodes()) {
        if (!resource->visible) continue;
        rows.push_back(resource.get());
        if (!resource->expanded) continue;
        for (const auto& task : resource->children)
            if (task->visible) rows.push_back(task.get());
    }
    return rows;
}

} // namespace

void buildTaskNodes(RowNodeList& list, const CIRoot& root)
{
    list.clear();
    if (root) addTaskNodes(list, nullptr, taskListOf(root->getProjectRoot()));
}

void buildResourceNodes(RowNodeList& list, const CIRoot& root)
{
    list.clear();
    if (!root) return;
    for (const CIResource& resource : resourcesByName(root->getResourceRoot())) {
        RowNode& node = list.addNode(nullptr, resource);
        for (const CITask& task : resource->tasks())
            list.addNode(&node, task);
    }
    list.addNode(nullptr, {});
    addProjectTasksToResources(list, taskListOf(root->getProjectRoot()));
}

DayRange rebuildTaskRows(RowNodeList& list, const TaskFilter& filter, const IdSet& expandedIds)
{
    TaskRowBuilder builder(filter, expandedIds);
    for (const auto& node : list.getTopNodes())
        builder.filter(*node);

    if (!filter.getRootTask()) {
        for (const auto& node : list.getTopNodes())
            builder.appendRows(*node);
    } else if (RowNode* rootNode = list.findNode(filter.getRootTaskId())) {
        builder.appendRows(*rootNode);
    }
    list.setRows(std::move(builder.rows), std::move(builder.milestones));
    return builder.extent;
}

DayRange rebuildResourceRows(RowNodeList& list, const TaskFilter& filter, const IdSet& expandedIds)
{
    DayRange extent;
    for (const auto& resource : list.getTopNodes()) {
        resource->expanded = expandedIds.contains(resource->id);
        resource->visible = filter.isResourceShown(resource->id);
        for (const auto& child : resource->children) {
            const CITask& task = child->task;
            child->visible = resource->visible && isShownUnderResource(task, filter);
            if (!resource->visible) continue;
            extent.include(
                {task->getCalculatedStartTime() / MinutesPerDay, task->getCalculatedEndTime() / MinutesPerDay});
        }
    }
    list.setRows(sortedResourceRows(list));
    return extent;
}

void resortResourceRows(RowNodeList& list)
{
    list.reorderRows(sortedResourceRows(list));
}

DayRange extentOf(const RowNode& taskNode)
{
    const CIITask& task = *taskNode.task;
    const unsigned start = taskNode.hasChildren ? task.getCalculatedStartTime() : task.getStartTime();
    return {start / MinutesPerDay, task.getCalculatedEndTime() / MinutesPerDay};
}
