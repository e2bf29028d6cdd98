// A model object as project XML: the members in the order of the schema, without those that have their initial value.
#include "planstore/model/impl/ModelObject.h"

#include "basekit/EventLogger.h"
#include "basekit/XMLStream.h"
#include "planstore/model/impl/ValueText.h"

namespace {

// Only words have an initial value from the schema; for the other stores it is false, zero, empty
// or null. Stores not named here count as initial, so they are not written unless marked as always
// written.
bool hasInitialValue(const ModelObject& object, const Member& member)
{
    switch (storeOf(member.kind)) {
    case Store::Flag: return !object.stored<bool>(member);
    case Store::Word: return object.stored<unsigned>(member) == member.initial;
    case Store::Amount: return object.stored<double>(member) == 0;
    case Store::Text: return object.stored<std::wstring>(member).empty();
    case Store::Bytes: return object.stored<ByteVector>(member).empty();
    case Store::Reference: return object.stored<DBRef>(member).id.isNull();
    default: return true;
    }
}

bool isWritten(const ModelObject& object, const Member& member)
{
    return member.isInXml() && (member.isAlwaysWritten || !hasInitialValue(object, member));
}

// Chooses by kind, not by store: a Work value is an unsigned number of minutes like a Whole one is
// an unsigned number, but it is written in days.
std::wstring xmlText(const ModelObject& object, const Member& member)
{
    switch (member.kind) {
    case MemberKind::Flag: return object.stored<bool>(member) ? L"1" : L"0";
    case MemberKind::Whole:
    case MemberKind::Enumeration: return formatUnsignedValue(object.stored<unsigned>(member), member.isHex);
    case MemberKind::Work: return formatDoubleValue(minutesToDays(object.stored<unsigned>(member)));
    case MemberKind::Amount: return formatDoubleValue(object.stored<double>(member));
    case MemberKind::Text: return object.stored<std::wstring>(member);
    case MemberKind::Bytes: return formatBytesHex(object.stored<ByteVector>(member));
    case MemberKind::Reference: return uidToHexString(object.stored<DBRef>(member).id);
    default: return {};
    }
}

// Must run while the start tag of the object's element is still open, so before any child element
// is written.
void writeXmlAttributes(XMLStream& stream, const ModelObject& object)
{
    const ClassInfo& info = object.classInfo();
    stream << xpv(L"UUID", uidToHexString(object.id())) << xpv(L"Type", static_cast<int>(info.type()));
    for (const Member& attribute : info.attributes())
        if (attribute.isInStartTag && isWritten(object, attribute))
            stream << xpv(attribute.name, xmlText(object, attribute));
}

// Logs why, and leaves the reason where the caller of a failed save looks for it.
bool refuseToSave(std::wstring_view format, const DBUID& id)
{
    // The error code is set after logging, so that nothing done by the logger can replace it.
    EventLogger::addEvent(EventClass::DatabaseError, 0, format, uidToHexString(id));
    ::SetLastError(ERROR_INVALID_DATA);
    return false;
}

} // namespace

bool ModelObject::writeXml(XMLStream& stream, bool selectedOnly, bool withAttributes) const
{
    return writeXml(stream, selectedOnly, withAttributes, nullptr);
}

// The path links the objects being written, from this one up through the calls above it, and
// serves both the depth limit and the search for cycles. A false result leaves the elements opened
// so far unclosed, so the output is not a usable document.
bool ModelObject::writeXml(XMLStream& stream, bool selectedOnly, bool withAttributes, const Path* above) const
{
    const Path path{this, above};
    if (path.depth > MaxObjectDepth) return refuseToSave(L"Object %s is nested too deeply to be read again", m_id);
    // An object that the database has cached under this id is written in place of this one. The
    // path test ends the exchange: once the substitute is itself on the path, it goes on to write
    // its own members.
    if (const CIObject cached = m_database ? m_database->findCachedObject(m_id) : CIObject{}) {
        const ModelObject* substitute = of(cached.get());
        if (substitute && !path.contains(substitute))
            return substitute->writeXml(stream, selectedOnly, withAttributes, &path);
    }

    if (withAttributes) writeXmlAttributes(stream, *this);
    for (const Member& member : m_class.members()) {
        if (member.isContainer()) {
            if (!writeXmlChildren(stream, member, selectedOnly, path)) return false;
        } else if (!member.isInStartTag && isWritten(*this, member)) {
            stream << xst(member.name) << xmlText(*this, member) << xet();
        }
    }
    return true;
}

bool ModelObject::writeXmlChildren(XMLStream& stream, const Member& container, bool selectedOnly,
                                   const Path& path) const
{
    ChildEntries& children = entries(container);
    for (std::size_t index = 0; index < children.size(); ++index) {
        const ModelObject* child = resolve(container, index);
        if (!child) {
            const DBUID& id = children[index].id;
            // An id that the database contains but cannot load stops the save. An id it does not
            // contain, or an object of an unfitting class, is passed over.
            if (m_database && m_database->containsId(id) && !m_database->getObject(id, true))
                return refuseToSave(L"Object %s cannot be loaded, so a saved file would lack it", id);
            continue;
        }
        // A child that is already being written further up would lead to endless recursion.
        if (path.contains(child)) continue;
        // Without a database no child counts as kept. The selection applies to this level alone:
        // the call below passes false, so a kept child is written with all its descendants.
        if (selectedOnly && !(m_database && m_database->isObjectKept(child->m_self))) continue;
        stream << xst(container.name);
        if (!child->writeXml(stream, false, true, &path)) return false;
        stream << xet();
    }
    return true;
}
