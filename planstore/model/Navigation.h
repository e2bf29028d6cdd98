// Ways through the model that do not depend on the class of the object at hand.
#pragma once

#include "basekit/Text.h"
#include "objstore/CIDB.h"
#include "objstore/CIIObject.h"
#include "planstore/model/CIIProjectRoot.h"
#include "planstore/model/CIIResource.h"
#include "planstore/model/CIIRoot.h"
#include "planstore/model/CIITask.h"
#include "planstore/model/ChildList.h"
#include "planstore/model/Handles.h"
#include "planstore/model/IndexIterator.h"

#include <functional>
#include <iterator>
#include <string>
#include <utility>

inline CIRoot rootOf(CIDB& database)
{
    return CIRoot{database.getRoot()};
}

// The objects of class T that refer to one object, once for each reference, in the order of their ids.
template <class T>
class Referrers {
public:
    explicit Referrers(CIObject target) : m_target(std::move(target)) {}

    auto begin() const { return IndexIterator<Referrers, sptr<T>>{*this}; }
    std::default_sentinel_t end() const { return {}; }

private:
    friend IndexIterator<Referrers, sptr<T>>;

    unsigned size() const { return m_target ? m_target->getReferrerCount() : 0; }
    sptr<T> at(unsigned index) const { return sptr<T>(m_target->getReferrer(index)); }

    CIObject m_target;
};

// `for (const CIDependency& link : referrersOf<CIIDependency>(task))`
template <class T = CIIObject>
Referrers<T> referrersOf(CIObject target)
{
    return Referrers<T>{std::move(target)};
}

// Walks up from an object, and gives the first of it and its ancestors that passes the test.
template <class Test>
CIObject findAncestor(CIObject object, Test test)
{
    // The parents in a damaged file can form a cycle. The walk has gone round when it meets this marker, which is
    // moved up at ever greater distances.
    CIObject marker;
    for (unsigned step = 1; object && object != marker; ++step) {
        if (test(*object)) return object;
        if ((step & (step - 1)) == 0) marker = object;
        object = object->getParent();
    }
    return {};
}

// The nearest of the object and its ancestors that is of this class.
inline CIObject findAncestorOfType(CIObject object, eCIObjectType type)
{
    return findAncestor(std::move(object), [type](CIIObject& candidate) { return candidate.getClassType() == type; });
}

// Whether `ancestor` is the object itself or stands above it. Objects are compared by id.
inline bool isAncestorOf(const CIObject& ancestor, CIObject object)
{
    const auto isSought = [&](CIIObject& candidate) { return candidate.getUIDRef() == ancestor->getUIDRef(); };
    return ancestor && findAncestor(std::move(object), isSought);
}

// The Task list of a task, a resource or the project root; for anything else an empty list that refuses changes.
inline ChildList<CIITask> taskListOf(const CIObject& parent)
{
    if (const CITask task{parent}) return task->tasks();
    if (const CIProjectRoot project{parent}) return project->tasks();
    if (const CIResource resource{parent}) return resource->tasks();
    return {};
}

// The resource that a task is assigned to, if any.
inline CIResource assignedResourceOf(const CITask& task)
{
    const CIResourceAssignment assignment = task ? task->getAssignment() : CIResourceAssignment{};
    return assignment ? assignment->getResource() : CIResource{};
}
