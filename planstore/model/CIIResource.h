// A person or machine that works on tasks. Costs are rounded to hundredths.
#pragma once

#include "planstore/model/CIICalendarReference.h"
#include "planstore/model/CIINamedItem.h"
#include "planstore/model/CIITask.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/Handles.h"

#include <string>
#include <string_view>

// Combines get and set pairs for the texts, costs and percentages of a resource with two child
// lists of its own, tasks and calendar references. The calls for single children keep no state
// here: each asks tasks() or calendarReferences() for a view and forwards to it. A view keeps its
// owner alive, so a loop can hold on to one. Assignments made in the plan are in neither list and
// are found from their side, as referrers of the resource.
class CIIResource : public CIINamedItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::Resource;

    virtual const std::wstring& getInitials() const = 0;
    virtual void setInitials(std::wstring_view initials) = 0;
    virtual unsigned getTaskColor() const = 0;
    virtual void setTaskColor(unsigned color) = 0;
    virtual double getCostPerHour() const = 0;
    virtual void setCostPerHour(double cost) = 0;
    virtual unsigned getEntryDate() const = 0;
    virtual void setEntryDate(unsigned day) = 0;
    virtual const std::wstring& getMailAddress() const = 0;
    virtual void setMailAddress(std::wstring_view address) = 0;
    virtual double getCostPerTask() const = 0;
    virtual void setCostPerTask(double cost) = 0;
    virtual double getExternCostPerHour() const = 0;
    virtual void setExternCostPerHour(double cost) = 0;
    virtual double getExternCostPerTask() const = 0;
    virtual void setExternCostPerTask(double cost) = 0;
    virtual unsigned getOverTimePercent() const = 0;
    virtual void setOverTimePercent(unsigned percent) = 0;
    virtual unsigned getOverTimePercentCost() const = 0;
    virtual void setOverTimePercentCost(unsigned percent) = 0;

    // The resource's own tasks. Its assignments in the plan are referrersOf<CIIResourceAssignment>(resource).
    virtual ChildList<CIITask> tasks() const = 0;
    // Null past the end, but also below getTaskCount() for an entry whose object cannot be loaded,
    // so test the handle even inside a counted loop.
    CITask getTask(unsigned index) const { return tasks().at(index); }
    unsigned getTaskCount() const { return tasks().size(); }
    CICollection getTasks() const { return tasks().collect(); }
    bool removeTask(const CITask& task) { return tasks().remove(task); }
    // Moves rather than shares: a task that sits in another list of the project leaves it and is
    // appended here. One from another project is refused; addTaskCopy is the way for that.
    void addTask(const CITask& task) { tasks().add(task); }
    int moveTask(const CITask& task, unsigned position) { return tasks().move(task, position); }
    void removeAllTasks() { tasks().removeAll(); }
    CITask createTask() { return tasks().create(); }
    CITask addTaskCopy(const CITask& source) { return tasks().addCopy(source); }
    CITask findTask(std::wstring_view name) const { return tasks().find(name); }

    virtual ChildList<CIICalendarReference> calendarReferences() const = 0;
    CICalendarReference getCalendarReference(unsigned index) const { return calendarReferences().at(index); }
    unsigned getCalendarReferenceCount() const { return calendarReferences().size(); }
    CICollection getCalendarReferences() const { return calendarReferences().collect(); }
    // Deletes the reference from the project, and later entries move down: after removing index 0
    // of three, the old index 1 is index 0. Loop over calendarReferences().toVector() when
    // removing.
    bool removeCalendarReference(const CICalendarReference& child) { return calendarReferences().remove(child); }
    void addCalendarReference(const CICalendarReference& child) { calendarReferences().add(child); }
    int moveCalendarReference(const CICalendarReference& child, unsigned position)
    {
        return calendarReferences().move(child, position);
    }
    void removeAllCalendarReferences() { calendarReferences().removeAll(); }
    CICalendarReference createCalendarReference() { return calendarReferences().create(); }
    CICalendarReference addCalendarReferenceCopy(const CICalendarReference& source)
    {
        return calendarReferences().addCopy(source);
    }
};
