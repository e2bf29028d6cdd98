// A link from the task that holds it to one of that task's predecessors.
#pragma once

#include "planstore/model/CIDBRef.h"
#include "planstore/model/CIIItem.h"
#include "planstore/model/Handles.h"

class CIIDependency : public CIIItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::Dependency;

    virtual bool getStrong() const = 0;
    virtual void setStrong(bool strong) = 0;
    virtual bool getLinking() const = 0;
    virtual void setLinking(bool linking) = 0;

    virtual CITask getPredecessor() const = 0;
    virtual void setPredecessor(const CITask& task) = 0;
    virtual sptr<CIDBRef> getPredecessorRef() = 0;
    // The stored id, without a look-up. It outlives the deletion of its target.
    virtual DBUID getPredecessorUID() const = 0;
};
