// Binds the interfaces of tasks and their children to their rows of the schema.
#pragma once

#include "planstore/model/CIIDependency.h"
#include "planstore/model/CIIIssue.h"
#include "planstore/model/CIIResourceAssignment.h"
#include "planstore/model/CIISprintAssignment.h"
#include "planstore/model/CIITask.h"
#include "planstore/model/impl/CIIItemImpl.h"

class CIITaskImpl final : public CIINamedItemImpl<CIITask> {
    using enum eChangeType;

public:
    double getWork() const override { return get<TaskWork>(); }
    void setWork(double days) override { set<TaskWork>(days); }
    bool getIsMileStone() const override { return get<TaskIsMileStone>(); }
    void setIsMileStone(bool milestone) override { set<TaskIsMileStone>(milestone); }
    unsigned getProgress() const override { return get<TaskProgress>(); }
    void setProgress(unsigned percent) override { set<TaskProgress>(percent); }
    const std::wstring& getIdentifier() const override { return get<TaskIdentifier>(); }
    void setIdentifier(std::wstring_view identifier) override { set<TaskIdentifier>(identifier); }
    unsigned getStartTime() const override { return get<TaskStartTime>(); }
    void setStartTime(unsigned minute) override { set<TaskStartTime>(minute); }
    unsigned getEndTime() const override { return get<TaskEndTime>(); }
    void setEndTime(unsigned minute) override { set<TaskEndTime>(minute); }
    eAllocationType getAllocationType() const override { return get<TaskAllocationType, eAllocationType>(); }
    void setAllocationType(eAllocationType type) override { set<TaskAllocationType>(type); }
    eScheduleType getScheduleType() const override { return get<TaskScheduleType, eScheduleType>(); }
    void setScheduleType(eScheduleType type) override { set<TaskScheduleType>(type); }
    unsigned getTargetTime() const override { return get<TaskTargetTime>(); }
    void setTargetTime(unsigned minute) override { set<TaskTargetTime>(minute); }
    bool getCheckTargetTime() const override { return get<TaskCheckTargetTime>(); }
    void setCheckTargetTime(bool check) override { set<TaskCheckTargetTime>(check); }
    ePriority getPriority() const override { return get<TaskPriority, ePriority>(); }
    void setPriority(ePriority priority) override { set<TaskPriority>(priority); }
    eTaskType getType() const override { return get<TaskType, eTaskType>(); }
    void setType(eTaskType type) override { set<TaskType>(type); }
    unsigned getCalculatedStartTime() const override { return get<TaskCalculatedStartTime>(); }
    void setCalculatedStartTime(unsigned minute) override { set<TaskCalculatedStartTime>(minute); }
    unsigned getCalculatedEndTime() const override { return get<TaskCalculatedEndTime>(); }
    void setCalculatedEndTime(unsigned minute) override { set<TaskCalculatedEndTime>(minute); }
    unsigned getCalculatedProgress() const override { return get<TaskCalculatedProgress>(); }
    void setCalculatedProgress(unsigned percent) override { set<TaskCalculatedProgress>(percent); }
    double getCalculatedCost() const override { return get<TaskCalculatedCost>(); }
    void setCalculatedCost(double cost) override { set<TaskCalculatedCost>(cost); }
    double getCalculatedWork() const override { return get<TaskCalculatedWork>(); }
    void setCalculatedWork(double days) override { set<TaskCalculatedWork>(days); }
    unsigned getAllocationStartTime() const override { return get<TaskAllocationStartTime>(); }
    void setAllocationStartTime(unsigned minute) override { set<TaskAllocationStartTime>(minute); }
    unsigned getAllocationEndTime() const override { return get<TaskAllocationEndTime>(); }
    void setAllocationEndTime(unsigned minute) override { set<TaskAllocationEndTime>(minute); }
    double getCalculatedExternCost() const override { return get<TaskCalculatedExternCost>(); }
    void setCalculatedExternCost(double cost) override { set<TaskCalculatedExternCost>(cost); }

    ChildList<CIITask> tasks() const override { return list<TaskTask, CIITask>(); }

    CIResourceAssignment getAssignment() const override { return child<TaskAssignment, CIIResourceAssignment>(); }
    CIResourceAssignment setAssignmentCopy(const CIResourceAssignment& source) override
    {
        return CIResourceAssignment{copyChild(TaskAssignment, source.get())};
    }
    CIResourceAssignment createAssignment() override { return CIResourceAssignment{createChild(TaskAssignment)}; }
    bool removeAssignment() override { return removeSingleChild(TaskAssignment); }
    bool hasAssignment() const override { return countChildren(TaskAssignment) != 0; }

    ChildList<CIIDependency> dependencies() const override { return list<TaskDependency, CIIDependency>(); }
    void announceParts(Announce step) const override
    {
        announceChildren(member<TaskAssignment>, step);
        announceChildren(member<TaskDependency>, step);
    }
    ChildList<CIISprintAssignment> sprintAssigns() const override
    {
        return list<TaskSprintAssign, CIISprintAssignment>();
    }
    ChildList<CIIIssue> issues() const override { return list<TaskIssue, CIIIssue>(); }
};

class CIIResourceAssignmentImpl final : public CIIItemImpl<CIIResourceAssignment> {
    using enum eChangeType;

public:
    unsigned getPercentage() const override { return get<ResourceAssignmentPercentage>(); }
    void setPercentage(unsigned percent) override { set<ResourceAssignmentPercentage>(percent); }
    const ByteVector& getAllocations() const override { return get<ResourceAssignmentAllocations>(); }
    void setAllocations(const ByteVector& data) override { set<ResourceAssignmentAllocations>(data); }
    bool getOvertimeAllocation() const override { return get<ResourceAssignmentOvertimeAllocation>(); }
    void setOvertimeAllocation(bool overtime) override { set<ResourceAssignmentOvertimeAllocation>(overtime); }

    CIResource getResource() const override { return CIResource{getTarget(member<ResourceAssignmentResource>)}; }
    void setResource(const CIResource& resource) override
    {
        setTarget(member<ResourceAssignmentResource>, resource.get());
    }
    sptr<CIDBRef> getResourceRef() override { return createHandle(member<ResourceAssignmentResource>); }
    DBUID getResourceUID() const override { return get<ResourceAssignmentResource>().id; }
};

class CIISprintAssignmentImpl final : public CIIItemImpl<CIISprintAssignment> {
    using enum eChangeType;

public:
    CITask getReservation() const override { return child<SprintAssignmentReservation, CIITask>(); }
    CITask setReservationCopy(const CITask& source) override
    {
        return CITask{copyChild(SprintAssignmentReservation, source.get())};
    }
    CITask createReservation() override { return CITask{createChild(SprintAssignmentReservation)}; }
    bool removeReservation() override { return removeSingleChild(SprintAssignmentReservation); }
    bool hasReservation() const override { return countChildren(SprintAssignmentReservation) != 0; }

    CIResource getResource() const override { return CIResource{getTarget(member<SprintAssignmentResource>)}; }
    void setResource(const CIResource& resource) override
    {
        setTarget(member<SprintAssignmentResource>, resource.get());
    }
    sptr<CIDBRef> getResourceRef() override { return createHandle(member<SprintAssignmentResource>); }
};

class CIIDependencyImpl final : public CIIItemImpl<CIIDependency> {
    using enum eChangeType;

public:
    bool getStrong() const override { return get<DependencyStrong>(); }
    void setStrong(bool strong) override { set<DependencyStrong>(strong); }
    bool getLinking() const override { return get<DependencyLinking>(); }
    void setLinking(bool linking) override { set<DependencyLinking>(linking); }

    CITask getPredecessor() const override { return CITask{getTarget(member<DependencyPredecessor>)}; }
    void setPredecessor(const CITask& task) override { setTarget(member<DependencyPredecessor>, task.get()); }
    sptr<CIDBRef> getPredecessorRef() override { return createHandle(member<DependencyPredecessor>); }
    DBUID getPredecessorUID() const override { return get<DependencyPredecessor>().id; }
};

class CIIIssueImpl final : public CIINamedItemImpl<CIIIssue> {
    using enum eChangeType;

public:
    unsigned getSendTime() const override { return get<IssueSendTime>(); }
    void setSendTime(unsigned minute) override { set<IssueSendTime>(minute); }
    unsigned getTargetDate() const override { return get<IssueTargetDate>(); }
    void setTargetDate(unsigned day) override { set<IssueTargetDate>(day); }
    eIssueState getState() const override { return get<IssueState, eIssueState>(); }
    void setState(eIssueState state) override { set<IssueState>(state); }
    eDateType getDateType() const override { return get<IssueDateType, eDateType>(); }
    void setDateType(eDateType type) override { set<IssueDateType>(type); }

    CIResource getSender() const override { return CIResource{getTarget(member<IssueSender>)}; }
    void setSender(const CIResource& resource) override { setTarget(member<IssueSender>, resource.get()); }
    sptr<CIDBRef> getSenderRef() override { return createHandle(member<IssueSender>); }

    CIResource getRecipient() const override { return CIResource{getTarget(member<IssueRecipient>)}; }
    void setRecipient(const CIResource& resource) override { setTarget(member<IssueRecipient>, resource.get()); }
    sptr<CIDBRef> getRecipientRef() override { return createHandle(member<IssueRecipient>); }
};
