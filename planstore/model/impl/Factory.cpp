#include "planstore/model/Factory.h"

#include "planstore/model/impl/ResourceClasses.h"
#include "planstore/model/impl/StructureClasses.h"
#include "planstore/model/impl/TaskClasses.h"

#include <atomic>

namespace {

template <class... Impl>
sptr<ModelObject> createOneOf(eCIObjectType type)
{
    sptr<ModelObject> object;
    static_cast<void>(((type == Impl::ClassType && (object = makeCounted<Impl>())) || ...));
    return object;
}

class Factory final : public CIDBObjectFactory {
public:
    int addRef() override { return ++m_references; }
    int release() override
    {
        const int remaining = --m_references;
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
    return createOneOf<CIITaskImpl, CIIDependencyImpl, CIIResourceAssignmentImpl, CIISprintAssignmentImpl, CIIIssueImpl,
                       CIIResourceImpl, CIICalendarImpl, CIIDailyAvailabilityImpl, CIIFreeDaySetImpl,
                       CIICalendarEntryImpl, CIICalendarReferenceImpl, CIIRootImpl, CIIProjectRootImpl,
                       CIIResourceRootImpl, CIIConfigurationImpl, CIIFileIncludeImpl, CIIStoredObjectImpl>(type);
}

sptr<CIDBObjectFactory> createFactory()
{
    return makeCounted<Factory>();
}
