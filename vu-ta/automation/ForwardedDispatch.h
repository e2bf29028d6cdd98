// The program's objects as the script engine holds them while it runs a macro: each call of the engine passes here on
// its way to the object, so that a stop refuses it and the keys are looked at, and what the call gives back is handed
// on so too.
#pragma once

#include "basekit/ComPtr.h"

#include <oaidl.h>

#include <map>

class MacroFiber;

/// The engine alone creates and drops its wrappers. A wrapper stands for one object of the program, so that the script
/// sees one object as one (`Is`), and the program gets that object back where the script hands the wrapper on. Once
/// the macro is to stop, each call fails without reaching the object.
class ForwardedObjects {
public:
    explicit ForwardedObjects(MacroFiber& fiber) : m_fiber(fiber) {}
    ForwardedObjects(const ForwardedObjects&) = delete;
    ForwardedObjects& operator=(const ForwardedObjects&) = delete;

    /// Takes over the reference that `object` carries.
    ComPtr<IDispatch> adopt(IDispatch* object);

    class Wrapper;

private:
    friend class Wrapper;
    IDispatch* unwrap(IDispatch* object) const;

    MacroFiber& m_fiber;
    std::map<IDispatch*, Wrapper*> m_wrappers;    ///< by the object of the program
    std::map<IDispatch*, IDispatch*> m_forwarded; ///< the object of each wrapper
};
