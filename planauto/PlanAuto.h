// The objects of a plan as COM automation objects, for the program that hands them to scripts.
#pragma once

#include "basekit/ComPtr.h"
#include "basekit/Export.h"
#include "objstore/CIIObject.h"

#include <oleauto.h>

/// The one wrapper of a model object. Empty for no object and for a class that scripts do not see, such as an issue.
PLANAUTO_API ComPtr<IDispatch> getComObject(const CIObject& object);

/// The model object behind a wrapper. Empty for every other COM object and for a wrapper of a closed project.
PLANAUTO_API CIObject getCiObject(IDispatch* wrapper);

/// Cuts every wrapper off its object, before the project closes. The ones that scripts still hold answer E_FAIL.
PLANAUTO_API void clearComObjects();

/// What DllRegisterServer and DllUnregisterServer do, for the program's own registration.
[[nodiscard]] PLANAUTO_API HRESULT registerPlanAuto();
[[nodiscard]] PLANAUTO_API HRESULT unregisterPlanAuto();
