// What every model class but the root has: its lock in a shared project and its check results.
#pragma once

#include "objstore/CIIObject.h"
#include "planstore/model/Enumerations.h"
#include "planstore/model/Handles.h"

#include <cstddef>
#include <set>
#include <vector>

using ByteVector = std::vector<unsigned char>;
using CheckRuleSet = std::set<unsigned>;

class CIIItem : public CIIObject {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::Item;

    virtual const ByteVector& getCheckoutInformation() const = 0;
    virtual void setCheckoutInformation(const ByteVector& data) = 0;

    // Check results can be set on a read-only item too. The listener hears of them, but they neither modify the
    // project nor make an undo step.
    virtual eCheckState getChildCheckState() const = 0;
    virtual void setChildCheckState(eCheckState state) = 0;
    virtual eCheckState getCheckState() const = 0;
    virtual void setCheckState(eCheckState state) = 0;
    virtual const CheckRuleSet& getCheckErrors() const = 0;
    virtual void setCheckErrors(const CheckRuleSet& rules) = 0;
    virtual bool getConflictDetected() const = 0;
    virtual void setConflictDetected(bool detected) = 0;

    // The bytes that an object of this class takes in memory, for a loop that brings such objects into the cache some
    // steps ahead of reading them.
    virtual std::size_t getObjectBytes() const = 0;
};
