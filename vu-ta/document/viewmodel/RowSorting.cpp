#include "vu-ta/document/viewmodel/RowSorting.h"

#include "basekit/ThreadPool.h"

#include <algorithm>
#include <tuple>

namespace {

// Only reads its tasks, and copies no handle: reference counts belong to the UI thread.
class SortNodeWorkPackage final : public WorkPackage {
public:
    explicit SortNodeWorkPackage(RowNode& node) : m_node(node) {}

    void run(unsigned) override
    {
        for (const auto& child : m_node.children)
            child->sortKey = child->task->getStartTime();
        std::ranges::sort(m_node.children, {}, [](const std::unique_ptr<RowNode>& child) {
            return std::tie(child->sortKey, child->calculatedEnd, child->id);
        });
    }

private:
    RowNode& m_node;
};

} // namespace

void sortRows(std::span<const std::unique_ptr<RowNode>> resourceNodes)
{
    ThreadPool& pool = ThreadPool::getStandardThreadPool();
    bool queued = false;
    for (const auto& node : resourceNodes) {
        if (!node->expanded || node->children.size() < 2) continue;
        pool.addPackage(std::make_unique<SortNodeWorkPackage>(*node));
        queued = true;
    }
    if (queued) pool.waitForFinished();
}
