#include "planauto/ComObjServ.h"

#include "planauto/PlanAuto.h"

#include <mutex>
#include <new>

ULONG CIComObject::releaseReference()
{
    const ULONG remaining = ComObjServ::instance().release(*this);
    if (remaining == 0) delete this;
    return remaining;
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
    const std::scoped_lock lock(m_lock);
    const auto known = m_byDispatch.find(dispatch);
    return known != m_byDispatch.end() ? known->second->m_object : nullptr;
}

void ComObjServ::clear()
{
    const std::scoped_lock lock(m_lock);
    for (const auto& [object, wrapper] : m_byObject)
        wrapper->m_object.reset();
    m_byObject.clear();
    m_byDispatch.clear();
}

ULONG ComObjServ::release(CIComObject& wrapper)
{
    const std::scoped_lock lock(m_lock);
    const ULONG remaining = --wrapper.m_references;
    if (remaining == 0) {
        m_byObject.erase(wrapper.m_object.get());
        m_byDispatch.erase(wrapper.getDispatch());
    }
    return remaining;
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
