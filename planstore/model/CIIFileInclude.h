// A part file of the project, with references to the objects that are saved in it.
#pragma once

#include "planstore/model/CIICollection.h"
#include "planstore/model/CIINamedItem.h"
#include "planstore/model/Handles.h"

#include <string>
#include <string_view>

class CIIFileInclude : public CIINamedItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::FileInclude;

    // A relative path starts from the folder of the project file.
    virtual const std::wstring& getFileName() const = 0;
    virtual void setFileName(std::wstring_view path) = 0;

    // Null past the end and for an object that has been deleted.
    virtual CIItem getObject(unsigned index) const = 0;
    virtual unsigned getObjectCount() const = 0;
    virtual CICollection getObjects() const = 0;
    // Drops the first entry for the item; the item itself stays in the project.
    virtual bool removeObject(const CIItem& item) = 0;
    virtual void removeAllObjects() = 0;
    // Swaps the item's entry with the one at the position, and reports nothing.
    virtual void moveObject(const CIItem& item, unsigned position) = 0;
    // Reports eChangeType::Reference, not the code of the list.
    virtual void appendObject(const CIItem& item) = 0;
};
