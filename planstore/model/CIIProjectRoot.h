// The holder of the top-level tasks.
#pragma once

#include "planstore/model/CIIItem.h"
#include "planstore/model/CIITask.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/Handles.h"

#include <string_view>

// Reaches the top-level tasks through one pure virtual, tasks(), whose live view all the task
// calls forward to, so a change made through a kept view and one made here act on the same list.
class CIIProjectRoot : public CIIItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::ProjectRoot;

    virtual unsigned getStartDay() const = 0;
    virtual void setStartDay(unsigned day) = 0;

    virtual ChildList<CIITask> tasks() const = 0;
    CITask getTask(unsigned index) const { return tasks().at(index); }
    unsigned getTaskCount() const { return tasks().size(); }
    CICollection getTasks() const { return tasks().collect(); }
    bool removeTask(const CITask& task) { return tasks().remove(task); }
    // ChildList::add tells by its bool whether it took the task, but that answer ends here; call
    // tasks().add(task) where a refusal matters.
    void addTask(const CITask& task) { tasks().add(task); }
    int moveTask(const CITask& task, unsigned position) { return tasks().move(task, position); }
    void removeAllTasks() { tasks().removeAll(); }
    CITask createTask() { return tasks().create(); }
    CITask addTaskCopy(const CITask& source) { return tasks().addCopy(source); }
    CITask findTask(std::wstring_view name) const { return tasks().find(name); }
};
