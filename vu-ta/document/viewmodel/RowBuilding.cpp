#include "vu-ta/document/viewmodel/RowBuilding.h"

#include "basekit/Calendar.h"
#include "planstore/model/CIIResourceRoot.h"
#include "planstore/model/Navigation.h"
#include "vu-ta/document/viewmodel/RowNodeList.h"
#include "vu-ta/document/viewmodel/RowSorting.h"
#include "vu-ta/document/viewmodel/TaskFilter.h"

#include <algorithm>
#include <memory>
#include <span>
#include <unordered_map>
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

// The top-level nodes are those of the resources, so the stored id finds the node without the look-up of the resource,
// which took a good part of the time for a hundred thousand tasks.
RowNode* findResourceNodeFor(const RowNodeList& list, const CITask& task)
{
    if (const CIResourceAssignment assignment = task->getAssignment()) {
        const DBUID resource = assignment->getResourceUID();
        RowNode* const node = resource.isNull() ? nullptr : list.findNode(resource);
        return node && !node->parent ? node : nullptr;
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

// Whether the nodes still stand for the tasks, in their order, with their subtasks; the values that a node takes from
// its task when it is made are taken again meanwhile.
bool renewTaskNodes(std::span<const std::unique_ptr<RowNode>> nodes, const RowNode* parent,
                    const ChildList<CIITask>& tasks)
{
    std::size_t at = 0;
    for (const CITask& task : tasks) {
        if (at == nodes.size() || nodes[at]->task.get() != task.get()) return false;
        RowNode& node = *nodes[at++];
        if (node.hasChildren != (task->getTaskCount() > 0)) return false;
        node.calculatedEnd = task->getCalculatedEndTime();
        node.endsWithParent = parent && parent->calculatedEnd == node.calculatedEnd;
        if (node.hasChildren ? !renewTaskNodes(node.children, &node, task->tasks()) : !node.children.empty())
            return false;
    }
    return at == nodes.size();
}

// The tasks that the resource's node would get, in the order it would get them, gathered from the nodes there are.
class ResourceNodeCheck {
public:
    explicit ResourceNodeCheck(const RowNodeList& list) : m_list(list) {}

    bool expect(RowNode& resourceNode, const CITask& task)
    {
        RowNode* node = m_list.findNode(task->getUIDRef());
        if (!node || node->parent != &resourceNode || node->task.get() != task.get()) return false;
        node->hasChildren = task->getTaskCount() > 0;
        node->calculatedEnd = task->getCalculatedEndTime();
        m_expected[&resourceNode].push_back(node);
        return true;
    }

    bool expectProjectTasks(const ChildList<CIITask>& tasks)
    {
        for (const CITask& task : tasks) {
            if (RowNode* resourceNode = findResourceNodeFor(m_list, task); resourceNode && !expect(*resourceNode, task))
                return false;
            if (!expectProjectTasks(task->tasks())) return false;
        }
        return true;
    }

    // Puts the children of each node in the order that making them anew would give, if they are the expected ones.
    bool reorder()
    {
        for (const auto& resourceNode : m_list.getTopNodes())
            if (m_expected[resourceNode.get()].size() != resourceNode->children.size()) return false;
        for (const auto& resourceNode : m_list.getTopNodes()) {
            for (std::unique_ptr<RowNode>& child : resourceNode->children)
                static_cast<void>(child.release()); // each is one of the expected ones, which take it over
            std::ranges::transform(m_expected[resourceNode.get()], resourceNode->children.begin(),
                                   [](RowNode* child) { return std::unique_ptr<RowNode>(child); });
        }
        return true;
    }

private:
    const RowNodeList& m_list;
    std::unordered_map<const RowNode*, std::vector<RowNode*>> m_expected;
};

// Whether the nodes still stand for the resources and the tasks below them; they are then in the order of making.
bool renewResourceNodes(RowNodeList& list, const CIRoot& root)
{
    const std::vector<CIResource> resources = resourcesByName(root->getResourceRoot());
    const auto topNodes = list.getTopNodes();
    if (topNodes.size() != resources.size() + 1 || topNodes.back()->item) return false;
    ResourceNodeCheck check(list);
    for (std::size_t at = 0; at < resources.size(); ++at) {
        RowNode& node = *topNodes[at];
        if (node.item.get() != resources[at].get()) return false;
        for (const CITask& task : resources[at]->tasks())
            if (!check.expect(node, task)) return false;
    }
    return check.expectProjectTasks(taskListOf(root->getProjectRoot())) && check.reorder();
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

// Nodes that still stand for the plan are kept: checking them takes a fraction of the time that making a hundred
// thousand anew takes, and an undo, which may change any of them, asks for new ones.
void buildTaskNodes(RowNodeList& list, const CIRoot& root)
{
    if (root && !list.getTopNodes().empty() &&
        renewTaskNodes(list.getTopNodes(), nullptr, taskListOf(root->getProjectRoot())))
        return;
    list.clear();
    if (root) addTaskNodes(list, nullptr, taskListOf(root->getProjectRoot()));
}

void buildResourceNodes(RowNodeList& list, const CIRoot& root)
{
    if (root && !list.getTopNodes().empty() && renewResourceNodes(list, root)) return;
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
