// The interface of every object that lives in an object database, and the cast to the interfaces derived from it.
#pragma once

#include "basekit/DBUID.h"
#include "basekit/RefCounted.h"
#include "basekit/sptr.h"

#include <functional>
#include <map>
#include <string>

class CIDB;
class CIIObject;
class ObjectStream;
class RemoveTransaction;
class XMLStream;

// The change codes belong to the data model; the database only passes them on.
enum class eChangeType : int;

using CIObject = sptr<CIIObject>;

// Old id to new id, for the copies that could not keep the id of their source.
using IdMap = std::map<DBUID, DBUID>;

// Objects are not thread-safe. An implementation whose count falls to 1 while it is attached calls
// CIDB::unloadObject(this) as the last act of release(): the call may destroy it.
class CIIObject : public RefCounted {
public:
    // Identity

    virtual DBUID getUID() const = 0;
    virtual const DBUID& getUIDRef() const = 0;
    // Names the object by its place in the tree, as in "[Task.Design][Task.Build]".
    virtual std::wstring getDisplayName() const = 0;
    virtual bool isKindOf(eCIObjectType type) const = 0;
    // An inline object is stored in the record of its nearest ancestor that is not inline.
    virtual bool isInlineObject() const = 0;
    virtual bool isNamedItem() const = 0;
    virtual bool isPersistent() const = 0;
    virtual bool isWritable() const = 0;
    virtual void setWritable(bool writable, bool recursive) = 0;

    // Membership of a database

    // Null before the object is inserted, after it was removed and after the database was closed.
    virtual CIDB* getDB() const = 0;
    virtual void attachLoaded(CIDB* database, const DBUID& id) = 0;
    virtual void attachNew(CIDB* database, const DBUID& id, CIIObject* host) = 0;
    virtual void setInlineHost(CIIObject* host) = 0;
    virtual void detach() = 0;

    // Stored forms

    // Replaces the whole state by a record from write(). A damaged record leaves the stream failed.
    virtual void read(ObjectStream& stream) = 0;
    // Equal states give equal bytes, which is how a commit recognises an unchanged object.
    virtual void write(ObjectStream& stream) const = 0;
    // Writes into the element that the caller has started. With selectedOnly, only those direct children are written
    // that the database keeps (CIDB::keepObject). False when a child that the database holds cannot be loaded.
    [[nodiscard]] virtual bool writeXml(XMLStream& stream, bool selectedOnly, bool withAttributes) const = 0;

    // The tree. A single child counts as a list of at most one.

    virtual CIObject getParent() const = 0;
    // The parent's id without a look-up of the parent; the null id for none.
    virtual const DBUID& getParentUIDRef() const = 0;
    virtual unsigned getAuxiliaryListCount() const = 0;
    virtual unsigned getChildListCount() const = 0;
    virtual eCIObjectType getChildListType(unsigned list) const = 0;
    virtual const wchar_t* getChildListName(unsigned list) const = 0;
    virtual unsigned getChildListSize(unsigned list) const = 0;
    virtual CIObject getChildListItem(unsigned list, unsigned index) const = 0;
    virtual bool canAddChild(CIIObject* child) const = 0;
    virtual bool addChild(CIIObject* child) = 0;
    virtual void detachChild(CIIObject* child) = 0;
    virtual void clearChildLists() = 0;
    virtual void copyFrom(CIIObject* source) = 0;
    virtual bool validate(bool recursive) const = 0;
    virtual void refresh() = 0;

    // Attributes as text

    virtual unsigned getAttributeCount() const = 0;
    virtual const wchar_t* getAttributeName(unsigned index) const = 0;
    virtual std::wstring getAttributeValue(unsigned index) const = 0;

    // References. An object that refers to this one twice is two of its referrers.

    virtual unsigned getReferrerCount() const = 0;
    virtual CIObject getReferrer(unsigned index) const = 0;
    virtual DBUID getReferrerUID(unsigned index) const = 0;
    virtual void addReferrer(const DBUID& referrer) = 0;
    virtual void removeReferrer(const DBUID& referrer) = 0;
    virtual bool checkReferences(bool recursive) const = 0;
    // Redirects the references whose targets are in the map, and registers every reference with its target.
    virtual void remapReferences(const IdMap& newIds, bool recursive) = 0;
    // Called on each copy once its ids are final: gives up the references that lead to no object of the database, each
    // in the way that its kind allows. A copy that is kept to be pasted elsewhere keeps them.
    virtual void dropUnresolvedReferences() = 0;
    // Gives up each reference whose target `isLost` picks, each in the way that its kind allows, so that an object that
    // means nothing without its target goes too. True when it gave up any. The database calls it on what refers to an
    // object that is about to leave.
    virtual bool giveUpReferences(const std::function<bool(const DBUID&)>& isLost) = 0;
    // True when giving up its references to `target` would take this object out too.
    virtual bool cannotStandWithout(const DBUID& target) const = 0;
    // Makes the targets of this object's references forget it as a referrer.
    virtual void releaseReferences() = 0;

    // Changes

    // Reports a change that is to be stored and undone.
    virtual void notifyChange(eChangeType change) = 0;
    // Reports a change that only the listener hears of.
    virtual void notifyStructureChange(eChangeType change) = 0;
    virtual void notifyChildChange(CIIObject* /*child*/) {}
    // Called on every object that a removal is about to take out.
    virtual void prepareChange(RemoveTransaction* transaction) = 0;

protected:
    ~CIIObject() = default;
};

// The object as a T, or null when it is null or of another kind. T names its class number as T::ClassType.
template <class T>
T* interfaceCast(CIIObject* object)
{
    return object && object->isKindOf(T::ClassType) ? static_cast<T*>(object) : nullptr;
}

template <class T>
const T* interfaceCast(const CIIObject* object)
{
    return object && object->isKindOf(T::ClassType) ? static_cast<const T*>(object) : nullptr;
}

template <class T, class From>
sptr<T> interfaceCast(const sptr<From>& object)
{
    return sptr<T>(interfaceCast<T>(static_cast<CIIObject*>(object.get())));
}
