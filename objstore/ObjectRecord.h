// The stored form of an object: its class number, then whatever the object writes.
#pragma once

#include "objstore/CIIObject.h"
#include "objstore/ObjectStream.h"

inline void writeRecord(ObjectStream& stream, const CIIObject& object)
{
    stream << static_cast<int>(object.getClassType());
    object.write(stream);
}

inline eCIObjectType readRecordClass(ObjectStream& stream)
{
    int number;
    stream >> number;
    return static_cast<eCIObjectType>(number);
}
