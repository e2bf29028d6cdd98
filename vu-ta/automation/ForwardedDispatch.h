// The program's objects as the script engine on the macro thread holds them: every call of the engine is made on the
// thread that owns the windows and the plan, while the engine waits, and what the call gives back is handed on so too.
#pragma once

#include "basekit/ComPtr.h"

#include <oaidl.h>

#include <map>

class MacroThread;

/// Lives on the macro thread, where the engine calls it and alone creates and drops its wrappers. A wrapper stands
/// for one object of the owning thread, so that the script sees one object as one (`Is`), and the owning thread gets
/// that object back where the script hands the wrapper on. Once the macro is to stop, each call fails without reaching
/// the object.
class ForwardedObjects {
public:
    explicit ForwardedObjects(MacroThread& thread) : m_thread(thread) {}
    ForwardedObjects(const ForwardedObjects&) = delete;
    ForwardedObjects& operator=(const ForwardedObjects&) = delete;

    /// Takes over the reference that `object`, of the owning thread, carries.
    ComPtr<IDispatch> adopt(IDispatch* object);

    class Wrapper;

private:
    friend class Wrapper;
    IDispatch* unwrap(IDispatch* object) const;

    MacroThread& m_thread;
    std::map<IDispatch*, Wrapper*> m_wrappers;    ///< by the object of the owning thread
    std::map<IDispatch*, IDispatch*> m_forwarded; ///< the object of each wrapper
};
