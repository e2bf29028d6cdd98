// The objects of a plan as COM automation objects, for the program that hands them to scripts.
#pragma once

#include "basekit/ComPtr.h"
#include "basekit/Export.h"
#include "objstore/CIIObject.h"

#include <oleauto.h>

#include <functional>
#include <string_view>

/// The one wrapper of a model object. Empty for no object and for a class that scripts do not see, such as an issue.
PLANAUTO_API ComPtr<IDispatch> getComObject(const CIObject& object);

/// The model object behind a wrapper. Empty for every other COM object and for a wrapper of a closed project.
PLANAUTO_API CIObject getCiObject(IDispatch* wrapper);

/// Cuts every wrapper off its object, before the project closes. The ones that scripts still hold answer E_FAIL.
PLANAUTO_API void clearComObjects();

/// What DllRegisterServer and DllUnregisterServer do, for the program's own registration.
[[nodiscard]] PLANAUTO_API HRESULT registerPlanAuto();
[[nodiscard]] PLANAUTO_API HRESULT unregisterPlanAuto();

/// What the program that hands these objects to scripts does around their calls. Calls come on the thread that owns
/// the project, from a macro or from another process.
class ScriptCallHost {
public:
    /// Runs a call that may change the plan, so that all it changes, with whatever lets go because of it, is one change
    /// of the program's.
    virtual HRESULT runChange(const std::function<HRESULT()>& call) = 0;
    /// Tells the user why a call was refused, beside the script, which gets the same text with its error.
    virtual void reportRefusal(std::wstring_view text) = 0;

protected:
    ~ScriptCallHost() = default;
};

/// Null for none: each change then takes its own road, and a refusal reaches only the script.
PLANAUTO_API void setScriptCallHost(ScriptCallHost* host);
