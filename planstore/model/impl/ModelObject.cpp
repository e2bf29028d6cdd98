/*
 * Implements what model objects of any class share: lifetime, display name, writable flag,
 * validation and change reports. Operations on a whole subtree go through walk, which resolves
 * children as it descends. Reports and lookups need an attached database; without one, reports are
 * dropped and lookups give null.
 */
#include "planstore/model/impl/ModelObject.h"

#include "basekit/Text.h"
#include "planstore/model/CIINamedItem.h"

#include <algorithm>
#include <ranges>

void ModelObject::release()
{
    // When a count of 2 drops to 1, the database is asked to unload the object. That call may
    // release the last reference, so nothing here may touch members after it.
    if (--m_references == 0)
        delete this;
    else if (m_references == 1 && m_database)
        m_database->unloadObject(m_self);
}

void ModelObject::attach(CIDB* database, const DBUID& id)
{
    m_database = database;
    m_id = id;
}

std::wstring ModelObject::getDisplayName() const
{
    std::vector<CIObject> chain;
    // Climbs from this object to its topmost parent. The search of the chain ends the climb if the
    // parents form a circle.
    for (CIObject object = m_self; object && std::ranges::find(chain, object) == chain.end();
         object = object->getParent())
        chain.push_back(object);

    std::wstring label;
    for (const CIObject& object : chain | std::views::reverse) {
        if (const CINamedItem item{object})
            label += formatText(L"[%s.%s]", getClassNameFromEnum(item->getClassType()), item->getName());
    }
    if (m_self->isNamedItem()) return label;
    // An unnamed object remembers its label only while a parent is found; later calls without one
    // return the remembered text.
    if (chain.size() > 1) m_lastLabel = std::move(label);
    return m_lastLabel;
}

void ModelObject::setWritable(bool writable, bool recursive)
{
    walk(recursive, [writable](ModelObject& object) { object.m_writable = writable; });
}

bool ModelObject::validate(bool recursive) const
{
    bool valid = true;
    walk(recursive, [&](ModelObject& object) {
        for (const Member& reference : object.m_class.references()) {
            if (reference.kind != MemberKind::ReferenceList) continue;
            // After the first missing target `valid` stays false, and the short circuit spares
            // further lookups.
            for (const DBRef& target : object.targetIds(reference))
                valid = valid && object.lookUp(target.id);
        }
    });
    return valid;
}

void ModelObject::notifyChange(eChangeType change)
{
    if (m_database) m_database->notifyChange(m_self, change);
}

void ModelObject::notifyStructureChange(eChangeType change)
{
    if (m_database) m_database->notifyChildChange(m_self, change);
}

bool ModelObject::Path::contains(const ModelObject* candidate) const
{
    for (const Path* step = this; step; step = step->above)
        if (step->object == candidate) return true;
    return false;
}

void ModelObject::walk(bool recursive, const std::function<void(ModelObject&)>& visit, const Path* above) const
{
    visit(const_cast<ModelObject&>(*this));
    if (!recursive) return;
    const Path path{this, above};
    for (const Member& container : m_class.containers()) {
        // The size is read again in each round, because a visit may change the list. Only
        // ancestors are skipped, so an object reached through two branches is visited twice.
        for (std::size_t index = 0; index < entries(container).size(); ++index) {
            const sptr<ModelObject> child = resolve(container, index);
            if (child && !path.contains(child.get())) child->walk(true, visit, &path);
        }
    }
}
