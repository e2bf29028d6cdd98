// The columns in which tasks are shown and edited: their titles, their editors, and how an edit reaches the model.
#pragma once

#include "planstore/model/Handles.h"
#include "vu-ta/document/tasks/CellTexts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CachedTask;

enum class CellEditorKind { None, Text, Date, Choice, Toggle };

/// What an editor opens with and what it reports: a day number for a date, else a text.
struct CellInput {
    std::wstring text = {};
    unsigned day = 0;

    bool operator==(const CellInput&) const = default;
};

/// Also the key under which the column's width and place are stored.
std::wstring_view getColumnTitle(TaskColumn column);

/// None where the task is read-only or has no such value of its own.
CellEditorKind getTaskCellEditorKind(const CachedTask& task, TaskColumn column);
/// Nothing when there is no value to edit yet, as with the percentage of an unassigned task.
std::optional<CellInput> getTaskCellInput(const CachedTask& task, TaskColumn column);
/// In the order in which a drop-down list offers them.
std::vector<std::wstring> getColumnChoices(TaskColumn column);

/// Writes what an editor reported, inside the caller's `ModelChange`. Nothing is written when it is what the editor
/// was `opened` with, which may be rounded, or when it is no value of the column. A resource has only its name.
void commitCell(const CIItem& item, TaskColumn column, const CellInput& opened, const CellInput& reported);
