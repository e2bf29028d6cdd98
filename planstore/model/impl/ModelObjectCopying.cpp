// Copying a model object with everything below it, within a project or from another one.
#include "planstore/model/impl/ModelObject.h"

#include "objstore/DatabaseScopes.h"

#include <algorithm>

// The shape of the source when the copy began. The source's own lists grow while it is copied into itself.
struct ModelObject::Original {
    sptr<ModelObject> object;
    const Member* container = nullptr; // of its parent
    std::vector<Original> children;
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

CIObject ModelObject::copyChild(eChangeType list, CIIObject* source)
{
    ModelObject* const original = of(source);
    if (!canChangeChildren() || !original) return {};
    sptr<ModelObject> copy;
    {
        const IdMappingGuard batch{m_database};
        copy = cloneChild(m_class.member(list), original->takeOriginal());
    }
    // The batch's end removes a copy that would mean nothing here, such as a link to a task of another project.
    return copy && copy->m_database ? copy->m_self : nullptr;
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
    ModelObject* const original = of(source);
    if (!original || original->m_class.type() != m_class.type()) return;
    const IdMappingGuard batch{m_database};
    copyFrom(original->takeOriginal());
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
