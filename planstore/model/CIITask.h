// A task of the plan. Times are minute numbers; work is given in days and kept in whole minutes.
#pragma once

#include "planstore/model/CIIDependency.h"
#include "planstore/model/CIIIssue.h"
#include "planstore/model/CIINamedItem.h"
#include "planstore/model/CIIResourceAssignment.h"
#include "planstore/model/CIISprintAssignment.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/Enumerations.h"
#include "planstore/model/Handles.h"

#include <string>
#include <string_view>

// Forms the plan's tree: a task holds further tasks, and also dependencies, sprint assignments,
// issues and at most one resource assignment. Planned values such as work, start and end are set
// apart from the calculated ones, which scheduling fills in and which even a read-only task
// accepts. Child calls forward to the view of their list. A loop over many tasks can call
// announceParts some tasks ahead, with Announce::Entries first and Announce::Children later,
// because the children are found through the entries.
class CIITask : public CIINamedItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::Task;

    virtual double getWork() const = 0;
    // Because the work is kept in whole minutes, getWork() can give a slightly different number of
    // days than was set; do not compare the two for exact equality.
    virtual void setWork(double days) = 0;
    virtual bool getIsMileStone() const = 0;
    virtual void setIsMileStone(bool milestone) = 0;
    // At most 100.
    virtual unsigned getProgress() const = 0;
    virtual void setProgress(unsigned percent) = 0;
    virtual const std::wstring& getIdentifier() const = 0;
    virtual void setIdentifier(std::wstring_view identifier) = 0;
    // A new task starts today.
    virtual unsigned getStartTime() const = 0;
    virtual void setStartTime(unsigned minute) = 0;
    virtual unsigned getEndTime() const = 0;
    virtual void setEndTime(unsigned minute) = 0;
    virtual eAllocationType getAllocationType() const = 0;
    virtual void setAllocationType(eAllocationType type) = 0;
    // Dynamic is 1 and FixedStart is 2, so a zero-initialised eScheduleType is neither of them.
    virtual eScheduleType getScheduleType() const = 0;
    virtual void setScheduleType(eScheduleType type) = 0;
    virtual unsigned getTargetTime() const = 0;
    virtual void setTargetTime(unsigned minute) = 0;
    virtual bool getCheckTargetTime() const = 0;
    virtual void setCheckTargetTime(bool check) = 0;
    virtual ePriority getPriority() const = 0;
    virtual void setPriority(ePriority priority) = 0;
    virtual eTaskType getType() const = 0;
    virtual void setType(eTaskType type) = 0;

    // The results of scheduling can be set on a read-only task too, and are not saved as XML.
    virtual unsigned getCalculatedStartTime() const = 0;
    // Being writable on a read-only task, these values can change without the plan being edited.
    // After a load from XML they have to be calculated again.
    virtual void setCalculatedStartTime(unsigned minute) = 0;
    virtual unsigned getCalculatedEndTime() const = 0;
    virtual void setCalculatedEndTime(unsigned minute) = 0;
    virtual unsigned getCalculatedProgress() const = 0;
    virtual void setCalculatedProgress(unsigned percent) = 0;
    virtual double getCalculatedCost() const = 0;
    virtual void setCalculatedCost(double cost) = 0;
    virtual double getCalculatedWork() const = 0;
    virtual void setCalculatedWork(double days) = 0;
    virtual unsigned getAllocationStartTime() const = 0;
    virtual void setAllocationStartTime(unsigned minute) = 0;
    virtual unsigned getAllocationEndTime() const = 0;
    virtual void setAllocationEndTime(unsigned minute) = 0;
    virtual double getCalculatedExternCost() const = 0;
    virtual void setCalculatedExternCost(double cost) = 0;

    virtual ChildList<CIITask> tasks() const = 0;
    // Reaches direct children only; a walk over the whole tree calls tasks() again on each child.
    CITask getTask(unsigned index) const { return tasks().at(index); }
    unsigned getTaskCount() const { return tasks().size(); }
    CICollection getTasks() const { return tasks().collect(); }
    bool removeTask(const CITask& task) { return tasks().remove(task); }
    // Refuses this task itself and its ancestors, which keeps the tree free of loops: with B below
    // A, B->addTask(A) changes nothing, and only tasks().add would say so.
    void addTask(const CITask& task) { tasks().add(task); }
    int moveTask(const CITask& task, unsigned position) { return tasks().move(task, position); }
    void removeAllTasks() { tasks().removeAll(); }
    CITask createTask() { return tasks().create(); }
    // Copies the source with everything below it. A copy keeps its id where that is free in this
    // project, so a copy made inside the same project gets new ids, and references among the
    // copied tasks follow them.
    CITask addTaskCopy(const CITask& source) { return tasks().addCopy(source); }
    CITask findTask(std::wstring_view name) const { return tasks().find(name); }

    // A single child, not a list: there is no index, and no call that takes over an existing
    // assignment, only one that copies it.
    virtual CIResourceAssignment getAssignment() const = 0;
    virtual CIResourceAssignment setAssignmentCopy(const CIResourceAssignment& source) = 0;
    virtual CIResourceAssignment createAssignment() = 0;
    virtual bool removeAssignment() = 0;
    virtual bool hasAssignment() const = 0;

    // The links to this task's predecessors. Those from its successors are referrersOf<CIIDependency>(task).
    virtual ChildList<CIIDependency> dependencies() const = 0;
    CIDependency getDependency(unsigned index) const { return dependencies().at(index); }
    unsigned getDependencyCount() const { return dependencies().size(); }
    CICollection getDependencies() const { return dependencies().collect(); }
    bool removeDependency(const CIDependency& link) { return dependencies().remove(link); }
    // Links are stored at the successor, so adding one moves it from the task that held it and
    // makes this task the successor instead.
    void addDependency(const CIDependency& link) { dependencies().add(link); }
    int moveDependency(const CIDependency& link, unsigned position) { return dependencies().move(link, position); }
    void removeAllDependencies() { dependencies().removeAll(); }
    // To let B follow A, create the link on B. A then finds it among its referrers, not in its own
    // dependencies().
    CIDependency createDependency() { return dependencies().create(); }
    CIDependency addDependencyCopy(const CIDependency& source) { return dependencies().addCopy(source); }

    // For a loop that reads many tasks in turn: starts to bring one step of the assignment and the links into the cache
    // (see Announce). Reads nothing but the task, and waits for nothing.
    virtual void announceParts(Announce step) const = 0;

    virtual ChildList<CIISprintAssignment> sprintAssigns() const = 0;
    // CIISprintAssignment is not a CIINamedItem, and ChildList::find compares getName(), so this
    // list is searched by index or by iterating, not by name.
    CISprintAssignment getSprintAssign(unsigned index) const { return sprintAssigns().at(index); }
    unsigned getSprintAssignCount() const { return sprintAssigns().size(); }
    CICollection getSprintAssigns() const { return sprintAssigns().collect(); }
    // Deletes the part together with everything below it.
    bool removeSprintAssign(const CISprintAssignment& child) { return sprintAssigns().remove(child); }
    void addSprintAssign(const CISprintAssignment& child) { sprintAssigns().add(child); }
    int moveSprintAssign(const CISprintAssignment& child, unsigned position)
    {
        return sprintAssigns().move(child, position);
    }
    void removeAllSprintAssigns() { sprintAssigns().removeAll(); }
    CISprintAssignment createSprintAssign() { return sprintAssigns().create(); }
    CISprintAssignment addSprintAssignCopy(const CISprintAssignment& source) { return sprintAssigns().addCopy(source); }

    virtual ChildList<CIIIssue> issues() const = 0;
    CIIssue getIssue(unsigned index) const { return issues().at(index); }
    unsigned getIssueCount() const { return issues().size(); }
    CICollection getIssues() const { return issues().collect(); }
    bool removeIssue(const CIIssue& issue) { return issues().remove(issue); }
    void addIssue(const CIIssue& issue) { issues().add(issue); }
    // Gives -1 for an issue that this task does not hold. On a read-only task it gives 0, which
    // looks like a successful move to the front.
    int moveIssue(const CIIssue& issue, unsigned position) { return issues().move(issue, position); }
    void removeAllIssues() { issues().removeAll(); }
    CIIssue createIssue() { return issues().create(); }
    CIIssue addIssueCopy(const CIIssue& source) { return issues().addCopy(source); }
    // Looks only at this task's own issues, not at those of the tasks below it.
    CIIssue findIssue(std::wstring_view name) const { return issues().find(name); }
};
