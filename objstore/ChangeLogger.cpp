/*
 * Recorded changes gather in an open list until closeStep makes them one step on the undo stack.
 * takeStep points the index at the blocks of the state it reaches and moves the step unaltered to
 * the other stack, so before and after keep their commit-time sense on both.
 */
#include "objstore/ChangeLogger.h"

#include <algorithm>
#include <utility>

namespace {

std::vector<BlockOffset> blocksOf(const std::vector<ChangeStep>& steps, BlockOffset BlockChange::*side)
{
    std::vector<BlockOffset> blocks;
    for (const ChangeStep& step : steps)
        for (const BlockChange& change : step.changes)
            if (change.*side != NoBlock) blocks.push_back(change.*side);
    return blocks;
}

} // namespace

bool ChangeLogger::closeStep(std::wstring_view label)
{
    // On false, commitChanges leaves the redo steps alone.
    if (m_openChanges.empty()) return false;
    // An object that came and went between two commits still makes a step, but leaves nothing to undo.
    std::erase_if(m_openChanges,
                  [](const BlockChange& change) { return change.before == NoBlock && change.after == NoBlock; });
    std::ranges::sort(m_openChanges, std::less{}, &BlockChange::id);
    m_undoSteps.push_back({DBUID::create(), std::wstring(label), std::exchange(m_openChanges, {})});
    return true;
}

// The swap lets a caller read after as the block to come: a commit from block 40 to 96 is
// previewed for undo as 96 to 40, and a creation as a removal. Call it before takeStep, which
// moves the step away.
std::vector<BlockChange> ChangeLogger::previewStep(StepDirection direction) const
{
    const auto& steps = direction == StepDirection::Undo ? m_undoSteps : m_redoSteps;
    if (steps.empty()) return {};
    std::vector<BlockChange> changes = steps.back().changes;
    if (direction == StepDirection::Undo)
        for (BlockChange& change : changes)
            std::swap(change.before, change.after);
    return changes;
}

bool ChangeLogger::redoCreates(const DBUID& id) const
{
    return std::ranges::any_of(m_redoSteps, [&](const ChangeStep& step) {
        return std::ranges::any_of(
            step.changes, [&](const BlockChange& change) { return change.id == id && change.before == NoBlock; });
    });
}

void ChangeLogger::takeStep(StepDirection direction, BlockIndex& index)
{
    const bool undoing = direction == StepDirection::Undo;
    auto& from = undoing ? m_undoSteps : m_redoSteps;
    auto& to = undoing ? m_redoSteps : m_undoSteps;
    if (from.empty()) return;

    for (const BlockChange& change : from.back().changes) {
        const BlockOffset block = undoing ? change.before : change.after;
        if (block == NoBlock)
            index.erase(change.id);
        else
            index[change.id] = block;
    }
    to.push_back(std::move(from.back()));
    from.pop_back();
}

// Gives up the before side alone: when an object went from block A to B and then to C, A and B are
// handed back, while C is still named by the index.
std::vector<BlockOffset> ChangeLogger::dropUndoSteps()
{
    return blocksOf(std::exchange(m_undoSteps, {}), &BlockChange::before);
}

std::vector<BlockOffset> ChangeLogger::dropRedoSteps()
{
    // The stack ends with the earliest commit, so reversing it lists the blocks in commit order.
    std::ranges::reverse(m_redoSteps);
    return blocksOf(std::exchange(m_redoSteps, {}), &BlockChange::after);
}
