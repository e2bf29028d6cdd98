// The objects of a plan as COM automation objects, for the program that hands them to scripts.
#pragma once

#include "basekit/ComPtr.h"
#include "basekit/Export.h"
#include "objstore/CIIObject.h"

#include <oleauto.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// The one wrapper of a model object. Empty for no object and for a class that scripts do not see, such as an issue.
PLANAUTO_API ComPtr<IDispatch> getComObject(const CIObject& object);

/// The model object behind a wrapper. Empty for every other COM object and for a wrapper of a closed project.
PLANAUTO_API CIObject getCiObject(IDispatch* wrapper);

/// Cuts every wrapper off its object, before the project closes. The ones that scripts still hold find their objects
/// again by id when the same file is open once more, as after an exchange with the server; until then, and for an
/// object that the file no longer holds, they fail with a description that says so.
PLANAUTO_API void clearComObjects();

/// After a Save As, which reopens the project under the new name: what scripts hold of the old file's objects finds
/// them again in the new file.
PLANAUTO_API void moveComObjects(std::wstring_view fromFile, std::wstring_view toFile);

/// Why the object that a script passed stands for no object of the open project, as for a task that was removed; empty
/// when it is no wrapper that has lost its object.
PLANAUTO_API std::wstring whyComObjectIsUnbound(IDispatch* wrapper);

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
    /// Why the program cannot take a change now, such as while a dialog is using the project; empty when it can.
    virtual std::wstring whyChangeMustWait() = 0;
    /// Tells the user why a call was refused, beside the script, which gets the same text with its error.
    virtual void reportRefusal(std::wstring_view text) = 0;
    /// Who has locked the object or what it lies in, as the client file of a shared project knows it, such as
    /// "ann on PC7"; empty when nobody else has.
    virtual std::wstring lockHolderOf(const CIObject& object) = 0;
    /// The object with the id in the open project, when that is the file; null when the file no longer holds it, and
    /// nothing when another file or none is open.
    virtual std::optional<CIObject> findAgain(std::wstring_view file, const DBUID& id) = 0;

protected:
    ~ScriptCallHost() = default;
};

/// Null for none: each change then takes its own road, and a refusal reaches only the script.
PLANAUTO_API void setScriptCallHost(ScriptCallHost* host);
