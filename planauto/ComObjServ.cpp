#include "planauto/ComObjServ.h"

#include "basekit/Text.h"
#include "objstore/CIDB.h"
#include "planauto/PlanAuto.h"
#include "planstore/model/Refusals.h"

#include <mutex>
#include <new>

ULONG CIComObject::releaseReference()
{
    const ULONG remaining = ComObjServ::instance().release(*this);
    if (remaining == 0) delete this;
    return remaining;
}

namespace {

/// Whether the object is still the one that its project holds under its id: a removal detaches it, and an undo of its
/// creation takes it out of its database.
bool isInProject(const CIIObject& object)
{
    CIDB* const database = object.getDB();
    return database && database->getObject(object.getUIDRef()).get() == &object;
}

/// A link or an assignment that has left its task can no longer say whose it was, and a task whose creation was undone
/// has no name any more.
std::wstring nameOfLost(const CIObject& object)
{
    const CINamedItem named{object};
    if (named ? named->getName().empty() : object->getDisplayName().empty())
        return formatText(L"The %s", describeClass(object->getClassType()));
    return describeObject(object);
}

} // namespace

CIObject CIComObject::bound()
{
    return m_object && isInProject(*m_object) ? m_object : ComObjServ::instance().bind(*this);
}

std::wstring CIComObject::whyUnbound() const
{
    if (m_object) return {};
    switch (m_loss) {
    case Loss::None: return whyObjectIsUnbound();
    case Loss::ProjectClosed: return whyObjectIsGone(m_lostName, false);
    case Loss::NotInFile: return whyObjectIsGone(m_lostName, true);
    case Loss::Removed: return whyObjectWasRemoved(m_lostName);
    case Loss::CreationUndone: return whyCreationWasUndone(m_lostName);
    }
    return whyObjectIsUnbound();
}

ComObjServ& ComObjServ::instance()
{
    static ComObjServ cache;
    return cache;
}

ComPtr<IDispatch> ComObjServ::getComObject(const CIObject& object)
{
    if (!object) return nullptr;
    const std::scoped_lock lock(m_lock);
    if (const auto known = m_byObject.find(object.get()); known != m_byObject.end())
        return known->second->getDispatch();

    // A script that still holds the object from before the program reopened the project keeps one identity for it.
    if (getScriptCallHost()) {
        const auto [first, last] = m_lost.equal_range(object->getUID());
        for (auto lost = first; lost != last; ++lost) {
            // Adopting takes it out of the map.
            CIComObject& wrapper = *lost->second;
            if (adopt(wrapper, object)) return wrapper.getDispatch();
        }
    }

    CIComObject* wrapper = createWrapper(object->getClassType()).release();
    if (!wrapper) return nullptr;
    auto dispatch = ComPtr<IDispatch>::adopt(wrapper->getDispatch());
    wrapper->m_object = object;
    CIDB* const database = object->getDB();
    wrapper->m_file = database ? database->getDocumentFileName() : std::wstring();
    wrapper->m_id = object->getUID();
    wrapper->m_type = object->getClassType();
    m_byObject.emplace(object.get(), wrapper);
    m_byDispatch.emplace(dispatch.get(), wrapper);
    return dispatch;
}

CIObject ComObjServ::getCiObject(IDispatch* dispatch)
{
    CIComObject* wrapper = nullptr;
    {
        const std::scoped_lock lock(m_lock);
        const auto known = m_byDispatch.find(dispatch);
        if (known == m_byDispatch.end()) return nullptr;
        wrapper = known->second;
        // The reference keeps it while the host looks for its object.
        wrapper->addReference();
    }
    CIObject object = wrapper->bound();
    wrapper->releaseReference();
    return object;
}

std::wstring ComObjServ::whyUnbound(IDispatch* dispatch)
{
    const std::scoped_lock lock(m_lock);
    const auto known = m_byDispatch.find(dispatch);
    return known == m_byDispatch.end() ? std::wstring() : known->second->whyUnbound();
}

void ComObjServ::clear()
{
    const std::scoped_lock lock(m_lock);
    for (const auto& [object, wrapper] : m_byObject) {
        CIDB* const database = object->getDB();
        if (database) wrapper->m_file = database->getDocumentFileName();
        wrapper->m_lostName = nameOfLost(wrapper->m_object);
        // One that has left the project before stays lost for that reason.
        wrapper->m_loss = isInProject(*object)                                    ? CIComObject::Loss::ProjectClosed
                          : database && database->isCreationUndone(wrapper->m_id) ? CIComObject::Loss::CreationUndone
                                                                                  : CIComObject::Loss::Removed;
        wrapper->m_object.reset();
        forget(*wrapper);
        m_lost.emplace(wrapper->m_id, wrapper);
    }
    // The wrappers stay known by their dispatch, so that an object passed to the program is found again too.
    m_byObject.clear();
}

void ComObjServ::moveToFile(std::wstring_view from, std::wstring_view to)
{
    const std::scoped_lock lock(m_lock);
    for (const auto& [dispatch, wrapper] : m_byDispatch)
        if (equalsNoCase(wrapper->m_file, from)) wrapper->m_file = to;
}

CIObject ComObjServ::bind(CIComObject& wrapper)
{
    if (const CIObject left = wrapper.m_object) {
        // Undo and redo take an object out of its database and put it back, and a removal that is undone brings
        // another one with the same id.
        CIDB* const database = left->getDB();
        const CIObject again = database ? database->getObject(wrapper.m_id) : CIObject{};
        const bool creationUndone = database && !again && database->isCreationUndone(wrapper.m_id);
        const std::scoped_lock lock(m_lock);
        if (wrapper.m_object != left) return wrapper.m_object;
        lose(wrapper, creationUndone ? CIComObject::Loss::CreationUndone : CIComObject::Loss::Removed,
             nameOfLost(left));
        if (again && adopt(wrapper, again)) return again;
    }
    ScriptCallHost* const host = getScriptCallHost();
    if (!host || wrapper.m_id.isNull() || wrapper.m_file.empty()) return wrapper.m_object;
    const std::optional<CIObject> found = host->findAgain(wrapper.m_file, wrapper.m_id);
    const std::scoped_lock lock(m_lock);
    if (wrapper.m_object) return wrapper.m_object;
    if (found && !*found && wrapper.m_loss == CIComObject::Loss::ProjectClosed)
        wrapper.m_loss = CIComObject::Loss::NotInFile;
    if (!found || !*found) return {};
    adopt(wrapper, *found);
    return wrapper.m_object;
}

void ComObjServ::lose(CIComObject& wrapper, CIComObject::Loss loss, std::wstring name)
{
    if (const auto known = m_byObject.find(wrapper.m_object.get());
        known != m_byObject.end() && known->second == &wrapper)
        m_byObject.erase(known);
    wrapper.m_object.reset();
    wrapper.m_loss = loss;
    wrapper.m_lostName = std::move(name);
    forget(wrapper);
    m_lost.emplace(wrapper.m_id, &wrapper);
}

bool ComObjServ::adopt(CIComObject& wrapper, const CIObject& object)
{
    CIDB* const database = object->getDB();
    if (object->getClassType() != wrapper.m_type || !database ||
        !equalsNoCase(database->getDocumentFileName(), wrapper.m_file))
        return false;
    forget(wrapper);
    wrapper.m_object = object;
    m_byObject.try_emplace(object.get(), &wrapper);
    return true;
}

ULONG ComObjServ::release(CIComObject& wrapper)
{
    const std::scoped_lock lock(m_lock);
    const ULONG remaining = --wrapper.m_references;
    if (remaining == 0) {
        // A wrapper that found its object again may share it with one that was made meanwhile.
        if (const auto known = m_byObject.find(wrapper.m_object.get());
            known != m_byObject.end() && known->second == &wrapper)
            m_byObject.erase(known);
        m_byDispatch.erase(wrapper.getDispatch());
        forget(wrapper);
    }
    return remaining;
}

void ComObjServ::forget(CIComObject& wrapper)
{
    const auto [first, last] = m_lost.equal_range(wrapper.m_id);
    for (auto lost = first; lost != last; ++lost) {
        if (lost->second == &wrapper) {
            m_lost.erase(lost);
            return;
        }
    }
}

ComPtr<IDispatch> getComObject(const CIObject& object)
{
    try {
        return ComObjServ::instance().getComObject(object);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CIObject getCiObject(IDispatch* wrapper)
{
    return ComObjServ::instance().getCiObject(wrapper);
}

void clearComObjects()
{
    ComObjServ::instance().clear();
}

void moveComObjects(std::wstring_view fromFile, std::wstring_view toFile)
{
    ComObjServ::instance().moveToFile(fromFile, toFile);
}

std::wstring whyComObjectIsUnbound(IDispatch* wrapper)
{
    return ComObjServ::instance().whyUnbound(wrapper);
}
