// The texts of task cells, and the way back from an edited text to a value.
#pragma once

#include "planstore/model/Handles.h"

#include <optional>
#include <string>
#include <string_view>

class CachedTask;

enum class TaskColumn {
    Name = 0,
    Work = 1,
    Duration = 2,
    Progress = 3,
    Identifier = 4,
    Milestone = 5,
    AllocationType = 6,
    StartDate = 7,
    EndDate = 8,
    Cost = 9,
    Percentage = 10,
    Resource = 11,
    StartType = 12,
    ExternCost = 13,
};

/// Empty without a task and for a number that is no column.
std::wstring getTaskCellText(const CachedTask& task, TaskColumn column);
std::wstring getTaskCellText(const CITask& task, TaskColumn column);
/// Name, start, resource, work and dates, in up to three lines.
std::wstring buildTaskTooltipText(const CITask& task);
/// Empty for an item without a name.
std::wstring getNameText(const CIItem& item, bool blank = false);

std::wstring formatIntText(int value);
/// 3 gives "3.00".
std::wstring formatTwoDecimals(double value);
/// At most two decimals: 2.50 gives "2.5".
std::wstring formatNumberText(double value);
/// In hours or in days, as the settings say, without the unit.
std::wstring formatWorkText(double days);

/// The days that a text in the unit of formatWorkText begins with; 0 without a number. Nothing for work that a task
/// cannot hold: negative, not finite or too large.
[[nodiscard]] std::optional<double> parseWorkText(std::wstring_view text, bool acceptComma = true);
/// The number that the text begins with, kept within 0 to 100.
unsigned limitPercentText(std::wstring_view text);
