// The listener through which an object database tells of its changes.
#pragma once

#include "objstore/CIIObject.h"

// The change code of an object that undo or redo has given another state.
inline constexpr eChangeType ChangedByUndo{-1};

// Called on the thread that made the change, before the changing operation returns.
class CIDataEventCallback {
public:
    virtual void onObjectChanged(CIIObject* object, eChangeType change) = 0;
    // Called once for a whole subtree, with its top.
    virtual void onObjectRemoved(CIIObject* object) = 0;
    virtual void onObjectAdded(CIIObject* object) = 0;
    // Undo or redo brought back the object and its subtree.
    virtual void onObjectRestored(CIIObject* object) = 0;
    // Never called by the database.
    virtual void onReserved4(CIIObject* /*object*/) {}

protected:
    ~CIDataEventCallback() = default;
};
