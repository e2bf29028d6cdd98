// The attributes of items and named items, for any interface derived from theirs.
#pragma once

#include "planstore/model/CIIItem.h"
#include "planstore/model/CIINamedItem.h"
#include "planstore/model/impl/CIIObjectImpl.h"

#include <cstddef>

// Implements the attributes of items and named items once, as templates over the interface, for
// classes to inherit along with the storage in CIIObjectImpl. Each accessor passes an eChangeType
// code to the base's get or set, which resolves it to a stored member at compile time. An
// interface whose schema entry lacks one of these codes therefore fails to compile.
template <class Interface>
class CIIItemImpl : public CIIObjectImpl<Interface> {
public:
    const ByteVector& getCheckoutInformation() const override
    {
        // The base depends on Interface, so its members are found only through this->, and without
        // the word template the < would be read as less-than.
        return this->template get<eChangeType::ItemCheckoutInformation>();
    }
    void setCheckoutInformation(const ByteVector& data) override
    {
        this->template set<eChangeType::ItemCheckoutInformation>(data);
    }
    eCheckState getChildCheckState() const override
    {
        // Naming the enumeration as second argument picks the get that casts; the plain one
        // returns the stored number, which does not convert to eCheckState by itself.
        return this->template get<eChangeType::ItemChildCheckState, eCheckState>();
    }
    void setChildCheckState(eCheckState state) override { this->template set<eChangeType::ItemChildCheckState>(state); }
    eCheckState getCheckState() const override
    {
        return this->template get<eChangeType::ItemCheckState, eCheckState>();
    }
    void setCheckState(eCheckState state) override { this->template set<eChangeType::ItemCheckState>(state); }
    const CheckRuleSet& getCheckErrors() const override { return this->template get<eChangeType::ItemCheckErrors>(); }
    void setCheckErrors(const CheckRuleSet& rules) override { this->template set<eChangeType::ItemCheckErrors>(rules); }
    bool getConflictDetected() const override { return this->template get<eChangeType::ItemConflictDetected>(); }
    void setConflictDetected(bool detected) override
    {
        this->template set<eChangeType::ItemConflictDetected>(detected);
    }
    // Asks by class number because sizeof here would leave out whatever a derived class adds.
    std::size_t getObjectBytes() const final { return ModelObject::sizeOf(Interface::ClassType); }
};

template <class Interface>
class CIINamedItemImpl : public CIIItemImpl<Interface> {
public:
    const std::wstring& getName() const override { return this->template get<eChangeType::NamedItemName>(); }
    void setName(std::wstring_view name) override { this->template set<eChangeType::NamedItemName>(name); }
    const std::wstring& getDocumentation() const override
    {
        return this->template get<eChangeType::NamedItemDocumentation>();
    }
    void setDocumentation(std::wstring_view text) override
    {
        this->template set<eChangeType::NamedItemDocumentation>(text);
    }
};
