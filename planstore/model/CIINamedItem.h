// An item with a name and a documentation text.
#pragma once

#include "planstore/model/CIIItem.h"
#include "planstore/model/Handles.h"

#include <string>
#include <string_view>

class CIINamedItem : public CIIItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::NamedItem;

    virtual const std::wstring& getName() const = 0;
    virtual void setName(std::wstring_view name) = 0;
    // Lines end in CR LF.
    virtual const std::wstring& getDocumentation() const = 0;
    virtual void setDocumentation(std::wstring_view text) = 0;
};
