/*
 * Makes the wrapper whose ClassType equals a given type, and keeps the one ScriptCallHost that the
 * wrappers ask around a change. The pointer is not owned, so the host must outlive its use or be
 * reset to null.
 */
#include "planauto/Wrappers.h"

namespace {

ScriptCallHost* theCallHost = nullptr;

template <class... Classes>
std::unique_ptr<CIComObject> createOneOf(eCIObjectType type)
{
    // The fold stops at the first match; a type that no class has leaves this null.
    std::unique_ptr<CIComObject> wrapper;
    (void)((type == Classes::ClassType && (wrapper = std::make_unique<Classes>())) || ...);
    return wrapper;
}

} // namespace

std::unique_ptr<CIComObject> createWrapper(eCIObjectType type)
{
    return createOneOf<CICComTask, CICComDependency, CICComResourceAssignment, CICComSprintAssignment, CICComResource,
                       CICComCalendarReference, CICComCalendar, CICComDailyAvailability, CICComFreeDaySet,
                       CICComCalendarEntry, CICComProjectRoot, CICComResourceRoot, CICComRoot>(type);
}

void setScriptCallHost(ScriptCallHost* host)
{
    theCallHost = host;
}

ScriptCallHost* getScriptCallHost()
{
    return theCallHost;
}
