// A named set of included part files.
#pragma once

#include "planstore/model/CIIFileInclude.h"
#include "planstore/model/CIINamedItem.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/Handles.h"

#include <string_view>

// A save walks the includes of the root's configurations to plan its part files; a child of the
// root that no planned part lists goes to the main file.
class CIIConfiguration : public CIINamedItem {
public:
    static constexpr eCIObjectType ClassType = eCIObjectType::Configuration;

    virtual ChildList<CIIFileInclude> includes() const = 0;
    CIFileInclude getInclude(unsigned index) const { return includes().at(index); }
    unsigned getIncludeCount() const { return includes().size(); }
    CICollection getIncludes() const { return includes().collect(); }
    // The include only refers to its objects, so they stay in the project, and the next save moves
    // them to the main file unless another include still lists them.
    bool removeInclude(const CIFileInclude& include) { return includes().remove(include); }
    void addInclude(const CIFileInclude& include) { includes().add(include); }
    int moveInclude(const CIFileInclude& include, unsigned position) { return includes().move(include, position); }
    void removeAllIncludes() { includes().removeAll(); }
    CIFileInclude createInclude() { return includes().create(); }
    CIFileInclude addIncludeCopy(const CIFileInclude& source) { return includes().addCopy(source); }
    CIFileInclude findInclude(std::wstring_view name) const { return includes().find(name); }
};
