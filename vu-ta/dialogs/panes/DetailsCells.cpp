/*
 * Builds the grid rows for one task or resource from a constant table, and writes an edited cell
 * back through the same table. An entry couples a place and a label with a function that shows the
 * value, a rule that opens it for editing and a function that writes it. Building walks the table
 * in order and starts a row wherever the line changes, so the order of the entries is the layout.
 * Writing finds the entry by the id of the cell, rebuilds that cell from the object as it is now,
 * and goes on only if it is editable and the value differs.
 */
#include "vu-ta/dialogs/panes/DetailsCells.h"

#include "basekit/Calendar.h"
#include "planstore/model/Model.h"
#include "schedcore/ProjectCalculation.h"
#include "vu-ta/dialogs/panes/GridPane.h"
#include "vu-ta/document/AppGlobals.h"
#include "vu-ta/document/Guards.h"
#include "vu-ta/document/operations/Assigning.h"
#include "vu-ta/document/operations/TaskAttributes.h"
#include "vu-ta/document/tasks/CachedTask.h"
#include "vu-ta/document/tasks/CellTexts.h"
#include "vu-ta/document/tasks/TaskQueries.h"
#include "vu-ta/document/viewmodel/DataModel.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <functional>
#include <utility>

namespace {

/// The object on show, of which at most one handle is set.
struct Shown {
    explicit Shown(const CIObject& object) : task(object), resource(object), facts(task) {}

    CITask task;
    CIResource resource;
    // Must stay declared after the task, because members are initialised in this order and the
    // facts are made from the task.
    CachedTask facts;
};

// The kinds of cell

GridCell cellOf(GridCellKind kind, std::wstring text = {})
{
    // The id stays NoId here. buildCell fills in id, label and span, so the functions that show a
    // value need not know their table entry.
    return GridCell::ofKind(kind, std::move(text), GridCell::NoId);
}

GridCell text(std::wstring value)
{
    return cellOf(GridCellKind::Text, std::move(value));
}

/// A number stays a text, so that it is read by the rules of the task list and an untouched one can be told.
GridCell number(std::wstring value)
{
    GridCell cell = text(std::move(value));
    cell.alignment = DT_RIGHT;
    return cell;
}

GridCell whole(unsigned value)
{
    return number(std::to_wstring(value));
}

GridCell work(double days)
{
    return number(formatWorkText(days));
}

GridCell money(double amount)
{
    return number(formatTwoDecimals(amount));
}

GridCell checkBox(bool checked)
{
    return GridCell::ofCheckBox(checked, {}, GridCell::NoId);
}

GridCell day(unsigned value)
{
    // The value is held in the date and the text stays empty, which is why holdsNewValue compares
    // dates as well as texts.
    GridCell cell = cellOf(GridCellKind::Date);
    cell.date = Calendar::getSystemTime(value);
    return cell;
}

GridCell dayOfMinute(unsigned minute)
{
    // The integer division drops the time of day, so all minutes of one day show the same date.
    return day(minute / MinutesPerDay);
}

GridCell colour(COLORREF value)
{
    GridCell cell = cellOf(GridCellKind::Colour);
    cell.colour = value;
    return cell;
}

// Lists the texts of an enum and marks the current one by its position, which chosenValue later
// turns back into a value.
template <ModelEnum E>
GridCell choice(E value)
{
    GridCell cell = cellOf(GridCellKind::Choice, getEnumStringByValue(value));
    for (const EnumText<E>& entry : enumTexts(value)) {
        // Taken before the text is appended, so the size is the index of this entry: a match on
        // the third entry gives 2.
        if (entry.value == value) cell.intValue = static_cast<int>(cell.choices.size());
        cell.choices.emplace_back(entry.text);
    }
    return cell;
}

GridCell showType(const Shown& shown)
{
    GridCell cell = choice(shown.task->getType());
    // Only a sprint makes reservations.
    std::erase(cell.choices, getEnumStringByValue(eTaskType::Reservation));
    return cell;
}

GridCell showResource(const Shown& shown)
{
    GridCell cell = cellOf(GridCellKind::Choice);
    // "None" takes index 0, so the first collected resource is choice 1. writeResource rebuilds
    // the list in this same order and depends on it.
    cell.choices = {NothingChosenText};
    const CIResource assigned = assignedResourceOf(shown.task);
    for (const CIResource& resource : collectResources()) {
        if (resource == assigned) cell.intValue = static_cast<int>(cell.choices.size());
        // A new resource has no initials, and blank choices cannot be told apart.
        cell.choices.push_back(resource->getInitials().empty() ? resource->getName() : resource->getInitials());
    }
    cell.text = cell.choices[cell.intValue];
    return cell;
}

GridCell showSprintResources(const Shown& shown)
{
    const std::wstring initials = getSprintResourcesText(shown.task);
    // The text is for display only. The table has no write function for this cell.
    return cellOf(GridCellKind::ClickAction, initials.empty() ? std::wstring(NothingChosenText) : initials);
}

// Several references are summed up without names. A single one shows the name of its calendar, and
// both a missing reference and a reference without a calendar show as the default.
GridCell showCalendars(const Shown& shown)
{
    const ChildList<CIICalendarReference> references = shown.resource->calendarReferences();
    if (references.size() > 1) return cellOf(GridCellKind::Action, L"<several>");
    const CICalendar calendar = references.empty() ? CICalendar{} : references.at(0)->getCalendar();
    return cellOf(GridCellKind::Action, calendar ? calendar->getName() : std::wstring(L"<default>"));
}

// Make and Get are template arguments, so each pairing becomes a plain function that fits the show
// pointer of the table without any captured state. The task is dereferenced unchecked, which holds
// because buildCell runs only after appliesTo has accepted the entry.
template <auto Make, auto Get>
GridCell ofTask(const Shown& shown)
{
    return Make(std::invoke(Get, *shown.task));
}

template <auto Make, auto Get>
GridCell ofFacts(const Shown& shown)
{
    return Make(std::invoke(Get, shown.facts));
}

template <auto Make, auto Get>
GridCell ofResource(const Shown& shown)
{
    return Make(std::invoke(Get, *shown.resource));
}

GridCell showPercent(const Shown& shown)
{
    // The percentage is asked for only when there is a linked object; otherwise the cell shows 0.
    return whole(shown.facts.hasLinkedObject() ? shown.facts.getAssignmentPercentage() : 0);
}

GridCell showTargetDate(const Shown& shown)
{
    // While the check is off the stored target time is hidden and day 0 is shown in its place. The
    // stored value itself stays untouched.
    return dayOfMinute(shown.task->getCheckTargetTime() ? shown.task->getTargetTime() : 0);
}

// When a cell of a writable object can be edited

bool always(const Shown&)
{
    return true;
}

// Wraps a member predicate of CachedTask as a plain function, so that the table can name the rule
// directly.
template <bool (CachedTask::*Rule)() const>
bool when(const Shown& shown)
{
    return std::invoke(Rule, shown.facts);
}

/// Neither a resource's own task nor a milestone.
bool isPlannedWork(const Shown& shown)
{
    return !shown.facts.isAssigned() && !shown.facts.isMilestone();
}

bool canEditPriority(const Shown& shown)
{
    // A priority can be edited only on planned work without child tasks that has a fixed start.
    // The other schedule types leave the cell read-only.
    return isPlannedWork(shown) && !shown.facts.hasChildTasks() &&
           shown.task->getScheduleType() == eScheduleType::FixedStart;
}

bool canEditType(const Shown& shown)
{
    // A sprint can always change its type. Any other task must be of the Standard type and be
    // planned work, so a milestone cannot.
    return shown.facts.isSprint() || (shown.task->getType() == eTaskType::Standard && isPlannedWork(shown));
}

// Writing

template <ModelEnum E>
E chosenValue(const GridCell& cell)
{
    // The inverse of choice: the index must refer to the full list of enum texts, in the order in
    // which enumTexts gives them.
    return getEnumValueByIndex(E{}, cell.intValue);
}

unsigned chosenMinute(const GridCell& cell)
{
    // Gives the first minute of the chosen day, so a written date carries no time of day.
    return Calendar::getDay(cell.date) * MinutesPerDay;
}

template <auto Set>
void writeTaskText(const Shown& shown, const GridCell& cell)
{
    std::invoke(Set, *shown.task, cell.text);
}

template <auto Set>
void writeResourceText(const Shown& shown, const GridCell& cell)
{
    std::invoke(Set, *shown.resource, cell.text);
}

template <auto Set>
void writeCost(const Shown& shown, const GridCell& cell)
{
    // Reads as far as the text is a number, so "12 x" gives 12. Input such as "inf", "nan" or an
    // overflowing number is not finite and leaves the old cost in place.
    const double cost = std::wcstod(cell.text.c_str(), nullptr);
    if (std::isfinite(cost)) std::invoke(Set, *shown.resource, cost);
}

// For setters that are free functions taking the task. writeAllocationType is separate because it
// calls a member of the task.
template <ModelEnum E, void (*Set)(const CITask&, E)>
void writeChoice(const Shown& shown, const GridCell& cell)
{
    Set(shown.task, chosenValue<E>(cell));
}

void writeWork(const Shown& shown, const GridCell& cell)
{
    // A text that cannot be parsed yields no value, and the work stays as it was.
    if (const std::optional<double> days = parseWorkText(cell.text, false)) shown.task->setWork(*days);
}

void writeProgress(const Shown& shown, const GridCell& cell)
{
    shown.task->setProgress(limitPercentText(cell.text));
}

void writePercent(const Shown& shown, const GridCell& cell)
{
    shown.task->getAssignment()->setPercentage(limitPercentText(cell.text));
}

void writeResource(const Shown& shown, const GridCell& cell)
{
    // Rebuilds the list of showResource with an empty resource in front, so choice 0 passes "none"
    // and choice 2 the second collected resource. The bound guards against an index beyond the
    // present list; negative ones were already turned away by holdsNewValue.
    std::vector<CIResource> choices = collectResources();
    choices.insert(choices.begin(), CIResource{});
    if (cell.intValue < std::ssize(choices)) assignTaskToResource(shown.task, choices[cell.intValue]);
}

void writeAllocationType(const Shown& shown, const GridCell& cell)
{
    shown.task->setAllocationType(chosenValue<eAllocationType>(cell));
}

// The edited cell can be ignored: this runs only when the box differs from the stored state, so
// toggling reaches the state the user chose.
void writeMilestone(const Shown& shown, const GridCell&)
{
    toggleMilestone(shown.task, getMainFrame());
}

void writeStartDate(const Shown& shown, const GridCell& cell)
{
    shown.task->setStartTime(chosenMinute(cell));
    // The alignment is handed nothing but the task, so the new start has to be set before it.
    if (shown.facts.isMilestone()) ProjectCalculation::alignMilestoneTask(shown.task);
}

void writeCheckTargetDate(const Shown& shown, const GridCell& cell)
{
    const CITask& task = shown.task;
    task->setCheckTargetTime(cell.checked);
    // Only a task that has no target time yet gets its calculated end as a first proposal. One
    // entered earlier survives switching the check off and on.
    if (cell.checked && task->getTargetTime() == 0) task->setTargetTime(task->getCalculatedEndTime());
}

void writeTargetDate(const Shown& shown, const GridCell& cell)
{
    shown.task->setTargetTime(chosenMinute(cell));
}

void writeEntryDate(const Shown& shown, const GridCell& cell)
{
    shown.resource->setEntryDate(Calendar::getDay(cell.date));
}

void writeTaskColor(const Shown& shown, const GridCell& cell)
{
    shown.resource->setTaskColor(cell.colour);
    // Asks for the rows to be updated too; the other write functions here add no update flag
    // themselves.
    getDatabaseManager()->addModelUpdateFlags(eModelUpdate::Rows);
}

// The table

enum class Subject { Task, Sprint, Resource };

struct Line {
    Subject subject;
    int number;

    bool operator==(const Line&) const = default;
};

// Plain function pointers and a literal label keep an entry usable in a constant expression, which
// the constexpr table needs.
struct CellDescription {
    Line line;
    DetailsCell id;
    const wchar_t* label;
    int span;
    GridCell (*show)(const Shown&);
    /// Null for a calculated value.
    bool (*canEdit)(const Shown&) = nullptr;
    /// Null also for an action, which is up to the pane.
    void (*write)(const Shown&, const GridCell&) = nullptr;
};

// A lambda called on the spot, so that the short names and helpers stay local to the table.
constexpr auto Cells = [] {
    using enum DetailsCell;
    using F = CachedTask;
    using T = CIITask;
    using R = CIIResource;
    const auto task = [](int line) { return Line{Subject::Task, line}; };
    const auto resource = [](int line) { return Line{Subject::Resource, line}; };
    const Line sprint{Subject::Sprint, 1};

    // Entries of one line must stand next to each other, because a change of line opens a new row.
    // The spans of a row must fit the three columns of the pane, as in 1 + 2 for initials and
    // e-mail. An entry that is editable but has no write function is an action, which
    // writeDetailsCell ignores.
    return std::to_array<CellDescription>({
        {task(1), Name, L"Name:", 3, ofTask<text, &T::getName>, always, writeTaskText<&T::setName>},

        {task(2), Work, L"Work:", 1, ofFacts<work, &F::getDisplayWork>, when<&F::canChangeWork>, writeWork},
        {task(2), Progress, L"Progress:", 1, ofFacts<whole, &F::getDisplayProgress>, when<&F::canChangeProgress>,
         writeProgress},
        {task(2), Resource, L"Resource:", 1, showResource, when<&F::canAssignResource>, writeResource},

        {task(3), StartType, L"Start type:", 1, ofTask<choice<eScheduleType>, &T::getScheduleType>,
         when<&F::canEditStartType>, writeChoice<eScheduleType, setTaskScheduleType>},
        {task(3), AllocationType, L"All.type:", 1, ofTask<choice<eAllocationType>, &T::getAllocationType>,
         when<&F::canEditAllocationType>, writeAllocationType},
        {task(3), Percent, L"Percent:", 1, showPercent, when<&F::canEditPercent>, writePercent},

        {task(4), Milestone, L"Milestone", 1, ofTask<checkBox, &T::getIsMileStone>, when<&F::canToggleMilestone>,
         writeMilestone},
        {task(4), Priority, L"Priority:", 1, ofTask<choice<ePriority>, &T::getPriority>, canEditPriority,
         writeChoice<ePriority, setTaskPriority>},
        {task(4), Type, L"Type:", 1, showType, canEditType, writeChoice<eTaskType, setTaskType>},

        {sprint, SprintResources, L"Sprint resources:", 3, showSprintResources, always},

        {task(5), StartDate, L"Start date:", 1, ofFacts<dayOfMinute, &F::getCachedDisplayStartTime>,
         when<&F::canEditStartDate>, writeStartDate},
        {task(5), EndDate, L"End date:", 1, ofTask<dayOfMinute, &T::getCalculatedEndTime>},
        {task(5), Duration, L"Duration:", 1, ofFacts<whole, &F::getDurationDays>},

        {task(6), CheckTargetDate, L"Check target date", 1, ofTask<checkBox, &T::getCheckTargetTime>, isPlannedWork,
         writeCheckTargetDate},
        {task(6), TargetDate, L"Target date:", 1, showTargetDate, isPlannedWork, writeTargetDate},

        {task(7), AllWork, L"All.work:", 1, ofTask<work, &T::getCalculatedWork>},
        {task(7), Cost, L"Cost:", 1, ofTask<money, &T::getCalculatedCost>},
        {task(7), ExternCost, L"Ext.Cost:", 1, ofTask<money, &T::getCalculatedExternCost>},

        {task(8), Identifier, L"Task ID:", 3, ofTask<text, &T::getIdentifier>, always,
         writeTaskText<&T::setIdentifier>},

        {resource(1), ResourceName, L"Name:", 3, ofResource<text, &R::getName>, always, writeResourceText<&R::setName>},

        {resource(2), Initials, L"Initials:", 1, ofResource<text, &R::getInitials>, always,
         writeResourceText<&R::setInitials>},
        {resource(2), MailAddress, L"E-mail:", 2, ofResource<text, &R::getMailAddress>, always,
         writeResourceText<&R::setMailAddress>},

        {resource(3), TaskColor, L"Task color:", 1, ofResource<colour, &R::getTaskColor>, always, writeTaskColor},
        {resource(3), CostPerHour, L"Cost / h:", 1, ofResource<money, &R::getCostPerHour>, always,
         writeCost<&R::setCostPerHour>},
        {resource(3), CostPerTask, L"Cost / task:", 1, ofResource<money, &R::getCostPerTask>, always,
         writeCost<&R::setCostPerTask>},

        {resource(4), EntryDate, L"Entry date:", 1, ofResource<day, &R::getEntryDate>, always, writeEntryDate},
        {resource(4), ExternCostPerHour, L"Ext.Cost / h:", 1, ofResource<money, &R::getExternCostPerHour>, always,
         writeCost<&R::setExternCostPerHour>},
        {resource(4), ExternCostPerTask, L"Ext.Cost / task:", 1, ofResource<money, &R::getExternCostPerTask>, always,
         writeCost<&R::setExternCostPerTask>},

        {resource(5), Calendars, L"Calendar:", 3, showCalendars, always},
    });
}();

bool appliesTo(const CellDescription& description, const Shown& shown)
{
    switch (description.line.subject) {
    case Subject::Task: return shown.facts.isValid();
    case Subject::Sprint: return shown.facts.isSprint();
    case Subject::Resource: return shown.resource != nullptr;
    }
    return false;
}

GridCell buildCell(const CellDescription& description, const Shown& shown)
{
    // The calendars of a read-only resource can still be looked at.
    const bool isOpen = description.id == DetailsCell::Calendars ||
                        (shown.task ? shown.task->isWritable() : shown.resource->isWritable());

    GridCell cell = description.show(shown);
    cell.id = static_cast<int>(description.id);
    cell.label = description.label;
    cell.span = description.span;
    // A missing rule is tested before the call and means read-only. The exception for the
    // calendars lifts only the write protection of the object; their rule still applies.
    cell.readOnly = !isOpen || !description.canEdit || !description.canEdit(shown);
    cell.editOnClick = cell.kind != GridCellKind::Colour && cell.kind != GridCellKind::Action;
    return cell;
}

// Compares what the cell shows, not what the model stores. A cost of 12.3456 shown with two
// decimals and left alone has equal texts, so the finer stored value is not overwritten. Choices
// go by index alone, where a negative one means nothing was chosen, and dates go by day.
bool holdsNewValue(const GridCell& edited, const GridCell& former)
{
    if (edited.kind == GridCellKind::Choice) return edited.intValue >= 0 && edited.intValue != former.intValue;
    return edited.text != former.text || edited.checked != former.checked || edited.colour != former.colour ||
           Calendar::getDay(edited.date) != Calendar::getDay(former.date);
}

} // namespace

std::vector<GridRow> buildDetailsRows(const CIObject& object)
{
    const Shown shown(object);
    std::vector<GridRow> rows;
    std::optional<Line> line;
    for (const CellDescription& description : Cells) {
        if (!appliesTo(description, shown)) continue;
        // The line starts out empty, so the first entry that applies always opens a row and
        // rows.back() is valid. Skipped entries do not reach this point and therefore leave no
        // empty rows.
        if (std::exchange(line, description.line) != description.line) rows.emplace_back();
        rows.back().push_back(buildCell(description, shown));
    }
    return rows;
}

void writeDetailsCell(const CIObject& object, const GridCell& edited)
{
    const Shown shown(object);
    // The id comes from the grid and may match no entry, in which case the search ends at the end
    // of the table and nothing is written.
    const auto description = std::ranges::find(Cells, DetailsCell{edited.id}, &CellDescription::id);
    if (description == Cells.end() || !description->write || !appliesTo(*description, shown)) return;
    // Built from the current state of the object, so both the permission and the comparison hold
    // at the moment of writing.
    const GridCell former = buildCell(*description, shown);
    if (former.readOnly || !holdsNewValue(edited, former)) return;

    // Opened only after all checks, so a refused edit starts no change. It lives to the end of the
    // function and thus spans the write and the selection.
    const ModelChange change;
    description->write(shown, edited);
    // Last, because an operation may have asked for the row that the object is about to leave.
    getDatabaseManager()->getDataModel().setPendingSelection(object);
}
