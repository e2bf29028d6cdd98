// The assignment of a task to a resource.
#pragma once

#include "planstore/model/CIDBRef.h"
#include "planstore/model/CIIItem.h"
#include "planstore/model/Handles.h"

class CIIResourceAssignment : public CIIItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::ResourceAssignment;

    // At most 100, which is also the default.
    virtual unsigned getPercentage() const = 0;
    virtual void setPercentage(unsigned percent) = 0;
    // Opaque to the model; the scheduler defines the content.
    virtual const ByteVector& getAllocations() const = 0;
    virtual void setAllocations(const ByteVector& data) = 0;
    virtual bool getOvertimeAllocation() const = 0;
    virtual void setOvertimeAllocation(bool overtime) = 0;

    virtual CIResource getResource() const = 0;
    virtual void setResource(const CIResource& resource) = 0;
    virtual sptr<CIDBRef> getResourceRef() = 0;
    // The stored id, without a look-up. It outlives the deletion of its target.
    virtual DBUID getResourceUID() const = 0;
};
