// The binary record of a model object: referrers, parent, writable flag, then the members in the order of the schema.
// The late members of a class come last, and a record that ends before them was written before they were added, or
// while they were all empty.
#include "planstore/model/impl/ModelObject.h"

#include "basekit/EventLogger.h"
#include "objstore/ObjectStream.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

// A single child is stored as a bare id, which is null when there is none.
void writeChildren(ObjectStream& stream, const Member& container, ChildEntries& children)
{
    if (container.kind == MemberKind::List)
        stream.writeShortCount(children.size());
    else if (children.empty())
        stream << DBUID{};
    for (const TypedRef& entry : children.all())
        stream << entry.id;
}

void readChildren(ObjectStream& stream, const Member& container, ChildEntries& children)
{
    const bool isList = container.kind == MemberKind::List;
    for (auto count = isList ? stream.readShortCount(sizeof(DBUID)) : 1; count != 0; --count) {
        DBUID id;
        stream >> id;
        if (isList || !id.isNull()) children.append({id});
    }
}

} // namespace

void ModelObject::write(ObjectStream& stream) const
{
    m_referrers.write(stream);
    stream << m_parentId << m_writable;
    const Values current = values();
    // While the late members are empty the record is the one that was written before they came.
    bool hasLateValues = false;
    for (const Member& member : m_class.members())
        if (member.isLate)
            visitValue(current, member, [&]<class T>(T& value) {
                if constexpr (requires { value.empty(); })
                    hasLateValues = hasLateValues || !value.empty();
                else
                    hasLateValues = true;
            });
    for (const bool late : {false, true}) {
        if (late && !hasLateValues) break;
        for (const Member& member : m_class.members()) {
            if (member.isLate != late) continue;
            visitValue(current, member, [&]<class T>(T& value) {
                if constexpr (std::is_same_v<T, ChildEntries>)
                    writeChildren(stream, member, value);
                else
                    stream << value;
            });
        }
    }
}

bool ModelObject::readRecord(ObjectStream& stream, const Values& fresh)
{
    ReferrerMap referrers = ReferrerMap::read(stream);
    DBUID parentId;
    bool writable = true;
    stream >> parentId >> writable;
    const bool hasLateMembers = std::ranges::any_of(m_class.members(), &Member::isLate);
    for (const bool late : {false, true}) {
        if (late && hasLateMembers && stream.isEof()) break;
        for (const Member& member : m_class.members()) {
            if (member.isLate != late) continue;
            visitValue(fresh, member, [&]<class T>(T& value) {
                if constexpr (std::is_same_v<T, ChildEntries>)
                    readChildren(stream, member, value);
                else
                    stream >> value;
            });
        }
    }
    if (stream.hasFailed()) {
        EventLogger::addEvent(EventClass::DatabaseError, 0, L"The record of %s %s is damaged", m_class.name(),
                              uidToHexString(m_id));
        return false;
    }
    m_referrers = std::move(referrers);
    m_parentId = parentId;
    m_writable = writable;
    keepResolvedChildren(fresh);
    return true;
}

// An undo reads back tens of thousands of objects whose children mostly stay as they were; finding each of them again
// in the database would cost a look-up at its next visit.
void ModelObject::keepResolvedChildren(const Values& fresh) const
{
    for (const Member& container : m_class.containers()) {
        ChildEntries& before = entries(container);
        ChildEntries& after = std::get<ChildEntries*>(fresh)[container.slot];
        for (std::size_t index = 0; index < std::min(before.size(), after.size()); ++index) {
            if (before[index].id != after[index].id) break;
            after[index].cached = std::move(before[index].cached);
        }
    }
}
