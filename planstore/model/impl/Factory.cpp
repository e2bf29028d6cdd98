/*
 * Turns a class number into a new model object or into the size of its class. Both answers come
 * from one list of concrete classes, so a class missing from that list can be neither created nor
 * measured. The factory object passes requests on to ModelObject::create and hands out the
 * interface of the result.
 */
#include "planstore/model/Factory.h"

#include "planstore/model/impl/ResourceClasses.h"
#include "planstore/model/impl/StructureClasses.h"
#include "planstore/model/impl/TaskClasses.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace {

template <class... Impl>
struct Classes {
    static sptr<ModelObject> create(eCIObjectType type)
    {
        sptr<ModelObject> object;
        // The fold stops at the first class whose number matches, since the assigned pointer is
        // then not null. Without a match `object` stays null.
        static_cast<void>(((type == Impl::ClassType && (object = makeCounted<Impl>())) || ...));
        return object;
    }

    static constexpr std::array<std::size_t, static_cast<std::size_t>(eCIObjectType::Dependency) + 1> Sizes = [] {
        // Numbers that no listed class claims keep the size 0. A class numbered above Dependency
        // would index past the array and fail to compile.
        std::array<std::size_t, static_cast<std::size_t>(eCIObjectType::Dependency) + 1> sizes{};
        ((sizes[static_cast<std::size_t>(Impl::ClassType)] = sizeof(Impl)), ...);
        return sizes;
    }();
};

using AllClasses = Classes<CIITaskImpl, CIIDependencyImpl, CIIResourceAssignmentImpl, CIISprintAssignmentImpl,
                           CIIIssueImpl, CIIResourceImpl, CIICalendarImpl, CIIDailyAvailabilityImpl, CIIFreeDaySetImpl,
                           CIICalendarEntryImpl, CIICalendarReferenceImpl, CIIRootImpl, CIIProjectRootImpl,
                           CIIResourceRootImpl, CIIConfigurationImpl, CIIFileIncludeImpl, CIIStoredObjectImpl>;

class Factory final : public CIDBObjectFactory {
public:
    int addRef() override { return ++m_references; }
    int release() override
    {
        const int remaining = --m_references;
        // The decision rests on the local copy, because the member must not be read once the
        // object is deleted.
        if (remaining == 0) delete this;
        return remaining;
    }

    CIObject createObject(eCIObjectType type) override
    {
        const sptr<ModelObject> object = ModelObject::create(type);
        return object ? object->self() : nullptr;
    }
    const wchar_t* getClassName(eCIObjectType type) const override { return getClassNameFromEnum(type); }

private:
    std::atomic<int> m_references = 0;
};

} // namespace

sptr<ModelObject> ModelObject::create(eCIObjectType type)
{
    return AllClasses::create(type);
}

std::size_t ModelObject::sizeOf(eCIObjectType type)
{
    const auto index = static_cast<std::size_t>(type);
    return index < AllClasses::Sizes.size() ? AllClasses::Sizes[index] : 0;
}

sptr<CIDBObjectFactory> createFactory()
{
    return makeCounted<Factory>();
}
