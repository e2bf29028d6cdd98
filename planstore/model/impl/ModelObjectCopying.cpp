// Copying a model object with everything below it, within a project or from another one.
#include "planstore/model/impl/ModelObject.h"

#include "objstore/DatabaseScopes.h"

#include <algorithm>
#include <unordered_set>

// The shape of the source when the copy began. The source's own lists grow while it is copied into itself.
struct ModelObject::Original {
    sptr<ModelObject> object;
    const Member* container = nullptr; // of its parent
    std::vector<Original> children;

    void collectIdsFreeIn(const CIDB& database, std::unordered_set<DBUID>& ids) const
    {
        if (!database.containsId(object->m_id)) ids.insert(object->m_id);
        for (const Original& child : children)
            child.collectIdsFreeIn(database, ids);
    }
};

ModelObject::Original ModelObject::takeOriginal(const Path* above)
{
    Original original{this};
    const Path path{this, above};
    for (const Member& container : m_class.containers()) {
        for (std::size_t index = 0; index < entries(container).size(); ++index) {
            ModelObject* child = resolve(container, index);
            if (!child || path.contains(child)) continue;
            original.children.push_back(child->takeOriginal(&path));
            original.children.back().container = &container;
        }
    }
    return original;
}

// The objects of this project that name a part of the original which is missing here, as it is after a cut.
std::vector<sptr<ModelObject>> ModelObject::findReferrersAwaiting(const Original& original) const
{
    const sptr<ModelObject> root = m_database ? of(m_database->getRoot().get()) : nullptr;
    std::unordered_set<DBUID> freeIds;
    if (root) original.collectIdsFreeIn(*m_database, freeIds);
    if (freeIds.empty()) return {};

    const auto isAwaited = [&](const DBRef& target) { return freeIds.contains(target.id); };
    std::vector<sptr<ModelObject>> referrers;
    root->walk(true, [&](ModelObject& object) {
        for (const Member& reference : object.m_class.references())
            if (std::ranges::any_of(object.targetIds(reference), isAwaited)) referrers.emplace_back(&object);
    });
    return referrers;
}

// A copy keeps the ids that are free, and so becomes the target of the references that still hold them. The end of the
// batch registers only the references of the copies themselves.
void ModelObject::copyInBatch(ModelObject& source, const std::function<void(const Original&)>& copy)
{
    const IdMappingGuard batch{m_database};
    const Original original = source.takeOriginal();
    const std::vector<sptr<ModelObject>> referrers = findReferrersAwaiting(original);
    copy(original);
    for (const sptr<ModelObject>& referrer : referrers)
        referrer->registerReferences();
}

CIObject ModelObject::copyChild(eChangeType list, CIIObject* source)
{
    ModelObject* const object = of(source);
    if (!canChangeChildren() || !object) return {};
    sptr<ModelObject> copy;
    copyInBatch(*object, [&](const Original& original) { copy = cloneChild(m_class.member(list), original); });
    return copy ? copy->m_self : nullptr;
}

sptr<ModelObject> ModelObject::cloneChild(const Member& container, const Original& original)
{
    if (container.kind == MemberKind::Single && !entries(container).empty()) return resolve(container, 0);
    sptr<ModelObject> copy;
    {
        const EventSuspension silence{m_database};
        copy = createChildWithId(container, original.object->m_class.type(), original.object->m_id);
        if (!copy) return {};
        copy->copyFrom(original);
    }
    notifyChange(container.code);
    if (m_database) m_database->notifyAdded(copy->m_self);
    return copy;
}

void ModelObject::copyFrom(CIIObject* source)
{
    ModelObject* const object = of(source);
    if (!object || object->m_class.type() != m_class.type()) return;
    copyInBatch(*object, [this](const Original& original) { copyFrom(original); });
}

void ModelObject::copyFrom(const Original& original)
{
    copyAttributes(*original.object);
    for (const Original& child : original.children)
        if (canChangeChildren()) cloneChild(*child.container, child);

    // The targets learn of a copy when the batch ends, by which time its references have their final ids.
    for (const Member& reference : m_class.references()) {
        if (reference.kind == MemberKind::Reference)
            stored<DBRef>(reference) = original.object->stored<DBRef>(reference);
        else
            stored<RefArray>(reference) = original.object->stored<RefArray>(reference);
    }
}
