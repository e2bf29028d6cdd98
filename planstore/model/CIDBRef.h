// A handle on one reference of a model object. It keeps that object alive.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/RefCounted.h"
#include "planstore/model/Handles.h"

class CIDBRef : public RefCounted {
public:
    // Unlike the owner's setter, this works on a read-only owner and reports eChangeType::Reference.
    virtual void setTarget(const CIObject& target) = 0;
    virtual CIObject getTarget() const = 0;
    virtual eCIObjectType getTargetType() const = 0;
    // The stored id, which outlives the deletion of its target.
    virtual DBUID getTargetUID() const = 0;
    virtual CIObject getOwner() const = 0;
};
