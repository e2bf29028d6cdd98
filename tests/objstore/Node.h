// The smallest model that exercises an object database: a number, a list of children and one reference.
#pragma once

#include "basekit/XMLStream.h"
#include "objstore/CIDB.h"
#include "objstore/ObjectStream.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test {

// Parent, children and target are kept as ids, not pointers, so the objects behind them can be
// unloaded and are looked up through the database when needed. Changing a public field directly
// tells the database nothing; the methods that change fields report it through notifyChange.
class Node final : public CIIObject {
public:
    static constexpr eCIObjectType ClassType{3};
    static constexpr eCIObjectType OtherClass{4};
    static constexpr eChangeType Change{41};
    // Counts the Node objects alive at the moment, including those on the stack.
    static inline int instances = 0;

    explicit Node(eCIObjectType type = ClassType) : m_type(type) { ++instances; }
    ~Node() { --instances; }

    int value = 0;
    DBUID parent;
    DBUID target;
    std::vector<DBUID> children;
    // Maps each referring id to the number of times it was added.
    std::map<DBUID, unsigned> referrers;
    bool isInline = false;

    void setValue(int newValue)
    {
        value = newValue;
        notifyChange(Change);
    }

    void referTo(Node& node)
    {
        target = node.getUID();
        node.addReferrer(m_id);
        notifyChange(Change);
    }

    sptr<Node> createChild(int childValue, const DBUID& id = {})
    {
        auto child = makeCounted<Node>();
        child->value = childValue;
        child->parent = m_id;
        // Insertion has to come before the id is put into children, since a child gets its id from
        // the database, which also chooses one if none is given. The node itself must already
        // belong to a database.
        m_db->insertObject(child.get(), id);
        children.push_back(child->getUID());
        notifyChange(Change);
        return child;
    }

    bool remove()
    {
        // The owner is looked up through m_db, which removal may clear, so the parent's list is
        // updated first. Without an owner only the removal takes place.
        if (const CIObject owner = getParent()) owner->detachChild(this);
        return m_db->removeObject(this);
    }

    void addRef() override { ++m_references; }
    // A count of 1 with a database set is taken to mean that only the database still holds the
    // node, which is then offered for unloading: one outside holder makes 2, and its release
    // leaves 1. Unloading may drop the last reference and delete the node, so no member is touched
    // afterwards.
    void release() override
    {
        if (--m_references == 0)
            delete this;
        else if (m_references == 1 && m_db)
            m_db->unloadObject(this);
    }
    eCIObjectType getClassType() const override { return m_type; }

    DBUID getUID() const override { return m_id; }
    const DBUID& getUIDRef() const override { return m_id; }
    // Ignores m_type: a node created as OtherClass also counts as ClassType here, and only
    // getClassType tells the two apart.
    bool isKindOf(eCIObjectType type) const override { return type == ClassType; }
    bool isInlineObject() const override { return isInline; }
    CIDB* getDB() const override { return m_db; }
    void attachLoaded(CIDB* database, const DBUID& id) override
    {
        m_db = database;
        m_id = id;
    }
    void attachNew(CIDB* database, const DBUID& id, CIIObject*) override { attachLoaded(database, id); }
    // Keeps m_id, so a detached node still knows its id, while lookups give null and changes are
    // no longer reported.
    void detach() override { m_db = nullptr; }

    // Must read in the order write uses. Id and type are not part of the data, so whoever stores a
    // node has to keep them beside it.
    void read(ObjectStream& stream) override { stream >> value >> parent >> target >> children >> referrers; }
    void write(ObjectStream& stream) const override { stream << value << parent << target << children << referrers; }
    bool writeXml(XMLStream& xml, bool selectedOnly, bool) const override
    {
        xml << xpv(L"Value", value);
        // Stops at the first child that is missing or fails. With selectedOnly, children that are
        // not kept are skipped and count as written; below a kept child everything is written,
        // because false is passed down.
        return std::ranges::all_of(children, [&](const DBUID& id) {
            const CIObject child = find(id);
            if (!child) return false;
            if (selectedOnly && !m_db->isObjectKept(child.get())) return true;
            const bool written = child->writeXml(xml << xst(L"Node"), false, true);
            // Ends the element before the result is returned, so the nesting stays balanced even
            // if the child failed.
            xml << xet();
            return written;
        });
    }

    CIObject getParent() const override { return find(parent); }
    const DBUID& getParentUIDRef() const override { return parent; }
    unsigned getChildListCount() const override { return 1; }
    unsigned getChildListSize(unsigned) const override { return static_cast<unsigned>(children.size()); }
    // An index past the end throws; a child the database cannot find gives null.
    CIObject getChildListItem(unsigned, unsigned index) const override { return find(children.at(index)); }
    void clearChildLists() override { children.clear(); }
    void detachChild(CIIObject* child) override
    {
        std::erase(children, child->getUID());
        notifyChange(Change);
    }

    unsigned getReferrerCount() const override { return static_cast<unsigned>(referrers.size()); }
    // Needs an index below getReferrerCount, as std::next does not check for the end of the map.
    DBUID getReferrerUID(unsigned index) const override { return std::next(referrers.begin(), index)->first; }
    CIObject getReferrer(unsigned index) const override { return find(getReferrerUID(index)); }
    void addReferrer(const DBUID& referrer) override
    {
        ++referrers[referrer];
        notifyChange(Change);
    }
    void removeReferrer(const DBUID& referrer) override
    {
        if (referrers.erase(referrer) != 0) notifyChange(Change);
    }
    void releaseReferences() override { m_db->notifyReferencedObject(this, target); }
    void remapReferences(const IdMap& newIds, bool) override
    {
        // The id is translated before the lookup, so the referrer is added to the new target. An
        // id without an entry stays as it is, and a target that cannot be found is left for
        // dropUnresolvedReferences.
        if (newIds.contains(target)) target = newIds.at(target);
        if (const CIObject object = find(target)) object->addReferrer(m_id);
    }
    void dropUnresolvedReferences() override
    {
        if (!find(target)) target = {};
    }
    bool cannotStandWithout(const DBUID&) const override { return false; }
    bool giveUpReferences(const std::function<bool(const DBUID&)>& isLost) override
    {
        if (target.isNull() || !isLost(target)) return false;
        // The exchange happens before the call, so target is already null when the database is
        // told which object was given up.
        m_db->notifyReferencedObject(this, std::exchange(target, {}));
        notifyChange(Change);
        return true;
    }

    void notifyChange(eChangeType change) override
    {
        // A node without a database, whether not yet inserted or already detached, can still be
        // changed; the change then goes unreported.
        if (m_db) m_db->notifyChange(this, change);
    }
    void notifyStructureChange(eChangeType change) override { m_db->notifyChildChange(this, change); }
    void prepareChange(RemoveTransaction*) override {}

    // The database never calls these.
    std::wstring getDisplayName() const override { return {}; }
    bool isNamedItem() const override { return false; }
    bool isPersistent() const override { return true; }
    bool isWritable() const override { return true; }
    void setWritable(bool, bool) override {}
    void setInlineHost(CIIObject*) override {}
    unsigned getAuxiliaryListCount() const override { return 0; }
    eCIObjectType getChildListType(unsigned) const override { return ClassType; }
    const wchar_t* getChildListName(unsigned) const override { return L""; }
    bool canAddChild(CIIObject*) const override { return false; }
    bool addChild(CIIObject*) override { return false; }
    void copyFrom(CIIObject*) override {}
    bool validate(bool) const override { return true; }
    void refresh() override {}
    unsigned getAttributeCount() const override { return 0; }
    const wchar_t* getAttributeName(unsigned) const override { return L""; }
    std::wstring getAttributeValue(unsigned) const override { return {}; }
    bool checkReferences(bool) const override { return true; }

private:
    CIObject find(const DBUID& id) const { return m_db ? m_db->getObject(id) : nullptr; }

    eCIObjectType m_type;
    // Starts at 0, so the first counted pointer makes it 1. A Node on the stack must never be
    // counted, or release would delete it.
    int m_references = 0;
    CIDB* m_db = nullptr;
    DBUID m_id;
};

// Outlives its databases, so it is not counted.
class NodeFactory final : public CIDBObjectFactory {
public:
    int addRef() override { return 1; }
    int release() override { return 1; }
    const wchar_t* getClassName(eCIObjectType) const override { return L"Node"; }
    CIObject createObject(eCIObjectType type) override
    {
        // Both types give the same class and differ only in the stored type; for other types the
        // result is null.
        return type == Node::ClassType || type == Node::OtherClass ? makeCounted<Node>(type) : nullptr;
    }
};

// Being inline, it is one object shared by all test sources that include this header.
inline NodeFactory nodeFactory;

} // namespace test
