// Joins a class interface to ModelObject, and holds the values that the schema lists for that class.
#pragma once

#include "planstore/model/impl/ModelObject.h"
#include "planstore/model/impl/Schema.h"
#include "planstore/model/impl/ValueText.h"

#include <cstddef>
#include <type_traits>
#include <utility>

// Gives a class interface its working body: most virtual calls go on to ModelObject, the others
// are answered from the schema entry or from the base's fields. The layout of the values differs
// by class, so they live here, in storage sized from the schema at compile time, and ModelObject
// reaches them through values(). Derived classes build their accessors from get, set, list and
// child, which turn a change code into a schema member during compilation.
template <class Interface>
class CIIObjectImpl : public Interface, public ModelObject {
    // Dereferencing null is not a constant expression, so an interface whose ClassType has no
    // schema entry fails to compile here.
    static constexpr const ClassInfo& Class = *schema::findClass(Interface::ClassType);
    using ClassStorage = Storage<Class.slotCounts()>;

public:
    // The initial values are set in the body because m_storage is constructed only after both
    // bases.
    CIIObjectImpl() : ModelObject(this, Class) { setInitialValues(); }

    // The qualified name is needed here and in the forwarders below: a plain addRef() would call
    // this override again without end.
    void addRef() final { ModelObject::addRef(); }
    void release() final { ModelObject::release(); }
    eCIObjectType getClassType() const final { return Interface::ClassType; }

    DBUID getUID() const final { return id(); }
    const DBUID& getUIDRef() const final { return id(); }
    std::wstring getDisplayName() const final { return ModelObject::getDisplayName(); }
    bool isKindOf(eCIObjectType type) const final { return Class.isKindOf(type); }
    bool isInlineObject() const final { return false; }
    bool isNamedItem() const final { return Class.isKindOf(eCIObjectType::NamedItem); }
    bool isPersistent() const final { return true; }
    bool isWritable() const final { return m_writable; }
    void setWritable(bool writable, bool recursive) final { ModelObject::setWritable(writable, recursive); }

    CIDB* getDB() const final { return m_database; }
    void attachLoaded(CIDB* database, const DBUID& id) final { attach(database, id); }
    // The third argument is ignored, so a new object is attached just as a loaded one is.
    void attachNew(CIDB* database, const DBUID& id, CIIObject*) final { attach(database, id); }
    void setInlineHost(CIIObject*) final {}
    // Clears the database pointer only; the values and the list of referrers are left as they are.
    void detach() final { m_database = nullptr; }

    void read(ObjectStream& stream) final
    {
        // The record is read into separate storage and swapped in only on success, so a record
        // that fails halfway leaves m_storage with its old values.
        ClassStorage fresh;
        if (readRecord(stream, fresh.view())) std::swap(m_storage, fresh);
    }
    void write(ObjectStream& stream) const final { ModelObject::write(stream); }
    bool writeXml(XMLStream& stream, bool selectedOnly, bool withAttributes) const final
    {
        return ModelObject::writeXml(stream, selectedOnly, withAttributes);
    }

    CIObject getParent() const final { return ModelObject::getParent(); }
    const DBUID& getParentUIDRef() const final { return parentId(); }
    unsigned getAuxiliaryListCount() const final { return 0; }
    unsigned getChildListCount() const final { return static_cast<unsigned>(Class.containers().size()); }
    eCIObjectType getChildListType(unsigned list) const final { return ModelObject::getChildListType(list); }
    const wchar_t* getChildListName(unsigned list) const final { return ModelObject::getChildListName(list); }
    unsigned getChildListSize(unsigned list) const final { return ModelObject::getChildListSize(list); }
    CIObject getChildListItem(unsigned list, unsigned index) const final
    {
        return ModelObject::getChildListItem(list, index);
    }
    bool canAddChild(CIIObject* child) const final { return ModelObject::canAddChild(child); }
    bool addChild(CIIObject* child) final { return ModelObject::addChild(child); }
    void detachChild(CIIObject* child) final { ModelObject::detachChild(child); }
    void clearChildLists() final { ModelObject::clearChildLists(); }
    void copyFrom(CIIObject* source) final { ModelObject::copyFrom(source); }
    bool validate(bool recursive) const final { return ModelObject::validate(recursive); }
    void refresh() final {}

    unsigned getAttributeCount() const final { return static_cast<unsigned>(Class.attributes().size()); }
    const wchar_t* getAttributeName(unsigned index) const final { return ModelObject::getAttributeName(index); }
    std::wstring getAttributeValue(unsigned index) const final { return ModelObject::getAttributeValue(index); }

    unsigned getReferrerCount() const final { return m_referrers.total(); }
    // Referrers are kept as ids, so each call looks the object up anew, while getReferrerUID
    // returns the id without a look-up.
    CIObject getReferrer(unsigned index) const final { return lookUp(m_referrers.at(index)); }
    DBUID getReferrerUID(unsigned index) const final { return m_referrers.at(index); }
    void addReferrer(const DBUID& referrer) final { ModelObject::addReferrer(referrer); }
    void removeReferrer(const DBUID& referrer) final { ModelObject::removeReferrer(referrer); }
    bool checkReferences(bool recursive) const final { return ModelObject::checkReferences(recursive); }
    void remapReferences(const IdMap& newIds, bool recursive) final { ModelObject::remapReferences(newIds, recursive); }
    void dropUnresolvedReferences() final { ModelObject::dropUnresolvedReferences(); }
    bool giveUpReferences(const std::function<bool(const DBUID&)>& isLost) final
    {
        return ModelObject::giveUpReferences(isLost);
    }
    bool cannotStandWithout(const DBUID& target) const final { return ModelObject::cannotStandWithout(target); }
    void releaseReferences() final { ModelObject::releaseReferences(); }

    void notifyChange(eChangeType change) final { ModelObject::notifyChange(change); }
    void notifyStructureChange(eChangeType change) final { ModelObject::notifyStructureChange(change); }
    void prepareChange(RemoveTransaction*) final {}

protected:
    // A code that the class does not have fails to compile.
    template <eChangeType Code>
    static constexpr const Member& member = Class.member(Code);

    template <eChangeType Code>
    decltype(auto) get() const
    {
        // The member's kind picks the array within the storage, and its slot the place in that
        // array.
        constexpr auto StoreIndex = static_cast<std::size_t>(storeOf(member<Code>.kind));
        const auto& value = std::get<member<Code>.slot>(m_storage.template array<StoreIndex>());
        // Work is stored in minutes but read in days, so it comes back as a converted result.
        // Other kinds come back as a reference into m_storage, without a copy, which is what
        // decltype(auto) preserves.
        if constexpr (member<Code>.kind == MemberKind::Work)
            return minutesToDays(value);
        else
            return value;
    }

    template <eChangeType Code, ModelEnum E>
    E get() const
    {
        return static_cast<E>(get<Code>());
    }

    template <eChangeType Code, class T>
    void set(const T& value)
    {
        // An enumeration is stored as unsigned, so it goes round once more as a number and then
        // takes the other branch.
        if constexpr (ModelEnum<T>) {
            set<Code>(static_cast<unsigned>(value));
        } else {
            using Given = std::conditional_t<std::is_same_v<T, std::wstring_view>, std::wstring, T>;
            // The type must match what get returns exactly, with a text view counting as
            // std::wstring. Passing 5 for a member that reads as double is thus a compile error,
            // not a silent conversion, and Work is given in the same unit in which it is read.
            static_assert(std::is_same_v<Given, std::remove_cvref_t<decltype(get<Code>())>>);
            setValue(member<Code>, value);
        }
    }

    template <eChangeType Code, class T>
    ChildList<T> list() const
    {
        static_assert(member<Code>.kind == MemberKind::List && member<Code>.target == T::ClassType);
        // Getters of lists are const, yet the list they return can change the object, hence the
        // const_cast.
        return {self(), const_cast<CIIObjectImpl&>(*this), Code};
    }

    template <eChangeType Code, class T>
    sptr<T> child() const
    {
        // This check carries the cast below, which is not verified at run time: the schema must
        // name T as the class of this single child. A single child is its container's entry 0.
        static_assert(member<Code>.kind == MemberKind::Single && member<Code>.target == T::ClassType);
        return static_cast<T*>(peekChild(Code, 0));
    }

private:
    // ModelObject does not know ClassStorage and works through this view. Because m_storage is
    // mutable, even this const method hands out the same kind of view that read() fills.
    Values values() const final { return m_storage.view(); }

    mutable ClassStorage m_storage; // reading a child caches it
};
