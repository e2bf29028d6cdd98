// The commands of the Task menu: quick edits of the current task, and its place in the hierarchy.
#pragma once

#include "planstore/model/Handles.h"

#include <functional>

class CachedTask;
class DatabaseManager;
class DocumentHost;

// A task changes its parent only when it, the old parent and the new one are all writable. Otherwise the next exchange
// with a server file would leave it under both.
bool canUpgradeTask(const CITask& task);
bool canDowngradeTask(const CITask& task);
bool canConvertToResourceTask(const CITask& task);

/// Each is one undo step that keeps the task current and in view. Without a current task, none does anything.
class TaskCommands {
public:
    TaskCommands(DatabaseManager& manager, DocumentHost& host) : m_manager(manager), m_host(host) {}

    void onRepeatAssignment();
    void onUnassign();

    void onMoveUp();
    void onMoveDown();
    /// To the place right after its parent.
    void onUpgradeTask();
    /// To the end of the children of the sibling before it.
    void onDowngradeTask();
    /// Of a task without children, the siblings are sorted.
    void onSortChildren();
    void onConvertToResourceTask();

    void onDecreaseWork();
    void onIncreaseWork();
    void onMoveEarlier();
    void onMoveLater();
    void onDecreaseProgress();
    void onIncreaseProgress();

    void onAddDependencyFromHere();
    /// Uses the source up.
    void onAddDependencyToHere();
    void onRemoveAllDependencies();

private:
    using Edit = std::function<void(const CITask&)>;

    CITask takeCurrentTask() const;
    void editCurrentTask(const Edit& edit);
    void editCurrentTaskIf(bool (CachedTask::*allowed)() const, const Edit& edit);

    DatabaseManager& m_manager;
    DocumentHost& m_host;
};
