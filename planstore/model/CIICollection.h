// A counted list of model objects. It is a snapshot: changing it changes nothing in the project.
#pragma once

#include "objstore/CIIObject.h"
#include "planstore/model/Handles.h"

class CIICollection : public RefCounted {
public:
    // A null object makes a null entry.
    virtual void addObject(const CIObject& object) = 0;
    virtual unsigned getCount() const = 0;
    // Null past the end.
    virtual CIObject getObject(unsigned index) const = 0;
    virtual void append(const CICollection& other) = 0;
    // Named items first, by the code units of their names; the other entries follow in their old order.
    virtual void sort() = 0;
    // Does nothing past the end.
    virtual void removeAt(unsigned index) = 0;
};

PLANSTORE_API CICollection createCollection();
