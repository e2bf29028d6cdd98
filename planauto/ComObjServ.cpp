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

CIObject CIComObject::bound()
{
    return m_object ? m_object : ComObjServ::instance().bind(*this);
}

std::wstring CIComObject::whyUnbound() const
{
    if (m_object) return {};
    if (m_lostId.isNull()) return whyObjectIsUnbound();
    return whyObjectIsGone(m_lostName, m_isGone);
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
        if (known->second->m_object) return known->second->m_object;
        wrapper = known->second;
        // The reference keeps it while the host looks for its object.
        wrapper->addReference();
    }
    CIObject object = bind(*wrapper);
    wrapper->releaseReference();
    return object;
}

void ComObjServ::clear()
{
    const std::scoped_lock lock(m_lock);
    for (const auto& [object, wrapper] : m_byObject) {
        CIDB* const database = object->getDB();
        wrapper->m_lostFile = database ? database->getDocumentFileName() : std::wstring();
        wrapper->m_lostId = object->getUID();
        wrapper->m_lostName = describeObject(wrapper->m_object);
        wrapper->m_lostType = object->getClassType();
        wrapper->m_isGone = false;
        wrapper->m_object.reset();
        forget(*wrapper);
        m_lost.emplace(wrapper->m_lostId, wrapper);
    }
    // The wrappers stay known by their dispatch, so that an object passed to the program is found again too.
    m_byObject.clear();
}

CIObject ComObjServ::bind(CIComObject& wrapper)
{
    ScriptCallHost* const host = getScriptCallHost();
    if (!host || wrapper.m_lostId.isNull() || wrapper.m_lostFile.empty()) return wrapper.m_object;
    const std::optional<CIObject> found = host->findAgain(wrapper.m_lostFile, wrapper.m_lostId);
    const std::scoped_lock lock(m_lock);
    if (wrapper.m_object) return wrapper.m_object;
    wrapper.m_isGone = found && !*found;
    if (!found || !*found) return {};
    adopt(wrapper, *found);
    return wrapper.m_object;
}

bool ComObjServ::adopt(CIComObject& wrapper, const CIObject& object)
{
    CIDB* const database = object->getDB();
    if (object->getClassType() != wrapper.m_lostType || !database ||
        !equalsNoCase(database->getDocumentFileName(), wrapper.m_lostFile))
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
    const auto [first, last] = m_lost.equal_range(wrapper.m_lostId);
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
