// How an object database makes objects of classes that it does not know.
#pragma once

#include "objstore/CIIObject.h"

class CIDBObjectFactory {
public:
    virtual int addRef() = 0;
    virtual int release() = 0;

    // A new object without database and id; null for a number that names no class, as a damaged file may hold.
    virtual CIObject createObject(eCIObjectType type) = 0;
    virtual const wchar_t* getClassName(eCIObjectType type) const = 0;

protected:
    ~CIDBObjectFactory() = default;
};
