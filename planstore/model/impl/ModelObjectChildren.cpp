// Reading, creating, moving and deleting the children of a model object.
#include "planstore/model/impl/ModelObject.h"

#include "basekit/ProbedSlots.h"
#include "planstore/model/Navigation.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Turns an entry into its object, loading it at the first visit and keeping it in the entry even
// though the method is const. The result is null for an index past the end, for an id the database
// cannot supply and for an object that is not of the container's target class. In the last two
// cases the entry stays in the list, so callers must expect null below the count.
ModelObject* ModelObject::resolve(const Member& container, std::size_t index) const
{
    ChildEntries& children = entries(container);
    if (index >= children.size()) return nullptr;
    TypedRef& entry = children[index];
    // A cached child that has left the database may since have been restored as another object.
    if (m_database && (!entry.cached || entry.cached->m_database != m_database)) {
        const CIObject object = m_database->getObject(entry.id);
        entry.cached = object && object->isKindOf(container.target) ? of(object.get()) : nullptr;
    }
    return entry.cached.get();
}

namespace {

std::uintptr_t addressOf(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// The whole of a child of the container's class. Its class's own part comes before the shared one, in the same line:
// a heap block is aligned to 16 bytes, and that part is a pointer. A child that the entry does not know yet, as after
// an undo that brought it back, is to be looked up by its id: then its place in the database's table is announced.
[[gnu::always_inline]] inline void announceObject(const TypedRef& entry, const Member& container, const CIDB* database)
{
    if (entry.cached)
        prefetchLines(addressOf(entry.cached.get()), linesSpanning(ModelObject::sizeOf(container.target)));
    else if (database)
        database->prefetchLoadedObject(entry.id);
}

} // namespace

void ModelObject::announceChild(eChangeType list, unsigned index) const
{
    const Member& container = m_class.member(list);
    ChildEntries& children = entries(container);
    if (index < children.size()) announceObject(children[index], container, m_database);
}

// Meant to be called in two steps. The Entries step fetches the memory of the entries themselves;
// the other step has to read those entries to learn where the objects are, and would wait for them
// if they had not been fetched before. Of ten children the first four are announced.
void ModelObject::announceChildren(const Member& container, Announce step) const
{
    constexpr std::size_t Most = 4; // of a longer list, which is rare
    const std::span<const TypedRef> children = entries(container).all();
    const std::span<const TypedRef> first = children.first(std::min(children.size(), Most));
    if (first.empty()) return;
    if (step == Announce::Entries) {
        prefetchLines(addressOf(first.data()), linesSpanning(first.size_bytes()));
        return;
    }
    for (const TypedRef& entry : first)
        announceObject(entry, container, m_database);
}

// Counts entries, not objects: an entry whose object cannot be resolved is included, so peekChild
// may give null for an index below this count.
unsigned ModelObject::countChildren(eChangeType list) const
{
    return static_cast<unsigned>(entries(m_class.member(list)).size());
}

// The pointer is a plain one. Code that goes on to remove the child takes it into a CIObject
// first, as removeAllChildren and removeSingleChild do.
CIIObject* ModelObject::peekChild(eChangeType list, unsigned index) const
{
    const ModelObject* child = resolve(m_class.member(list), index);
    return child ? child->m_self : nullptr;
}

// Compares ids, so a child is found even when its entry has not been resolved yet.
int ModelObject::indexOfChild(eChangeType list, const CIIObject* child) const
{
    if (!child) return -1;
    const auto index = entries(m_class.member(list)).find(child->getUIDRef());
    return index ? static_cast<int>(*index) : -1;
}

// Unresolved entries are left out, so a place in the collection can differ from the place in the
// list: of A, an unresolved entry and C, C is at 1 here but at 2 for indexOfChild.
CICollection ModelObject::collectChildren(eChangeType list) const
{
    CICollection collection = createCollection();
    for (unsigned index = 0; index < countChildren(list); ++index)
        if (CIIObject* child = peekChild(list, index)) collection->addObject(child);
    return collection;
}

// Here and in the three methods below, list is a position among the containers of the class, not
// an eChangeType code; a position past the end gives an empty answer.
eCIObjectType ModelObject::getChildListType(unsigned list) const
{
    const auto containers = m_class.containers();
    return list < containers.size() ? containers[list].target : eCIObjectType::None;
}

const wchar_t* ModelObject::getChildListName(unsigned list) const
{
    const auto containers = m_class.containers();
    return list < containers.size() ? containers[list].name.data() : L"";
}

unsigned ModelObject::getChildListSize(unsigned list) const
{
    const auto containers = m_class.containers();
    return list < containers.size() ? countChildren(containers[list].code) : 0;
}

CIObject ModelObject::getChildListItem(unsigned list, unsigned index) const
{
    if (list >= m_class.containers().size()) return {};
    const Member& container = m_class.containers()[list];
    // A single child is returned whatever the index, so a loop over the items has to be bounded by
    // getChildListSize.
    return peekChild(container.code, container.kind == MemberKind::Single ? 0 : index);
}

// Needs a database, which is used without a test. A type that cannot be created or does not fit
// the container gives null before anything has changed.
sptr<ModelObject> ModelObject::createChildWithId(const Member& container, eCIObjectType type, const DBUID& id)
{
    sptr<ModelObject> child = create(type);
    if (!child || !child->m_class.isKindOf(container.target)) return {};
    child->setParentUID(m_id);
    m_database->insertObject(child->m_self, id);
    // The entry is made after the insertion and takes the id from the child, since the id passed
    // in may be empty, as it is from createChild.
    entries(container).append({child->m_id, child});
    notifyChange(container.code);
    return child;
}

CIObject ModelObject::createChild(eChangeType list)
{
    return createChild(list, m_class.member(list).target);
}

CIObject ModelObject::createChild(eChangeType list, eCIObjectType type)
{
    if (!canChangeChildren()) return {};
    const Member& container = m_class.member(list);
    // An occupied single container hands out the child it has, whatever type was asked for.
    if (container.kind == MemberKind::Single && !entries(container).empty()) return peekChild(list, 0);
    const sptr<ModelObject> child = createChildWithId(container, type, {});
    return child ? child->m_self : nullptr;
}

bool ModelObject::holdsAsSingleChild(const DBUID& child) const
{
    return std::ranges::any_of(m_class.containers(), [&](const Member& container) {
        return container.kind == MemberKind::Single && entries(container).find(child);
    });
}

// Moves a child within one database. Each refusal comes before the first change, so a false result
// leaves both parents as they were. A child already in this list goes to its end: adopting A into
// A, B, C gives B, C, A.
bool ModelObject::adoptChild(eChangeType list, CIIObject* child)
{
    if (!canChangeChildren() || !child || child->getDB() != m_database || !m_database->containsObject(child))
        return false;
    // Keeps the tree free of cycles: if A holds B and B holds C, C cannot adopt A.
    if (isAncestorOf(child, m_self)) return false;
    const sptr<ModelObject> adopted = of(child);
    if (const sptr<ModelObject> oldParent = of(child->getParent().get())) {
        // detachChild passes over single containers, so without this refusal the child would be
        // held by two parents.
        if (oldParent->holdsAsSingleChild(adopted->m_id)) return false;
        oldParent->detachChild(child);
    }
    adopted->setParentUID(m_id);
    adopted->notifyChange(list);
    entries(m_class.member(list)).append({adopted->m_id, adopted});
    notifyChange(list);
    return true;
}

// Asks for exactly the target class, where resolve and createChildWithId also accept classes
// derived from it. The first matching list wins.
const Member* ModelObject::listFor(const CIIObject& child) const
{
    for (const Member& container : m_class.containers())
        if (container.kind == MemberKind::List && container.target == child.getClassType()) return &container;
    return nullptr;
}

bool ModelObject::canAddChild(CIIObject* child) const
{
    return child && listFor(*child) && !isAncestorOf(child, m_self);
}

bool ModelObject::addChild(CIIObject* child)
{
    if (!child || !child->isWritable()) return false;
    if (const CIObject oldParent = child->getParent(); oldParent && !oldParent->isWritable()) return false;
    const Member* list = listFor(*child);
    return list && adoptChild(list->code, child);
}

// Takes out the entry alone. The child stays in the database and keeps its old parent id until the
// caller sets another, as adoptChild does.
void ModelObject::detachChild(CIIObject* child)
{
    if (!child) return;
    for (const Member& container : m_class.containers()) {
        if (container.kind != MemberKind::List) continue;
        if (const auto index = entries(container).find(child->getUIDRef())) {
            entries(container).take(*index);
            notifyChange(container.code);
            return;
        }
    }
}

int ModelObject::moveChild(eChangeType list, CIIObject* child, unsigned position)
{
    if (!m_writable) return 0;
    const int index = indexOfChild(list, child);
    if (index < 0) return -1;
    // The position is the one the child has after the move: A moved to 2 in A, B, C, D gives B, C,
    // A, D. A position of 9 becomes 3, the end once the child is taken out. The subtraction cannot
    // wrap, because a found child means a count of at least one.
    const int destination = static_cast<int>(std::min(position, countChildren(list) - 1));
    if (destination != index) {
        ChildEntries& children = entries(m_class.member(list));
        children.insert(destination, children.take(index));
        notifyChange(list);
    }
    return destination;
}

bool ModelObject::removeChild(eChangeType list, CIIObject* child)
{
    const int index = canChangeChildren() ? indexOfChild(list, child) : -1;
    if (index < 0) return false;
    ChildEntries& children = entries(m_class.member(list));
    // The entry is out of the list while the database removes the child, and goes back to the same
    // index if the database refuses.
    TypedRef entry = children.take(index);
    if (!m_database->removeObject(child)) {
        children.insert(index, std::move(entry));
        return false;
    }
    notifyChange(list);
    return true;
}

bool ModelObject::removeAllChildren(eChangeType list)
{
    if (!canChangeChildren()) return false;
    // One removal of all, refused whole when one of them must stay, so that what refers from one child into another
    // needs not let go first. As for a single child, each entry leaves the list before its child leaves the project,
    // and the owner tells of the list after it. Entries whose object cannot be loaded are dropped on the way.
    std::vector<CIObject> held;
    // The held objects keep the plain pointers in objects valid until the removal is over.
    for (unsigned index = 0, count = countChildren(list); index < count; ++index)
        if (const CIObject child = peekChild(list, index)) held.push_back(child);
    std::vector<CIIObject*> objects;
    for (const CIObject& child : held)
        objects.push_back(child.get());

    ChildEntries& children = entries(m_class.member(list));
    const auto dropUnresolved = [&] {
        while (!children.empty() && !peekChild(list, 0)) {
            children.take(0);
            notifyChange(list);
        }
    };
    // Called with left false to take out the entry of objects[index], and with left true to report
    // the list. With x, y and z unresolved in x, A, y, B, z, x goes before A and y before B; z is
    // left for the call after the removal.
    const auto around = [&](std::size_t index, bool left) {
        if (left) return notifyChange(list);
        dropUnresolved();
        const DBUID& id = objects[index]->getUIDRef();
        // When children go in list order the wanted entry is at the front, and the search is
        // needed only for another order.
        if (!children.empty() && children[0].id == id)
            children.take(0);
        else if (const auto place = children.find(id))
            children.take(*place);
    };
    if (!m_database->removeObjects(objects, around)) return false;
    dropUnresolved();
    return true;
}

// An empty container counts as success and reports nothing. The entry is cleared only after the
// database has agreed, so a refusal leaves nothing to restore; an entry without an object is
// simply cleared.
bool ModelObject::removeSingleChild(eChangeType container)
{
    if (!canChangeChildren()) return false;
    if (countChildren(container) == 0) return true;
    if (const CIObject child = peekChild(container, 0); child && !m_database->removeObject(child.get())) return false;
    entries(m_class.member(container)) = {};
    notifyChange(container);
    return true;
}

// Empties the lists without removing the children from the database or reporting a change; single
// children stay.
void ModelObject::clearChildLists()
{
    for (const Member& container : m_class.containers())
        if (container.kind == MemberKind::List) entries(container) = {};
}
