/*
 * Fills a project database through its two roots: tasks hang below the project root, while
 * resources, calendars and free days are made by the resource root. The free functions `assign`
 * and `link` join objects that exist already. Nothing here commits by itself; `commit` does that
 * when the caller wants an undo step to end. `ChangeRecorder` listens to the same database and
 * turns its events into one line of text.
 */
#include "tests/support/Plan.h"

#include "basekit/Calendar.h"
#include "planstore/files/ProjectFiles.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace test {

Plan::Plan(const std::wstring& path) : Plan(createZintraDb(path)) {}

Plan::Plan(sptr<CIDB> existing) : db(std::move(existing))
{
    if (!db) throw std::runtime_error("There is no project");
    root = rootOf(*db);
    // Only a new project root gets PlanStartDay; a project that has one keeps its own start.
    if (!root->hasProjectRoot()) root->createProjectRoot()->setStartDay(PlanStartDay);
    if (!root->hasResourceRoot()) root->createResourceRoot();
    project = root->getProjectRoot();
    resources = root->getResourceRoot();
}

Plan Plan::open(const std::wstring& path)
{
    std::vector<ParseErrorInfo> errors;
    return Plan{openZintraDb(path, false, errors)};
}

CITask Plan::task(std::wstring_view name, double workDays, const CIResource& resource) const
{
    return subtask(project, name, workDays, resource);
}

CITask Plan::subtask(const CIObject& parent, std::wstring_view name, double workDays, const CIResource& resource) const
{
    CITask task = taskListOf(parent).create();
    task->setName(name);
    task->setWork(workDays);
    // Days become minutes: 18269 * 1440 = 26307360 for a new plan. The day comes from the project,
    // so tasks added to an existing one start with it.
    task->setStartTime(project->getStartDay() * MinutesPerDay);
    if (resource) assign(task, resource);
    return task;
}

CIResource Plan::resource(std::wstring_view name, const CICalendar& calendar) const
{
    CIResource resource = resources->createResource();
    resource->setName(name);
    if (calendar) resource->createCalendarReference()->setCalendar(calendar);
    return resource;
}

CICalendar Plan::calendar(std::wstring_view name, const WorkingWeek& week) const
{
    CICalendar calendar = resources->createCalendar();
    calendar->setName(name);
    // No weekday is passed on, so the order of creation has to tell it. Days off therefore need
    // their entry of 0 too.
    for (const unsigned minutes : week)
        calendar->createAvailability()->setWorkingTime(minutes);
    return calendar;
}

CIFreeDaySet Plan::freeDays(std::wstring_view name, std::initializer_list<unsigned> days) const
{
    CIFreeDaySet set = resources->createFreeDaySet();
    set->setName(name);
    for (const unsigned day : days)
        set->createFreeDayEntry()->setDate(day);
    return set;
}

void Plan::commit() const
{
    if (!db->commitChanges()) throw std::runtime_error("The commit failed");
}

CIResourceAssignment assign(const CITask& task, const CIResource& resource, unsigned percent)
{
    CIResourceAssignment assignment = task->createAssignment();
    assignment->setResource(resource);
    assignment->setPercentage(percent);
    return assignment;
}

CIDependency link(const CITask& predecessor, const CITask& successor)
{
    // The successor holds the dependency: `link(design, build)` adds an object to build and leaves
    // design as it is.
    CIDependency dependency = successor->createDependency();
    dependency->setPredecessor(predecessor);
    return dependency;
}

ChangeRecorder::ChangeRecorder(sptr<CIDB> database) : m_database(std::move(database))
{
    m_database->setEventCallback(this);
}

ChangeRecorder::~ChangeRecorder()
{
    // The database may outlive the recorder and must not keep a pointer to it.
    m_database->setEventCallback(nullptr);
}

std::wstring ChangeRecorder::take()
{
    return std::exchange(m_heard, {});
}

void ChangeRecorder::onObjectChanged(CIIObject* object, eChangeType change)
{
    // The name goes in first and the code is added to it, so a change of Design with code 41 reads
    // "Design:41".
    note({}, object);
    m_heard += L':' + std::to_wstring(static_cast<int>(change));
}

void ChangeRecorder::note(std::wstring_view prefix, CIIObject* object)
{
    // Empty for an object of a kind that has no name; such an object, like one whose name is
    // blank, is noted by its class.
    const CINamedItem item{object};
    if (!m_heard.empty()) m_heard += L' ';
    m_heard += prefix;
    m_heard += item && !item->getName().empty() ? item->getName() : getClassNameFromEnum(object->getClassType());
}

} // namespace test
