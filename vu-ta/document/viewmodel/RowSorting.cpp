#include "vu-ta/document/viewmodel/RowSorting.h"

#include "basekit/ThreadPool.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// Only reads their tasks, and copies no handle: reference counts belong to the UI thread.
class SortNodesWorkPackage final : public WorkPackage {
public:
    explicit SortNodesWorkPackage(std::span<RowNode* const> nodes) : m_nodes(nodes) {}

    void run(unsigned) override
    {
        for (RowNode* const node : m_nodes)
            sortChildren(*node);
    }

private:
    static void sortChildren(RowNode& node)
    {
        for (const auto& child : node.children)
            child->sortKey = child->task->getStartTime();
        std::ranges::sort(node.children, {}, [](const std::unique_ptr<RowNode>& child) {
            return std::tie(child->sortKey, child->calculatedEnd, child->id);
        });
    }

    std::span<RowNode* const> m_nodes;
};

} // namespace

void sortRows(std::span<const std::unique_ptr<RowNode>> resourceNodes)
{
    std::vector<RowNode*> nodes;
    for (const auto& node : resourceNodes)
        if (node->expanded && node->children.size() >= 2) nodes.push_back(node.get());
    if (nodes.empty()) return;

    // A package for each of a few thousand resources cost the queue's locks and wake-ups as much as the sorting.
    constexpr std::size_t PackagesPerWorker = 4;
    ThreadPool& pool = ThreadPool::getStandardThreadPool();
    const std::size_t packages = std::min(nodes.size(), std::max<std::size_t>(pool.size(), 1) * PackagesPerWorker);
    for (std::size_t package = 0; package < packages; ++package) {
        const std::size_t first = nodes.size() * package / packages;
        const std::size_t end = nodes.size() * (package + 1) / packages;
        pool.addPackage(std::make_unique<SortNodesWorkPackage>(std::span(nodes).subspan(first, end - first)));
    }
    pool.waitForFinished();
}
