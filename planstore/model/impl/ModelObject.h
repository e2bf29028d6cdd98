// The state and behaviour of a model object of any class, steered by the class's description.
#pragma once

#include "objstore/CIDB.h"
#include "planstore/model/CIDBRef.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/impl/ReferrerMap.h"
#include "planstore/model/impl/Values.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Project files nest no deeper, so that the recursive walks cannot run out of stack.
constexpr unsigned MaxObjectDepth = 1000;

// CIIObjectImpl joins this to a class interface. Operations that CIIObject has too are documented there.
class ModelObject : public CIIChildLists {
public:
    // Null for a number that names no concrete class.
    static sptr<ModelObject> create(eCIObjectType type);
    // The bytes that an object of the concrete class takes; 0 for an abstract class.
    static std::size_t sizeOf(eCIObjectType type);
    static ModelObject* of(CIIObject* object) { return dynamic_cast<ModelObject*>(object); }

    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;

    void addRef() { ++m_references; }
    void release();

    CIIObject* self() const { return m_self; }
    const ClassInfo& classInfo() const { return m_class; }
    const DBUID& id() const { return m_id; }
    const DBUID& parentId() const { return m_parentId; }
    void attach(CIDB* database, const DBUID& id);
    void setParentUID(const DBUID& parent) { m_parentId = parent; }

    // The stored value itself: what is changed through it is neither checked nor reported.
    template <class T>
    T& stored(const Member& member) const
    {
        return std::get<T*>(values())[member.slot];
    }

    // Attributes: ModelObjectAttributes.cpp

    void setValue(const Member& attribute, bool flag);
    void setValue(const Member& attribute, unsigned number);
    void setValue(const Member& attribute, double number);
    void setValue(const Member& attribute, std::wstring_view text);
    void setValue(const Member& attribute, const ByteVector& bytes);
    void setValue(const Member& attribute, const CheckRuleSet& rules);
    void copyAttributes(const ModelObject& source);

    // Children: ModelObjectChildren.cpp and ModelObjectCopying.cpp. A single child is a list of at most one.

    unsigned countChildren(eChangeType list) const final;
    CIIObject* peekChild(eChangeType list, unsigned index) const final;
    int indexOfChild(eChangeType list, const CIIObject* child) const final;
    CICollection collectChildren(eChangeType list) const final;
    CIObject createChild(eChangeType list) final;
    CIObject createChild(eChangeType list, eCIObjectType type);
    CIObject copyChild(eChangeType list, CIIObject* source) final;
    bool adoptChild(eChangeType list, CIIObject* child) final;
    int moveChild(eChangeType list, CIIObject* child, unsigned position) final;
    bool removeChild(eChangeType list, CIIObject* child) final;
    bool removeAllChildren(eChangeType list) final;
    bool removeSingleChild(eChangeType container);

    void announceChild(eChangeType list, unsigned index) const final;
    // One step of bringing the first few children of the list into the cache, for a loop over many objects (see
    // Announce). Reads nothing but this object and, for the second step, the entries.
    void announceChildren(const Member& container, Announce step) const;

    // References: ModelObjectReferences.cpp

    std::span<DBRef> targetIds(const Member& reference) const;
    CIObject getTarget(const Member& reference, unsigned index = 0) const;
    // Keeps the referrer maps exact, but neither tests the writable flag nor reports. False when nothing changed.
    bool setReference(const Member& reference, CIIObject* target);

protected:
    ModelObject(CIIObject* self, const ClassInfo& info) : m_self(self), m_class(info) {}
    virtual ~ModelObject() = default;

    virtual Values values() const = 0;

    // ModelObject.cpp
    CIObject getParent() const { return lookUp(m_parentId); }
    std::wstring getDisplayName() const;
    void setWritable(bool writable, bool recursive);
    bool validate(bool recursive) const;
    void notifyChange(eChangeType change);
    void notifyStructureChange(eChangeType change);
    CIObject lookUp(const DBUID& id) const { return m_database ? m_database->getObject(id) : CIObject{}; }

    // ModelObjectAttributes.cpp
    void setInitialValues();
    const wchar_t* getAttributeName(unsigned index) const;
    std::wstring getAttributeValue(unsigned index) const;

    // ModelObjectChildren.cpp
    eCIObjectType getChildListType(unsigned list) const;
    const wchar_t* getChildListName(unsigned list) const;
    unsigned getChildListSize(unsigned list) const;
    CIObject getChildListItem(unsigned list, unsigned index) const;
    bool canAddChild(CIIObject* child) const;
    bool addChild(CIIObject* child);
    void detachChild(CIIObject* child);
    void clearChildLists();

    // ModelObjectCopying.cpp
    void copyFrom(CIIObject* source);

    // ModelObjectReferences.cpp
    void setTarget(const Member& reference, CIIObject* target);
    sptr<CIDBRef> createHandle(const Member& reference);
    CICollection collectTargets(const Member& list) const;
    void appendTarget(const Member& list, CIIObject* target);
    bool removeTarget(const Member& list, const CIIObject* target);
    void removeAllTargets(const Member& list);
    void swapTarget(const Member& list, const CIIObject* target, unsigned position);
    void addReferrer(const DBUID& referrer);
    void removeReferrer(const DBUID& referrer);
    bool checkReferences(bool recursive) const;
    void remapReferences(const IdMap& newIds, bool recursive);
    void dropUnresolvedReferences();
    bool giveUpReferences(const std::function<bool(const DBUID&)>& isLost);
    bool cannotStandWithout(const DBUID& target) const;
    void releaseReferences();

    // ModelObjectRecord.cpp
    void write(ObjectStream& stream) const;
    // Reads the members into `fresh`, for the caller to take over after true. After false the object is as it was.
    [[nodiscard]] bool readRecord(ObjectStream& stream, const Values& fresh);
    /// Children that stand in `fresh` where they stood keep the objects that they were resolved to.
    void keepResolvedChildren(const Values& fresh) const;

    // ModelObjectXml.cpp
    [[nodiscard]] bool writeXml(XMLStream& stream, bool selectedOnly, bool withAttributes) const;

    // What every visit of an object reads comes first, so that it takes as few cache lines as possible.
private:
    CIIObject* m_self;
    const ClassInfo& m_class;
    unsigned m_references = 0;

protected:
    bool m_writable = true;
    CIDB* m_database = nullptr;

private:
    DBUID m_id;
    DBUID m_parentId;

protected:
    ReferrerMap m_referrers;

private:
    // The objects that a walk has passed on its way down. In a damaged file they can turn up again below themselves.
    struct Path {
        const ModelObject* object;
        const Path* above = nullptr;
        unsigned depth = above ? above->depth + 1 : 0;

        bool contains(const ModelObject* candidate) const;
    };
    struct Original;

    // Visits this object and, if recursive, all below it that can be loaded; parents come first.
    void walk(bool recursive, const std::function<void(ModelObject&)>& visit, const Path* above = nullptr) const;

    template <class T, class Value>
    void change(const Member& attribute, const Value& value);

    bool canChangeChildren() const { return m_writable && m_database; }
    ChildEntries& entries(const Member& container) const { return stored<ChildEntries>(container); }
    // Loads and caches the child. Null past the end and for an id that gives no object of the container's class.
    ModelObject* resolve(const Member& container, std::size_t index) const;
    const Member* listFor(const CIIObject& child) const;
    bool holdsAsSingleChild(const DBUID& child) const;
    sptr<ModelObject> createChildWithId(const Member& container, eCIObjectType type, const DBUID& id);

    Original takeOriginal(const Path* above = nullptr);
    sptr<ModelObject> cloneChild(const Member& container, const Original& original);
    void copyFrom(const Original& original);

    void unregisterReference(const DBUID& target);
    void registerReferences();
    // Removes this object from the list or slot of its parent, and so from the database.
    void leaveParent();
    bool areChildrenAndTargetsSound() const;

    bool writeXml(XMLStream& stream, bool selectedOnly, bool withAttributes, const Path* above) const;
    bool writeXmlChildren(XMLStream& stream, const Member& container, bool selectedOnly, const Path& path) const;

    mutable std::wstring m_lastLabel; // still names an object without a name of its own once its parent is gone
};
