// A named holder of one item of any class.
#pragma once

#include "planstore/model/CIINamedItem.h"
#include "planstore/model/Handles.h"

class CIIStoredObject : public CIINamedItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::StoredObject;

    // Creating gives null for a type that is not a concrete item class.
    virtual CIItem getContainedObject() const = 0;
    virtual CIItem setContainedObjectCopy(const CIItem& source) = 0;
    virtual CIItem createContainedObject(eCIObjectType type) = 0;
    virtual bool removeContainedObject() = 0;
    virtual bool hasContainedObject() const = 0;
};
