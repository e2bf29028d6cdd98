/*
 * Copies tasks and resources into a small database that goes to the clipboard whole, and merges
 * them from there into a project. Copying wraps each item in a stored object of that database;
 * reading loads the database again and unwraps the items. Merging picks a container from the
 * current object, and the counting functions then compare each item with the copy at the same
 * index. The items live in the clipboard's database, so merging and counting must be done before
 * that is discarded.
 */
#include "vu-ta/document/ProjectClipboard.h"

#include "basekit/Text.h"
#include "objstore/DatabaseScopes.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Model.h"
#include "vu-ta/document/operations/Assigning.h"

#include <algorithm>
#include <utility>

namespace {

bool storeCopy(CIDB& database, const CIItem& item)
{
    const IdMappingGuard batch{&database};
    const CIStoredObject holder = rootOf(database)->createStoredObject();
    const CIItem copy = holder ? holder->setContainedObjectCopy(item) : CIItem{};
    // Only the copy gives up its tasks; the resource in the project keeps them.
    if (const CIResource resource{copy}) resource->removeAllTasks();
    return static_cast<bool>(copy);
}

/// The object that takes pasted tasks, if any.
CIObject taskContainerFor(const CIRoot& root, const CIObject& current)
{
    if (!current) return root->getProjectRoot();
    if (CIResource{current}) return current;

    const CIObject parent = current->getParent();
    // A task listed under a resource stands for an assignment, so pasted tasks go to that same
    // resource.
    if (CIResource{parent}) return assignedResourceOf(CITask{current});
    if (CIObject task = findAncestorOfType(parent, eCIObjectType::Task)) return task;
    // A task with no task above it takes the paste on its own level, directly under the project.
    return findAncestorOfType(parent, eCIObjectType::ProjectRoot);
}

int countLostResources(const CITask& source, const CITask& copy)
{
    const CIResourceAssignment assignment = source->getAssignment();
    // Counts a task only if its item named a resource and the copy has none, so a task that never
    // had one is not reported.
    int lost = assignment && !assignment->getResourceUID().isNull() && !assignedResourceOf(copy) ? 1 : 0;
    const ChildList<CIITask> sources = source->tasks(), copies = copy->tasks();
    // Subtasks are paired by position, and the shorter list ends the walk.
    for (unsigned index = 0; index < sources.size() && index < copies.size(); ++index)
        lost += countLostResources(sources.at(index), copies.at(index));
    return lost;
}

/// Until the paste's change ends, a link to a task that the project lacks still finds the task on the clipboard.
int countLostDependencies(const CIDB& project, const CITask& source, const CITask& copy)
{
    int kept = 0;
    for (const CIDependency& link : copy->dependencies())
        if (const CITask predecessor = link->getPredecessor(); predecessor && project.containsObject(predecessor.get()))
            ++kept;
    // An item with 3 links whose copy has 2 predecessors in the project has lost 1. The lower
    // bound keeps a copy with more links than its item from offsetting losses elsewhere.
    int lost = std::max(0, static_cast<int>(source->dependencies().size()) - kept);
    const ChildList<CIITask> sources = source->tasks(), copies = copy->tasks();
    for (unsigned index = 0; index < sources.size() && index < copies.size(); ++index)
        lost += countLostDependencies(project, sources.at(index), copies.at(index));
    return lost;
}

} // namespace

// Windows gives the same number to every process that registers this name, so items can pass
// between running instances.
ProjectClipboard::ProjectClipboard() : m_format(::RegisterClipboardFormatW(L"vu-ta -- XML -- Clipboard")) {}

ProjectClipboard::~ProjectClipboard()
{
    discard();
}

bool ProjectClipboard::hasItems() const
{
    // Tells only that the format is there; reading it can still fail and give no items.
    return ::IsClipboardFormatAvailable(m_format);
}

bool ProjectClipboard::copy(HWND owner, const CIItem& item, bool additional)
{
    if (!additional) discard();
    if (!m_database) m_database = createZintraDb();
    // The clipboard is written last, so it is not touched when storing or committing fails. It
    // receives the whole database, and so the earlier items too when they were kept.
    return m_database && storeCopy(*m_database, item) && m_database->commitChanges() &&
           m_database->copyToClipboard(owner, m_format);
}

std::vector<CIItem> ProjectClipboard::read(HWND owner)
{
    // Ends the life of the items that an earlier read returned, even if loading then fails.
    discard();
    m_database = loadDatabaseFromClipboard(owner, m_format);
    std::vector<CIItem> items;
    if (!m_database) return items;
    for (const CIStoredObject& holder : rootOf(*m_database)->storedObjects())
        if (CIItem item = holder->getContainedObject()) items.push_back(std::move(item));
    return items;
}

void ProjectClipboard::discard()
{
    // The member is emptied before the close, so it never refers to a closed database.
    if (const sptr<CIDB> database = std::exchange(m_database, {})) database->close(true, true);
}

std::vector<CIObject> mergePasted(const std::vector<CIItem>& items, const CIRoot& root, const CIObject& current)
{
    const CIObject container = taskContainerFor(root, current);
    const ChildList<CIITask> tasks = taskListOf(container);
    const CIResourceRoot resources = root->getResourceRoot();
    // Only among subtasks do the copies follow the current task; everywhere else they go to the end.
    int previous = CITask{container} ? tasks.indexOf(CITask{current}) : -1;

    const IdMappingGuard batch{root->getDB()};
    std::vector<CIObject> copies;
    for (const CIItem& item : items) {
        if (const CITask task{item}) {
            const CITask copy = tasks.addCopy(task);
            // Each copy goes behind the one before: with the current task at index 2, the first
            // lands at 3 and the second at 4. A negative index leaves the copies at the end.
            if (copy && previous >= 0) previous = tasks.move(copy, previous + 1);
            // Before the batch ends, which drops an assignment to a resource of another project with its percentage.
            if (const CIResource owner{container}; copy && owner) pointAssignmentAt(copy, owner);
            copies.emplace_back(copy);
        } else if (const CIResource resource{item}; resource && resources) {
            copies.emplace_back(resources->addResourceCopy(resource));
        } else {
            // The empty entry keeps items and copies aligned by index, on which the counting
            // functions rely.
            copies.emplace_back();
        }
    }
    return copies;
}

int countTasksThatLostTheirResource(const std::vector<CIItem>& items, const std::vector<CIObject>& copies)
{
    int lost = 0;
    // Skips resources and items that found no place, as one of the two handles is then empty.
    for (std::size_t index = 0; index < items.size() && index < copies.size(); ++index)
        if (const CITask source{items[index]}, copy{copies[index]}; source && copy)
            lost += countLostResources(source, copy);
    return lost;
}

int countLostDependencies(const CIDB& project, const std::vector<CIItem>& items, const std::vector<CIObject>& copies)
{
    int lost = 0;
    for (std::size_t index = 0; index < items.size() && index < copies.size(); ++index)
        if (const CITask source{items[index]}, copy{copies[index]}; source && copy)
            lost += countLostDependencies(project, source, copy);
    return lost;
}

std::wstring describeLostDependencies(int links)
{
    if (links <= 0) return {};
    if (links == 1)
        return L"1 dependency of the pasted tasks was left out, as its other task is not in this project. Copy the "
               L"two tasks together, or link them here.";
    return formatText(L"%d dependencies of the pasted tasks were left out, as their other tasks are not in this "
                      L"project. Copy the tasks together, or link them here.",
                      links);
}

std::wstring describeLostResources(int tasks)
{
    if (tasks <= 0) return {};
    if (tasks == 1)
        return L"1 of the pasted tasks lost its resource, which is not in this project. Copy the resource first, or "
               L"assign the task here.";
    return formatText(L"%d of the pasted tasks lost their resources, which are not in this project. Copy the "
                      L"resources first, or assign the tasks here.",
                      tasks);
}
