/*
 * Reads a project into a plan, gathers the broken rules of each task and resource as Findings, and
 * writes them with their check states into the model. A full check judges the plan by the rules,
 * while clearDisabledErrors starts from the numbers already stored. Both end in the same store
 * step, so states and child states come about in the same way. Messages go out only after
 * everything is stored.
 */
#include "schedcore/ProjectCheck.h"

#include "schedcore/check/Findings.h"
#include "schedcore/check/Rules.h"
#include "schedcore/model/ModelPlan.h"
#include "schedcore/placing/Array.h"

#include <algorithm>

using namespace sched;

namespace {

// Gives the gravest state of the item and everything below it.
eCheckState storeOn(CIIItem& item, const Findings& findings, eCheckState below)
{
    const eCheckState state = findings.state();
    item.setCheckErrors(findings.numbers());
    item.setCheckState(state);
    item.setChildCheckState(below);
    // Relies on the eCheckState enumerators ascending with gravity, as raiseTo and Findings::state
    // do.
    return std::max(state, below);
}

void raiseTo(eCheckState& state, eCheckState other)
{
    state = std::max(state, other);
}

void store(const CIIRoot& root, const ModelPlan& source, const Array<Findings>& ofTasks,
           const Array<Findings>& ofResources)
{
    Array<eCheckState> belowTasks(source.tasks.size());
    Array<eCheckState> belowResources(source.resources.size());
    eCheckState belowProject = eCheckState::None;
    // Runs backwards because subtasks come after their parent: when a task is reached,
    // belowTasks[index] holds the gravest state of its whole subtree. A forward run would store
    // ChildCheckState too early.
    for (Index index = countOf(source.tasks); index-- > 0;) {
        const Task& task = source.plan.tasks[index];
        // A subtask of a resource task reports to its parent alone; the resource gets the state
        // when that parent is reached.
        eCheckState& above = task.parent != NoIndex  ? belowTasks[task.parent]
                             : task.owner != NoIndex ? belowResources[task.owner]
                                                     : belowProject;
        announce(source, index - LookAhead); // for the last few, a number past the end
        raiseTo(above, storeOn(*source.tasks[index].task, ofTasks[index], belowTasks[index]));
    }
    if (const CIProjectRoot project = root.getProjectRoot()) project->setChildCheckState(belowProject);

    eCheckState belowResourceRoot = eCheckState::None;
    for (Index index = 0; index < countOf(source.resources); ++index)
        raiseTo(belowResourceRoot, storeOn(*source.resources[index], ofResources[index], belowResources[index]));
    if (const CIResourceRoot resources = root.getResourceRoot()) resources->setChildCheckState(belowResourceRoot);
}

Findings enabledFindingsOf(const CIIItem& item)
{
    Findings findings;
    // Findings::add drops disabled rules and unknown numbers, so putting the stored numbers in
    // again is the whole filter.
    for (const unsigned number : item.getCheckErrors())
        findings.add(CheckErrorNumber{number});
    return findings;
}

} // namespace

void ProjectCheck::check(const ProjectCalculation&, const CIRoot& root, unsigned referenceDay)
{
    if (!root) return;
    const ModelPlan source = readPlan(root, Hold::AllTasks, referenceDay, Results::Read);
    const Array<Findings> ofTasks = checkTasks(source, referenceDay);
    const Array<Findings> ofResources = checkResources(source);
    store(*root, source, ofTasks, ofResources);

    if (!m_messages) return;
    for (Index index = 0; index < countOf(ofTasks); ++index)
        ofTasks[index].report(*source.tasks[index].task, *m_messages);
    for (Index index = 0; index < countOf(ofResources); ++index)
        ofResources[index].report(*source.resources[index], *m_messages);
}

void ProjectCheck::clearDisabledErrors(const CIRoot& root)
{
    if (!root) return;
    // Only the objects and their place in the tree are used here, so no bookings need to be held.
    const ModelPlan source = readPlan(root, Hold::Nothing);
    Array<Findings> ofTasks;
    for (const TaskSource& task : source.tasks)
        ofTasks.push_back(enabledFindingsOf(*task.task));
    Array<Findings> ofResources;
    for (const CIResource& resource : source.resources)
        ofResources.push_back(enabledFindingsOf(*resource));
    store(*root, source, ofTasks, ofResources);
}
