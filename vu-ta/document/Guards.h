// The scopes that make a batch of model changes one undo step, with one calculation and one update of the views.
#pragma once

#include "basekit/sptr.h"
#include "objstore/CIDB.h"

/// Everything changed while the outermost guard lives is one undo step; what was pending before is a step of its own.
/// A guard belongs to the project that was open when it was made, so it may outlive the closing of that project.
class [[nodiscard]] ModelChangeGuard {
public:
    ModelChangeGuard();
    ModelChangeGuard(const ModelChangeGuard&) = delete;
    ModelChangeGuard& operator=(const ModelChangeGuard&) = delete;
    ~ModelChangeGuard();

private:
    sptr<CIDB> m_database;
};

/// What is selected after an update for which no operation has named a row.
enum class AfterUpdate {
    KeepPosition, ///< whatever is then in the current row
    KeepObject,
};

/// Holds the calculation and the views back until the outermost lock ends.
class [[nodiscard]] DatabaseUpdateLock {
public:
    explicit DatabaseUpdateLock(bool noCalculation = false);
    explicit DatabaseUpdateLock(AfterUpdate selection);
    DatabaseUpdateLock(const DatabaseUpdateLock&) = delete;
    DatabaseUpdateLock& operator=(const DatabaseUpdateLock&) = delete;
    ~DatabaseUpdateLock();

private:
    bool m_noCalculation = false;
};

/// Both, in the order that puts the results of the calculation into the same undo step: `const ModelChange change;`
class [[nodiscard]] ModelChange {
public:
    ModelChange() = default;
    explicit ModelChange(AfterUpdate selection) : m_update(selection) {}

private:
    ModelChangeGuard m_undoStep;
    DatabaseUpdateLock m_update;
};
