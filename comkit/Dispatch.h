// IDispatch for a dual interface, served from its description in the module's own type library.
#pragma once

#include "basekit/ComPtr.h"
#include "comkit/ComObject.h"
#include "comkit/ErrorInfo.h"
#include "comkit/Module.h"

#include <windows.h>

#include <oleauto.h>

/// `Base` is `Dual` itself or a class that derives from it.
template <class Dual, class Base = Dual>
class Dispatch : public Base {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** result) override
    {
        if (!result) return E_POINTER;
        *result = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        *result = ComPtr<ITypeInfo>(description()).detach();
        return *result ? S_OK : TYPE_E_CANTLOADLIBRARY;
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return description() ? description()->GetIDsOfNames(names, count, ids) : TYPE_E_CANTLOADLIBRARY;
    }

    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override
    {
        if (!description()) return TYPE_E_CANTLOADLIBRARY;
        // A failure tells only of itself, also after a call that was bound early and left its reason unread.
        clearErrorInfo();
        return description()->Invoke(static_cast<Dual*>(this), member, flags, arguments, result, exception,
                                     badArgument);
    }

private:
    static ITypeInfo* description()
    {
        static const ComPtr<ITypeInfo> loaded = [] {
            ComPtr<ITypeInfo> info;
            if (const ComPtr<ITypeLib> library = loadModuleTypeLibrary())
                library->GetTypeInfoOfGuid(__uuidof(Dual), info.put());
            return info;
        }();
        return loaded.get();
    }
};

/// A `ComObject` whose first interface is dual.
template <class Dual, class... Others>
class DispatchObject : public Dispatch<Dual, ComObject<Dual, Others...>> {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        return ComObject<Dual, Others...>::QueryInterface(id == IID_IDispatch ? __uuidof(Dual) : id, object);
    }
};
