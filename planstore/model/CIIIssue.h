// A question, comment or thing to do that belongs to a task.
#pragma once

#include "planstore/model/CIDBRef.h"
#include "planstore/model/CIINamedItem.h"
#include "planstore/model/Enumerations.h"
#include "planstore/model/Handles.h"

class CIIIssue : public CIINamedItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::Issue;

    // A new issue is sent at the start of today.
    virtual unsigned getSendTime() const = 0;
    virtual void setSendTime(unsigned minute) = 0;
    // A day number, or a number of days from the task's start or end, as the date type says.
    virtual unsigned getTargetDate() const = 0;
    virtual void setTargetDate(unsigned day) = 0;
    virtual eIssueState getState() const = 0;
    virtual void setState(eIssueState state) = 0;
    virtual eDateType getDateType() const = 0;
    virtual void setDateType(eDateType type) = 0;

    virtual CIResource getSender() const = 0;
    virtual void setSender(const CIResource& resource) = 0;
    virtual sptr<CIDBRef> getSenderRef() = 0;

    virtual CIResource getRecipient() const = 0;
    virtual void setRecipient(const CIResource& resource) = 0;
    virtual sptr<CIDBRef> getRecipientRef() = 0;
};
