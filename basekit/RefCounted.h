// The base of every object that is shared by pointer and kept alive by counting.
#pragma once

/// The class type numbers; the data model names them.
enum class eCIObjectType : int;

/// The count belongs to the implementing class, so copying an object never copies it. Hold one through `sptr`.
class RefCounted {
public:
    virtual void addRef() = 0;
    virtual void release() = 0;
    virtual eCIObjectType getClassType() const = 0;

protected:
    RefCounted() = default;
    RefCounted(const RefCounted&) = default;
    RefCounted& operator=(const RefCounted&) = default;
    ~RefCounted() = default;
};
