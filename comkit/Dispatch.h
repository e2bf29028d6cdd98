// IDispatch for a dual interface, served from its description in the module's own type library.
#pragma once

#include "basekit/ComPtr.h"
#include "comkit/ComObject.h"
#include "comkit/ErrorInfo.h"
#include "comkit/Module.h"

#include <windows.h>

#include <oleauto.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

/// The members of one interface that callers found by name, by the spelling that they asked with. A script that binds
/// late asks for the name at every call, and the description compares names in the user's locale, which takes longer
/// than most calls. Names that the description does not know are asked for anew.
class MemberNames {
public:
    MemberNames() = default;
    MemberNames(const MemberNames&) = delete;
    MemberNames& operator=(const MemberNames&) = delete;

    HRESULT find(ITypeInfo& description, LPOLESTR name, DISPID& member)
    {
        const std::wstring_view spelled(name);
        AcquireSRWLockShared(&m_lock);
        const auto known = m_members.find(spelled);
        const bool found = known != m_members.end();
        if (found) member = known->second;
        ReleaseSRWLockShared(&m_lock);
        if (found) return S_OK;
        const HRESULT result = description.GetIDsOfNames(&name, 1, &member);
        if (FAILED(result)) return result;
        AcquireSRWLockExclusive(&m_lock);
        m_members.emplace(spelled, member);
        ReleaseSRWLockExclusive(&m_lock);
        return result;
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::map<std::wstring, DISPID, std::less<>> m_members;
};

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
        if (!description()) return TYPE_E_CANTLOADLIBRARY;
        if (count == 1 && names && names[0] && ids) return memberNames().find(*description(), names[0], *ids);
        return description()->GetIDsOfNames(names, count, ids);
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
    static MemberNames& memberNames()
    {
        static MemberNames names;
        return names;
    }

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
