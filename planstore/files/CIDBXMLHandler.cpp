#include "planstore/files/CIDBXMLHandler.h"

#include "basekit/Text.h"
#include "planstore/model/impl/ValueText.h"

#include <ranges>
#include <span>
#include <utility>

namespace {

// The document element, the objects, and the value elements of the innermost.
constexpr std::size_t MaxElementDepth = MaxObjectDepth + 2;

// The name decides; the "ElementID" attribute only helps when the name means nothing to the class.
const Member* findMember(const ClassInfo& info, const XMLElementRecord& element)
{
    for (const Member& member : info.members())
        if (member.name == element.name && member.isInXml()) return &member;
    const std::wstring& elementId = element.getAttribute(L"ElementID");
    for (const Member& member : info.members())
        if (member.elementId == elementId && member.isInXml()) return &member;
    return nullptr;
}

void setFromText(ModelObject& object, const Member& member, const std::wstring& text)
{
    switch (member.kind) {
    case MemberKind::Flag: object.setValue(member, flagFromText(text)); break;
    case MemberKind::Whole: object.setValue(member, unsignedFromText(text)); break;
    case MemberKind::Enumeration: object.setValue(member, member.enumValue(text)); break;
    case MemberKind::Work:
    case MemberKind::Amount: object.setValue(member, leadingDouble(text)); break;
    case MemberKind::Text: object.setValue(member, text); break;
    case MemberKind::Bytes: object.setValue(member, bytesFromText(text)); break;
    case MemberKind::Reference: object.stored<DBRef>(member).id = hexStringToUid(text); break;
    default: break;
    }
}

DBUID idOf(const XMLElementRecord& element)
{
    const DBUID id = hexStringToUid(element.getAttribute(L"UUID"));
    return id.isNull() || id == DBUID::root() ? DBUID::create() : id;
}

// The insertion of a document's objects, which come mostly in the order of the document. In a large database the
// place of each in the tables is brought into the cache a few objects ahead, as it would otherwise be waited for.
class Insertion {
public:
    Insertion(CIDB& database, std::span<const DBUID> upcoming) : m_database(database), m_upcoming(upcoming) {}

    CIDB& database() const { return m_database; }
    void next()
    {
        constexpr std::size_t LookAhead = 4;
        if (m_next + LookAhead < m_upcoming.size()) m_database.prefetchLoadedObject(m_upcoming[m_next + LookAhead]);
        ++m_next;
    }

private:
    CIDB& m_database;
    std::span<const DBUID> m_upcoming;
    std::size_t m_next = 0;
};

bool insertObject(Insertion& insertion, ModelObject& object);

// Keeps in `owner` those children of `source` that the database accepts. The two are one object except at the root.
void insertChildren(Insertion& insertion, ModelObject& source, ModelObject& owner)
{
    for (const Member& container : source.classInfo().containers()) {
        // A list read with its object stays where it is, without an allocation for each object of a large project.
        if (&source == &owner && container.kind == MemberKind::List) {
            owner.stored<ChildEntries>(container).keepIf(
                [&](TypedRef& candidate) { return insertObject(insertion, *candidate.cached); });
            continue;
        }
        ChildEntries candidates = std::exchange(source.stored<ChildEntries>(container), {});
        ChildEntries& children = owner.stored<ChildEntries>(container);
        if (container.kind == MemberKind::List) {
            for (TypedRef& candidate : candidates.all())
                if (insertObject(insertion, *candidate.cached)) children.append(std::move(candidate));
        } else {
            // Of several elements for a single child the last one counts.
            for (TypedRef& candidate : candidates.all() | std::views::reverse)
                if (children.empty() && insertObject(insertion, *candidate.cached))
                    children.append(std::move(candidate));
        }
    }
}

bool insertObject(Insertion& insertion, ModelObject& object)
{
    insertion.next();
    CIDB& database = insertion.database();
    object.attach(&database, object.id());
    if (!database.insertLoadedObject(object.self())) {
        object.self()->detach();
        return false;
    }
    for (const Member& reference : object.classInfo().references())
        for (const DBRef& target : object.targetIds(reference))
            database.addDeferredLink(object.id(), target.id);
    insertChildren(insertion, object, object);
    return true;
}

} // namespace

CIDBXMLHandler::CIDBXMLHandler() : m_reader(MaxElementDepth), m_root(ModelObject::create(eCIObjectType::Root))
{
    m_root->attach(nullptr, DBUID::root());
}

CIDBXMLHandler::CIDBXMLHandler(const ModelObject& projectRoot) : CIDBXMLHandler()
{
    m_projectRoot = &projectRoot;
    // The values that the part file does not repeat are to stay.
    m_root->copyAttributes(projectRoot);
}

bool CIDBXMLHandler::fail(std::wstring text)
{
    m_reader.fail(std::move(text));
    return false;
}

bool CIDBXMLHandler::startElement(const XMLElementRecord& element)
{
    if (m_openObjects.empty()) return startDocumentElement(element);
    const bool expectsMember = m_skippedDepth == 0 && !m_openValue;
    const Member* member = expectsMember ? findMember(m_openObjects.back()->classInfo(), element) : nullptr;
    if (!member)
        ++m_skippedDepth;
    else if (member->isContainer())
        return startChild(*member, element);
    else
        m_openValue = member;
    return true;
}

bool CIDBXMLHandler::endElement(const XMLElementRecord& element)
{
    if (m_skippedDepth != 0)
        --m_skippedDepth;
    else if (m_openValue)
        setFromText(*m_openObjects.back(), *std::exchange(m_openValue, nullptr), element.text);
    else if (!m_openObjects.empty())
        m_openObjects.pop_back();
    return true;
}

bool CIDBXMLHandler::startDocumentElement(const XMLElementRecord& element)
{
    // A part file is overwritten by the next save, so it must not be some other document.
    if (m_projectRoot && element.name != L"Root")
        return fail(formatText(L"The document element is \"%s\", not \"Root\".", element.name));
    m_openObjects.push_back(m_root.get());
    return true;
}

bool CIDBXMLHandler::startChild(const Member& container, const XMLElementRecord& element)
{
    const std::wstring& type = element.getAttribute(L"Type");
    sptr<ModelObject> child = ModelObject::create(static_cast<eCIObjectType>(leadingInt(type)));
    if (!child || !child->classInfo().isKindOf(container.target))
        return fail(formatText(L"The element \"%s\" cannot have the Type \"%s\".", element.name, type));
    if (m_openObjects.size() > MaxObjectDepth)
        return fail(formatText(L"Objects are nested more than %u levels deep.", MaxObjectDepth));

    const DBUID id = idOf(element);
    if (!fitsProject(container, id)) return fail(formatText(L"The project already has another %s.", container.name));
    ModelObject& parent = *m_openObjects.back();
    child->attach(nullptr, id);
    child->setParentUID(parent.id());
    for (const Member& attribute : child->classInfo().attributes())
        if (attribute.isInStartTag) setFromText(*child, attribute, element.getAttribute(attribute.name));

    m_openObjects.push_back(child.get());
    m_objectIds.push_back(id);
    parent.stored<ChildEntries>(container).append({id, std::move(child)});
    return true;
}

// A part file cannot replace the project's tasks or resources.
bool CIDBXMLHandler::fitsProject(const Member& container, const DBUID& id)
{
    if (!m_projectRoot || m_openObjects.size() != 1 || container.kind != MemberKind::Single) return true;
    const ChildEntries& present = m_projectRoot->stored<ChildEntries>(container);
    if (present.empty()) return true;
    m_repeatsProject = true;
    return present.find(id).has_value();
}

std::vector<DBUID> CIDBXMLHandler::listedIds() const
{
    std::vector<DBUID> listed;
    for (const Member& container : m_root->classInfo().containers()) {
        if (container.kind != MemberKind::List) continue;
        for (const TypedRef& entry : m_root->stored<ChildEntries>(container).all())
            listed.push_back(entry.id);
    }
    return listed;
}

std::vector<DBUID> CIDBXMLHandler::insertInto(CIDB& database)
{
    std::vector<DBUID> listed = listedIds();
    const sptr<ModelObject> root = ModelObject::of(database.getRoot().get());
    root->copyAttributes(*m_root);
    database.reserveObjects(m_objectIds.size() + 1); // and the root
    Insertion insertion{database, m_objectIds};
    insertChildren(insertion, *m_root, *root);
    // The root's id is always accepted. This has it stored by the next commit, and keeps it in memory.
    static_cast<void>(database.insertLoadedObject(root->self()));
    return listed;
}
