/*
 * Keeps the table of check rules and the process-wide set of disabled ones, and turns a set of
 * broken rules into a state, a set of numbers or messages. Rules are held as bits by their
 * position in the table, so add first looks up the position of a number. Disabling acts at that
 * moment: findings gathered before a call of setDisabledChecks stay as they are.
 */
#include "schedcore/check/Findings.h"

#include "basekit/Text.h"

#include <algorithm>
#include <string>

using enum CheckErrorNumber;

namespace {

constexpr eCheckState Warning = eCheckState::Warning;
constexpr eCheckState Error = eCheckState::Error;

// By position in the table. All bits are zero at first, so every rule is enabled until
// setDisabledChecks is called.
std::bitset<ProjectCheck::RuleCount> g_disabledRules;

// RuleCount for a number that names no rule.
std::size_t positionOf(CheckErrorNumber number)
{
    const auto& table = ProjectCheck::m_checkErrorArray;
    // The search stops before the None record, and a number not found yields that very position,
    // 32. It is valid in the table but one past the last bit of a rule set.
    return std::ranges::find(table.begin(), table.end() - 1, number, &CheckErrorStruct::number) - table.begin();
}

// Visits in table order, thus by ascending number. The bitset has no bit for the None record, so
// that one is never visited.
template <class Visit>
void forEachRule(const std::bitset<ProjectCheck::RuleCount>& rules, Visit visit)
{
    if (rules.none()) return;
    for (std::size_t position = 0; position < rules.size(); ++position)
        if (rules[position]) visit(ProjectCheck::m_checkErrorArray[position]);
}

} // namespace

// A rule's position here is its bit in Findings and g_disabledRules. A new rule goes in at the
// place of its number, RuleCount grows by one, and None stays last, since positionOf falls back on
// the last record. A record too many fails to compile, but one too few leaves an empty record at
// the end, where None is expected.
constinit const std::array<CheckErrorStruct, ProjectCheck::RuleCount + 1> ProjectCheck::m_checkErrorArray{{
    {NoResource, Warning, L"Task has no resource."},
    {NoWork, Warning, L"Task has no work."},
    {MilestoneAssigned, Warning, L"Milestone is assigned to a resource. The assignment is ignored."},
    {GroupAssigned, Warning, L"Group task is assigned to a resource. Assign its subtasks instead."},
    {MilestoneHasSubtasks, Warning, L"Milestone has subtasks. It is treated as a group task."},
    {ZeroPercent, Warning, L"Task is assigned with 0 percent. No time is booked for it."},
    {StartedTooEarly, Warning, L"Task was started before its predecessor was finished."},
    {NotScheduled, Warning, L"Task is not scheduled yet. Calculate the project."},
    {ResourceMissing, Error, L"Assigned resource does not exist."},
    {DependencyCycle, Error, L"Dependencies form a cycle. They are ignored until the cycle is broken."},
    {PredecessorMissing, Error, L"Predecessor does not exist."},
    {StartsBeforePredecessorEnds, Error,
     L"Task starts before its predecessor ends. Move it or make the dependency strong."},
    {DuplicateDependency, Error, L"Task depends on the same predecessor twice."},
    {NoWorkingTimeLeft, Error, L"Task cannot be scheduled. Its resource has no working time left."},
    {StartsBeforeProject, Error, L"Task starts before the project starts."},
    {StartsBeforeGroup, Error, L"Task starts before its group's fixed start."},
    {BookedTwice, Error, L"Resource is booked twice at the same time. Calculate the full project."},
    {BookedOutsideWorkingTime, Error, L"Task is booked while its resource does not work. Calculate the project."},
    {BookingDiffersFromWork, Error, L"Booked time differs from the task's work. Calculate the project."},
    {ResourceNotFree, Error, L"Resource is not free on all days of the task."},
    {EndsAfterSprint, Error, L"Task ends after its sprint."},
    {NotSprintMember, Error, L"Task's resource is not a member of the sprint."},
    {FixedStartMissed, Error, L"Calculated start differs from the fixed start."},
    {TargetDateMissed, Error, L"Task ends after its target date."},
    {ProgressInsufficient, Error, L"Progress is insufficient. The task should be finished by now."},
    {CalendarPeriodsOverlap, Error, L"Calendar periods of the resource overlap. The first one listed holds."},
    {CalendarPeriodInvalid, Error, L"Calendar period has no calendar or ends before it starts."},
    {ForeignResourceTask, Error, L"Resource task is not assigned to its own resource."},
    {DuplicateInitials, Error, L"Another resource has the same initials."},
    {StructureDamaged, Error, L"Project structure is damaged."},
    {ReferencesDamaged, Error, L"Reference counts are damaged."},
    {AllocationsDamaged, Error, L"Stored allocations cannot be read. Calculate the project."},
    {None, eCheckState::None, L"Unknown check rule."},
}};

const CheckErrorStruct& ProjectCheck::getErrorInfo(CheckErrorNumber number)
{
    return m_checkErrorArray[positionOf(number)];
}

const wchar_t* ProjectCheck::getLevelString(eCheckState level)
{
    switch (level) {
    case eCheckState::None: return L"Info";
    case eCheckState::Warning: return L"Warning";
    case eCheckState::Error: return L"Error";
    }
    // Reached by a value that is none of the three.
    return L"<unknown>";
}

void ProjectCheck::setDisabledChecks(const std::set<CheckErrorNumber>& numbers)
{
    // Assigns every bit, so a call replaces the former set: a rule absent from the numbers is
    // enabled again. Numbers that name no rule have no effect.
    for (std::size_t position = 0; position < RuleCount; ++position)
        g_disabledRules[position] = numbers.contains(m_checkErrorArray[position].number);
}

namespace sched {

void Findings::add(CheckErrorNumber number)
{
    const std::size_t position = positionOf(number);
    // The range test has to come first, as an unknown number gives position 32, which the bitsets
    // lack. Adding a rule twice changes nothing.
    if (position < m_rules.size() && !g_disabledRules[position]) m_rules.set(position);
}

eCheckState Findings::state() const
{
    // Stays None without findings. A Warning and an Error together give Error.
    eCheckState gravest = eCheckState::None;
    forEachRule(m_rules, [&](const CheckErrorStruct& rule) { gravest = std::max(gravest, rule.level); });
    return gravest;
}

CheckRuleSet Findings::numbers() const
{
    CheckRuleSet numbers;
    forEachRule(m_rules, [&](const CheckErrorStruct& rule) { numbers.insert(static_cast<unsigned>(rule.number)); });
    return numbers;
}

void Findings::report(const CIIObject& object, MessageCollector& messages) const
{
    // The text shows the number in hexadecimal with at least four digits, so 0x12 would read 0012.
    forEachRule(m_rules, [&](const CheckErrorStruct& rule) {
        const auto number = static_cast<unsigned>(rule.number);
        messages.add({.number = number,
                      .level = rule.level,
                      .text = formatText(L"%s %04X: %s", ProjectCheck::getLevelString(rule.level), number, rule.text),
                      .objectName = object.getDisplayName(),
                      .object = object.getUID()});
    });
}

} // namespace sched
