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
    /// The object, found again by its id once it is part of the project again: after its project was reopened, or
    /// after an undo of its removal. Empty while it is not.
    CIObject bound();
    /// Why there is no object: empty while there is one.
    std::wstring whyUnbound() const;

protected:
    ULONG addReference() { return ++m_references; }
    ULONG releaseReference();

private:
    friend class ComObjServ;

    /// How the object was lost, which decides what a call on the wrapper is told.
    enum class Loss {
        None,
        ProjectClosed,
        NotInFile, ///< the file open again no longer holds it
        Removed,
        CreationUndone,
    };

    ModuleLock m_lock;
    std::atomic<ULONG> m_references = 1;
    CIObject m_object;
    /// What the wrapper knows of its object from the start, to find it again: the file, the id and the class.
    std::wstring m_file;
    DBUID m_id;
    eCIObjectType m_type{};
    /// What it was called when it was lost.
    std::wstring m_lostName;
    Loss m_loss = Loss::None;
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
    /// the cache when no other wrapper has taken it meanwhile. A wrapper whose object has left the project is detached
    /// first.
    CIObject bind(CIComObject& wrapper);
    /// The wrappers of the objects of one file go on with another, which holds the same objects, as after a Save As.
    void moveToFile(std::wstring_view from, std::wstring_view to);
    /// Why the argument is no object of the open project: the wrapper's reason, or empty for any other object.
    std::wstring whyUnbound(IDispatch* dispatch);

    /// Counts down under the lock, so that no look-up can revive a wrapper that is going. Returns the new count.
    ULONG release(CIComObject& wrapper);

private:
    /// Binds the detached wrapper to the object when it is the one that the wrapper had, in the same file. Under the
    /// lock.
    bool adopt(CIComObject& wrapper, const CIObject& object);
    /// Detaches the wrapper, whose object has left the project for that reason. Under the lock.
    void lose(CIComObject& wrapper, CIComObject::Loss loss, std::wstring name);

    CritSect m_lock;
    std::unordered_map<const CIIObject*, CIComObject*> m_byObject;
    std::unordered_map<const IDispatch*, CIComObject*> m_byDispatch;
    /// Takes the detached wrapper out of `m_lost`. Under the lock.
    void forget(CIComObject& wrapper);

    /// The detached wrappers by the id of their object, for a look-up of the object to find again. Objects of other
    /// files may have the same id.
    std::unordered_multimap<DBUID, CIComObject*> m_lost;
};
