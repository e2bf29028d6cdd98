// The part of one resource in a sprint, with the task that reserves its time.
#pragma once

#include "planstore/model/CIDBRef.h"
#include "planstore/model/CIIItem.h"
#include "planstore/model/Handles.h"

class CIISprintAssignment : public CIIItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::SprintAssignment;

    virtual CITask getReservation() const = 0;
    virtual CITask setReservationCopy(const CITask& source) = 0;
    virtual CITask createReservation() = 0;
    virtual bool removeReservation() = 0;
    virtual bool hasReservation() const = 0;

    virtual CIResource getResource() const = 0;
    virtual void setResource(const CIResource& resource) = 0;
    virtual sptr<CIDBRef> getResourceRef() = 0;
};
