// The cache that gives each model object one COM identity, and what it needs of a wrapper.
#pragma once

#include "basekit/ComPtr.h"
#include "basekit/CritSect.h"
#include "basekit/DBUID.h"
#include "comkit/Module.h"
#include "objstore/CIIObject.h"

#include <oleauto.h>

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

/// The half of a wrapper that is the same for all classes. It starts unbound, with one reference.
class CIComObject {
public:
    CIComObject() = default;
    CIComObject(const CIComObject&) = delete;
    CIComObject& operator=(const CIComObject&) = delete;
    virtual ~CIComObject() = default;

    /// All interfaces of a wrapper are this one pointer.
    virtual IDispatch* getDispatch() = 0;
    /// Empty when unbound or detached.
    const CIObject& getObject() const { return m_object; }
    /// The object, found again by its id once the project that it belongs to is open again.
    CIObject bound();
    /// Why there is no object: empty while there is one.
    std::wstring whyUnbound() const;

protected:
    ULONG addReference() { return ++m_references; }
    ULONG releaseReference();

private:
    friend class ComObjServ;

    ModuleLock m_lock;
    std::atomic<ULONG> m_references = 1;
    CIObject m_object;
    /// What a detached wrapper knew of its object: the file, the id and the name.
    std::wstring m_lostFile;
    DBUID m_lostId;
    eCIObjectType m_lostType{};
    std::wstring m_lostName;
    /// Set when the file was open and did not hold the object any more.
    bool m_isGone = false;
};

/// An unbound wrapper for objects of that class; null when there is none.
std::unique_ptr<CIComObject> createWrapper(eCIObjectType type);

class ScriptCallHost;
/// The one that the program has set; null when there is none.
ScriptCallHost* getScriptCallHost();

/// Knows the attached wrappers, and holds no reference on them.
class ComObjServ {
public:
    static ComObjServ& instance();

    ComPtr<IDispatch> getComObject(const CIObject& object);
    /// Goes by the address alone, so a foreign object is never called, let alone cast.
    CIObject getCiObject(IDispatch* dispatch);
    /// Detaches every wrapper, which keeps what it needs to find its object again.
    void clear();
    /// Binds a detached wrapper to its object again, when the host finds it; the wrapper takes the object's place in
    /// the cache when no other wrapper has taken it meanwhile.
    CIObject bind(CIComObject& wrapper);

    /// Counts down under the lock, so that no look-up can revive a wrapper that is going. Returns the new count.
    ULONG release(CIComObject& wrapper);

private:
    /// Binds the detached wrapper to the object when it is the one that the wrapper had, in the same file. Under the
    /// lock.
    bool adopt(CIComObject& wrapper, const CIObject& object);

    CritSect m_lock;
    std::unordered_map<const CIIObject*, CIComObject*> m_byObject;
    std::unordered_map<const IDispatch*, CIComObject*> m_byDispatch;
    /// Takes the detached wrapper out of `m_lost`. Under the lock.
    void forget(CIComObject& wrapper);

    /// The detached wrappers by the id of their object, for a look-up of the object to find again. Objects of other
    /// files may have the same id.
    std::unordered_multimap<DBUID, CIComObject*> m_lost;
};
