// The undo history of a database: for every commit, which block each object had before and has after it.
#pragma once

#include "basekit/DBUID.h"
#include "objstore/BlockIndex.h"

#include <string>
#include <string_view>
#include <vector>

struct BlockChange {
    DBUID id;
    BlockOffset before; // NoBlock: the object comes into being
    BlockOffset after;  // NoBlock: the object goes
};

struct ChangeStep {
    DBUID id;
    std::wstring label;
    std::vector<BlockChange> changes; // in id order
};

enum class StepDirection { Undo, Redo };

// The log holds no object data. It owns the blocks that the index does not name: those before an undo step and those
// after a redo step. Dropping steps hands them back for release.
class ChangeLogger {
public:
    // At most once per id and step.
    void recordChange(const BlockChange& change) { m_openChanges.push_back(change); }
    // False when nothing was recorded, which makes no step.
    bool closeStep(std::wstring_view label);

    // What taking the next step would do to the index; empty when there is none.
    std::vector<BlockChange> previewStep(StepDirection direction) const;
    void takeStep(StepDirection direction, BlockIndex& index);

    // Names the position in the history: the id of the last undo step, or null.
    DBUID getCurrentStateId() const { return m_undoSteps.empty() ? DBUID{} : m_undoSteps.back().id; }
    unsigned getUndoCount() const { return static_cast<unsigned>(m_undoSteps.size()); }
    unsigned getRedoCount() const { return static_cast<unsigned>(m_redoSteps.size()); }
    // Whether a step to redo brings the object of the id into being: its creation has been undone.
    bool redoCreates(const DBUID& id) const;

    [[nodiscard]] std::vector<BlockOffset> dropUndoSteps();
    [[nodiscard]] std::vector<BlockOffset> dropRedoSteps();

private:
    std::vector<BlockChange> m_openChanges;
    // Both are stacks: the last step is the next one to take.
    std::vector<ChangeStep> m_undoSteps;
    std::vector<ChangeStep> m_redoSteps;
};
