// The references of a model object, and the bookkeeping by which their targets know of them.
#include "planstore/model/impl/ModelObject.h"

#include "planstore/model/Navigation.h"
#include "planstore/model/impl/Counted.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// A handle on one reference of an object. It keeps no copy of the target but reads and writes the
// owner's field at each call, so handles on the same reference agree. It holds the owner alive,
// while the Member is only referred to and must outlive the handle.
class CIDBRefImpl final : public Counted<CIDBRef> {
public:
    CIDBRefImpl(sptr<ModelObject> owner, const Member& reference) : m_owner(std::move(owner)), m_reference(reference) {}

    eCIObjectType getClassType() const override { return eCIObjectType::None; }
    CIObject getTarget() const override { return m_owner->getTarget(m_reference); }
    eCIObjectType getTargetType() const override { return m_reference.target; }
    DBUID getTargetUID() const override { return m_owner->stored<DBRef>(m_reference).id; }
    CIObject getOwner() const override { return m_owner->self(); }

    void setTarget(const CIObject& target) override
    {
        if (!m_owner->self()->getDB()) return;
        // Clearing is reported even when there was nothing to clear.
        if (m_owner->setReference(m_reference, target.get()) || !target)
            m_owner->self()->notifyChange(eChangeType::Reference);
    }

private:
    sptr<ModelObject> m_owner;
    const Member& m_reference;
};

} // namespace

// Lets single references and lists be walked alike; a single reference that is null gives an empty
// span. The span points into the stored values, so a change to the list's size can invalidate it.
// Loops that call out to the database in between therefore ask for it again at each step.
std::span<DBRef> ModelObject::targetIds(const Member& reference) const
{
    if (reference.kind == MemberKind::ReferenceList) return stored<RefArray>(reference);
    DBRef& field = stored<DBRef>(reference);
    return {&field, field.id.isNull() ? 0U : 1U};
}

// Looks the target up by id at each call, so a target that can no longer be found gives an empty
// object, as does an index past the end.
CIObject ModelObject::getTarget(const Member& reference, unsigned index) const
{
    const std::span<DBRef> targets = targetIds(reference);
    return index < targets.size() ? lookUp(targets[index].id) : CIObject{};
}

// Tells the old and the new target but leaves reporting this object's own change to the caller,
// who learns from the result whether there was one.
bool ModelObject::setReference(const Member& reference, CIIObject* target)
{
    DBUID& id = stored<DBRef>(reference).id;
    const DBUID newId = target ? target->getUID() : DBUID{};
    if (id == newId) return false;
    // The field is already null when the old target is let go, so whatever looks at this object
    // meanwhile no longer finds the old reference.
    unregisterReference(std::exchange(id, {}));
    id = newId;
    if (target && m_database) target->addReferrer(m_id);
    return true;
}

void ModelObject::unregisterReference(const DBUID& target)
{
    if (m_database) m_database->notifyReferencedObject(m_self, target);
}

void ModelObject::setTarget(const Member& reference, CIIObject* target)
{
    if (m_writable && setReference(reference, target)) notifyChange(reference.code);
}

sptr<CIDBRef> ModelObject::createHandle(const Member& reference)
{
    return makeCounted<CIDBRefImpl>(this, reference);
}

// Targets that cannot be found are left out, so the collection may be shorter than the list.
CICollection ModelObject::collectTargets(const Member& list) const
{
    CICollection collection = createCollection();
    for (const DBRef& entry : targetIds(list))
        if (const CIObject target = lookUp(entry.id)) collection->addObject(target);
    return collection;
}

// The same target may be appended more than once, and each time it counts this object once more.
// For a target outside this database only the id is stored.
void ModelObject::appendTarget(const Member& list, CIIObject* target)
{
    if (!m_writable || !target) return;
    stored<RefArray>(list).push_back({target->getUID()});
    if (m_database && target->getDB() == m_database) {
        target->addReferrer(m_id);
        target->notifyChange(eChangeType::Reference);
    }
    notifyChange(eChangeType::Reference);
}

// Removes the first matching entry and lets go of one registration: taking A from A, B, A leaves
// B, A, and the remaining entry still needs its own.
bool ModelObject::removeTarget(const Member& list, const CIIObject* target)
{
    if (!m_writable || !target) return false;
    RefArray& targets = stored<RefArray>(list);
    const auto entry = std::ranges::find(targets, target->getUIDRef(), &DBRef::id);
    if (entry == targets.end()) return false;
    targets.erase(entry);
    unregisterReference(target->getUIDRef());
    notifyChange(list.code);
    return true;
}

void ModelObject::removeAllTargets(const Member& list)
{
    if (!m_writable) return;
    // The list is emptied before the first target is let go, and the loop runs over the values
    // taken out of it.
    for (const DBRef& entry : std::exchange(stored<RefArray>(list), {}))
        unregisterReference(entry.id);
    notifyChange(list.code);
}

// Exchanges two entries where moveChild would shift those between: A put at 2 in A, B, C gives C,
// B, A. A position past the end means the last entry. The set of targets stays the same, so no
// registration changes.
void ModelObject::swapTarget(const Member& list, const CIIObject* target, unsigned position)
{
    if (!m_writable || !target) return;
    RefArray& targets = stored<RefArray>(list);
    const auto entry = std::ranges::find(targets, target->getUIDRef(), &DBRef::id);
    if (entry != targets.end()) std::swap(*entry, targets[std::min<std::size_t>(position, targets.size() - 1)]);
}

void ModelObject::addReferrer(const DBUID& referrer)
{
    m_referrers.add(referrer);
    notifyChange(eChangeType::Reference);
}

void ModelObject::removeReferrer(const DBUID& referrer)
{
    if (m_referrers.remove(referrer)) notifyChange(eChangeType::Reference);
}

// Lets the targets go but leaves the ids stored in this object. Each id is copied first, because
// the call may reach back into the list it came from.
void ModelObject::releaseReferences()
{
    for (const Member& reference : m_class.references())
        for (std::size_t index = 0; index < targetIds(reference).size(); ++index)
            unregisterReference(DBUID{targetIds(reference)[index].id});
}

// Replaces the ids that the map knows and keeps the others. The new id is in place before the old
// target is let go, and the new targets are told once all references of the object are replaced,
// when their number per target is known.
void ModelObject::remapReferences(const IdMap& newIds, bool recursive)
{
    walk(recursive, [&](ModelObject& object) {
        for (const Member& reference : object.m_class.references()) {
            for (std::size_t index = 0; index < object.targetIds(reference).size(); ++index) {
                DBUID& id = object.targetIds(reference)[index].id;
                if (const auto mapped = newIds.find(id); mapped != newIds.end())
                    object.unregisterReference(std::exchange(id, mapped->second));
            }
        }
        object.registerReferences();
    });
}

// Adds only what is missing: a reference that was set while the batch was open is known to its target already.
void ModelObject::registerReferences()
{
    std::map<DBUID, unsigned> counts;
    for (const Member& reference : m_class.references())
        for (const DBRef& entry : targetIds(reference))
            ++counts[entry.id];
    for (const auto& [id, count] : counts) {
        const sptr<ModelObject> target = of(lookUp(id).get());
        // Three references to a target that knows of one lead to two more registrations. A target
        // that cannot be found starts at the full count, so the loop does not run for it.
        for (unsigned known = target ? target->m_referrers.countOf(m_id) : count; known < count; ++known)
            target->addReferrer(m_id);
    }
}

// A copy in a stored object is kept as it was taken: its targets are in the project that it is to be pasted into.
void ModelObject::dropUnresolvedReferences()
{
    if (!m_database || findAncestorOfType(m_self, eCIObjectType::StoredObject)) return;
    giveUpReferences([&](const DBUID& id) { return !lookUp(id); });
}

// An essential reference takes this object out of its parent, an entry of a list is erased, any other reference is
// cleared.
bool ModelObject::giveUpReferences(const std::function<bool(const DBUID&)>& isLost)
{
    // Set as soon as a reference is given up, so the result tells the caller whether the object
    // changed.
    bool gaveUp = false;
    for (const Member& reference : m_class.references()) {
        if (reference.kind == MemberKind::ReferenceList) {
            RefArray& targets = stored<RefArray>(reference);
            // Lost entries go to the end while the others keep their order; null entries count as
            // kept.
            const auto lost = std::ranges::stable_partition(
                targets, [&](const DBRef& entry) { return entry.id.isNull() || !isLost(entry.id); });
            if (lost.empty()) continue;
            // Copied before the erasure, which ends the life of the partitioned range, so that the
            // targets are let go when the list no longer names them.
            const RefArray given(lost.begin(), lost.end());
            targets.erase(lost.begin(), lost.end());
            for (const DBRef& entry : given)
                unregisterReference(entry.id);
            notifyChange(reference.code);
            gaveUp = true;
        } else if (DBRef& field = stored<DBRef>(reference); !field.id.isNull() && isLost(field.id)) {
            // Taking the object out of its parent ends the work at once: its remaining references
            // are not looked at any more.
            if (reference.isEssential) {
                leaveParent();
                return true;
            }
            unregisterReference(std::exchange(field.id, {}));
            notifyChange(reference.code);
            gaveUp = true;
        }
    }
    return gaveUp;
}

// Follows the same rule as giveUpReferences: in a list, the essential mark has no effect.
bool ModelObject::cannotStandWithout(const DBUID& target) const
{
    return std::ranges::any_of(m_class.references(), [&](const Member& reference) {
        return reference.isEssential && reference.kind != MemberKind::ReferenceList &&
               stored<DBRef>(reference).id == target;
    });
}

// Goes through the parent's own removal, which takes care of the entry, the database and the
// report. The loop must end there, since the parent's containers have just changed.
void ModelObject::leaveParent()
{
    const sptr<ModelObject> parent = of(getParent().get());
    if (!parent) return;
    for (const Member& container : parent->m_class.containers()) {
        if (!parent->entries(container).find(m_id)) continue;
        if (container.kind == MemberKind::Single)
            parent->removeSingleChild(container.code);
        else
            parent->removeChild(container.code, m_self);
        return;
    }
}

bool ModelObject::checkReferences(bool recursive) const
{
    bool sound = true;
    // After the first failure the walk goes on, but no further object is examined.
    walk(recursive, [&](ModelObject& object) { sound = sound && object.areChildrenAndTargetsSound(); });
    return sound;
}

// Each child must resolve, and each target must be found, be of the reference's class and know
// this object. One registration is enough here, even when several references name the same target.
bool ModelObject::areChildrenAndTargetsSound() const
{
    for (const Member& container : m_class.containers())
        for (std::size_t index = 0; index < entries(container).size(); ++index)
            if (!resolve(container, index)) return false;
    for (const Member& reference : m_class.references()) {
        for (const DBRef& entry : targetIds(reference)) {
            const sptr<ModelObject> target = of(lookUp(entry.id).get());
            if (!target || !target->m_class.isKindOf(reference.target) || target->m_referrers.countOf(m_id) == 0)
                return false;
        }
    }
    return true;
}
