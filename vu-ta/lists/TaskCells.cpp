/*
 * Describes each task column in one table row: title, editor, the condition for editing, the
 * function that writes, and the source of choices. An edit asks `getTaskCellEditorKind` whether
 * and how a cell opens, fills the editor from `getTaskCellInput`, and ends in `commitCell`, which
 * compares the result with the opening value before it writes. The public functions look up the
 * table by the column's enum value, so table and enum must keep the same order.
 */
#include "vu-ta/lists/TaskCells.h"

#include "basekit/Calendar.h"
#include "planstore/model/Model.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/operations/TaskAttributes.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/document/tasks/TaskQueries.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

template <ModelEnum E>
std::vector<std::wstring> namesOf()
{
    std::vector<std::wstring> names;
    for (const EnumText<E>& entry : enumTexts(E{}))
        names.emplace_back(entry.text);
    return names;
}

// Matches the whole text exactly, including case. Without a match the callers leave the model as
// it is.
template <ModelEnum E>
std::optional<E> valueNamed(std::wstring_view name)
{
    for (const EnumText<E>& entry : enumTexts(E{})) {
        if (name == entry.text) return entry.value;
    }
    return std::nullopt;
}

void writeWork(const CITask& task, const CellInput& input)
{
    // Text that cannot be parsed as work leaves the old value in place.
    if (const std::optional<double> days = parseWorkText(input.text)) task->setWork(*days);
}

void writeProgress(const CITask& task, const CellInput& input)
{
    task->setProgress(limitPercentText(input.text));
}

void writeIdentifier(const CITask& task, const CellInput& input)
{
    task->setIdentifier(input.text);
}

void writeAllocationType(const CITask& task, const CellInput& input)
{
    if (const auto type = valueNamed<eAllocationType>(input.text)) task->setAllocationType(*type);
}

// The inverse of the division in `getTaskCellInput`, which drops the time of day. A start 90
// minutes into day 3 opens as day 3, and choosing day 4 writes the very beginning of day 4.
void writeStartDate(const CITask& task, const CellInput& input)
{
    task->setStartTime(input.day * MinutesPerDay);
}

// The percentage belongs to the assignment and not to the task, so without an assignment there is
// nowhere to write it.
void writePercentage(const CITask& task, const CellInput& input)
{
    if (const CIResourceAssignment assignment = task->getAssignment())
        assignment->setPercentage(limitPercentText(input.text));
}

void writeResource(const CITask& task, const CellInput& input)
{
    assignTaskToResource(task, findResourceByInitials(input.text));
}

void writeStartType(const CITask& task, const CellInput& input)
{
    if (const auto type = valueNamed<eScheduleType>(input.text)) setTaskScheduleType(task, *type);
}

// Turns a member function of CachedTask into a plain function, so that its address fits `canEdit`
// and the table can stay constexpr.
template <bool (CachedTask::*Rule)() const>
bool when(const CachedTask& task)
{
    return std::invoke(Rule, task);
}

bool always(const CachedTask&)
{
    return true;
}

bool isLeaf(const CachedTask& task)
{
    return !task.hasChildTasks();
}

// Null pointers have a meaning here: without `canEdit` the column has no editor, without `write` a
// commit changes nothing, apart from the name, and without `choices` the list is empty.
struct ColumnDescription {
    TaskColumn id;
    std::wstring_view title;
    CellEditorKind editor = CellEditorKind::None;
    bool (*canEdit)(const CachedTask&) = nullptr;
    void (*write)(const CITask&, const CellInput&) = nullptr;
    std::vector<std::wstring> (*choices)() = nullptr;
};

// Name has no `write` because `commitCell` sets it through CINamedItem, which also serves
// resources. Milestone has none either, so a commit to that column leaves the task unchanged. A
// new column needs its row at the place of its enum value.
constexpr auto Columns = [] {
    using enum TaskColumn;
    using enum CellEditorKind;
    return std::to_array<ColumnDescription>({
        {Name, L"Name", Text, always},
        {Work, L"Work", Text, when<&CachedTask::canChangeWork>, writeWork},
        {Duration, L"Duration"},
        {Progress, L"Progress", Text, when<&CachedTask::canChangeProgress>, writeProgress},
        {Identifier, L"TaskId", Text, always, writeIdentifier},
        {Milestone, L"Milestone", Toggle, when<&CachedTask::canToggleMilestone>},
        {AllocationType, L"Alloc. type", Choice, when<&CachedTask::canEditAllocationType>, writeAllocationType,
         namesOf<eAllocationType>},
        {StartDate, L"Start date", Date, when<&CachedTask::canEditStartDate>, writeStartDate},
        {EndDate, L"End date"},
        {Cost, L"Cost"},
        {Percentage, L"Percent assign", Text, isLeaf, writePercentage},
        {Resource, L"Resource", Choice, when<&CachedTask::canAssignResource>, writeResource,
         [] { return getResourceInitialsList(); }},
        {StartType, L"Start type", Choice, when<&CachedTask::canEditStartType>, writeStartType, namesOf<eScheduleType>},
        {ExternCost, L"Ext.Cost"},
    });
}();

// `describe` uses the enum value as an index. Two swapped rows, or a row missing from the table,
// stop the build here instead of giving a column the title and editor of another. ExternCost has
// to remain the last enum value.
static_assert(Columns.size() == static_cast<std::size_t>(TaskColumn::ExternCost) + 1 &&
              std::ranges::is_sorted(Columns, {}, &ColumnDescription::id));

// `at` throws for a value outside the table.
const ColumnDescription& describe(TaskColumn column)
{
    return Columns.at(static_cast<std::size_t>(column));
}

} // namespace

std::wstring_view getColumnTitle(TaskColumn column)
{
    return describe(column).title;
}

// The null test has to come first, since `canEdit` is called last. A read-only task gets no
// editor, even in columns whose rule is `always`.
CellEditorKind getTaskCellEditorKind(const CachedTask& task, TaskColumn column)
{
    const ColumnDescription& description = describe(column);
    const bool editable = description.canEdit && !task.isReadOnly() && description.canEdit(task);
    return editable ? description.editor : CellEditorKind::None;
}

// The cases go from special to general. StartDate fills `day` and leaves the text empty, an
// unassigned task shows the fixed text in its Resource cell, and the remaining columns open with
// the text that the cell displays.
std::optional<CellInput> getTaskCellInput(const CachedTask& task, TaskColumn column)
{
    if (!task.isValid() || (column == TaskColumn::Percentage && !task.hasLinkedObject())) return std::nullopt;
    if (column == TaskColumn::StartDate) return CellInput{.day = task.getTask()->getStartTime() / MinutesPerDay};
    if (column == TaskColumn::Resource && !task.hasLinkedObject()) return CellInput{std::wstring(UnassignedText)};
    return CellInput{getTaskCellText(task, column)};
}

std::vector<std::wstring> getColumnChoices(TaskColumn column)
{
    const auto choices = describe(column).choices;
    return choices ? choices() : std::vector<std::wstring>();
}

void commitCell(const CIItem& item, TaskColumn column, const CellInput& opened, const CellInput& reported)
{
    // Compares with the opening value and not with the model, since the displayed text can be
    // coarser than what is stored. If 1.26 were shown as 1.3, closing the editor untouched would
    // otherwise store 1.3.
    if (reported == opened) return;
    const auto write = describe(column).write;
    // The name is tried first, for any named item. Other columns need a task and a `write`, so
    // such an edit on a resource is dropped.
    if (const CINamedItem named{item}; named && column == TaskColumn::Name)
        named->setName(reported.text);
    else if (const CITask task{item}; task && write)
        write(task, reported);
}
