// The library as an in-process COM server. CCRoot is its one creatable class.
#include "comkit/ClassFactory.h"
#include "comkit/Registration.h"
#include "planauto/PlanAuto.h"
#include "planauto/Wrappers.h"

#include <olectl.h>

namespace {

/// The inner unknown of a root inside an aggregate: it owns the root, whose own IUnknown is the outer object's.
class AggregatedRoot final : public ComObject<IUnknown> {
public:
    explicit AggregatedRoot(IUnknown& outer) : m_root(outer) {}

    // Interfaces of the root come from m_root, whose AddRef goes to the outer object, so the
    // reference taken here counts on the outer one.
    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        // IID_IUnknown must stay with this object although CICComRoot::answers accepts it: the
        // outer object holds the inner one by this unknown, and m_root would only lead back to the
        // outer object.
        if (!object || id == IID_IUnknown || !CICComRoot::answers(id)) return ComObject::QueryInterface(id, object);
        *object = ComPtr<ICIRoot>(&m_root).detach();
        return S_OK;
    }

private:
    // Holds the outer object without a count of its own, as a counted reference from inside would
    // keep the two alive in a circle.
    class DelegatingRoot final : public CICComRoot {
    public:
        explicit DelegatingRoot(IUnknown& outer) : m_outer(outer) {}

        STDMETHODIMP QueryInterface(REFIID id, void** object) override { return m_outer.QueryInterface(id, object); }
        STDMETHODIMP_(ULONG) AddRef() override { return m_outer.AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_outer.Release(); }

    private:
        IUnknown& m_outer;
    };

    DelegatingRoot m_root;
};

ComPtr<IUnknown> createRoot(IUnknown* outer)
{
    if (outer) return makeComObject<AggregatedRoot>(*outer);
    return makeComObject<CICComRoot>();
}

// Registering and unregistering both start from this one description, so a key added here reaches
// write and remove alike.
Registration describeServer()
{
    const std::wstring appId = L"{59549370-3D7D-4C07-BA55-97977BF43E19}";
    Registration keys;
    keys.progId(L"planauto.CCRoot", L"1.1", L"CCRoot Class", __uuidof(CCRoot));
    keys.key(L"CLSID\\" + guidToText(__uuidof(CCRoot)), L"CCRoot Class").value(L"AppID", appId);
    keys.subkey(L"ProgID", L"planauto.CCRoot.1.1");
    keys.subkey(L"VersionIndependentProgID", L"planauto.CCRoot");
    keys.subkey(L"Programmable");
    keys.subkey(L"InprocServer32", getModulePath()).value(L"ThreadingModel", L"Both");
    keys.subkey(L"TypeLib", L"{D7CA3927-3319-4168-A932-FF6A87346E10}");
    keys.key(L"AppID\\" + appId, L"planauto 1.1 Server")
        .value(L"DllSurrogate", L"")
        .value(L"AuthenticationLevel", DWORD{1})
        .value(L"RunAs", L"Interactive User");
    return keys;
}

} // namespace

HRESULT registerPlanAuto()
{
    const HRESULT keys = describeServer().write();
    // The type library is registered even when the keys failed, since both results are arguments
    // here.
    return firstFailure(keys, registerTypeLibrary(getModulePath()));
}

HRESULT unregisterPlanAuto()
{
    const HRESULT keys = describeServer().remove();
    return firstFailure(keys, unregisterTypeLibrary(getModulePath()));
}

STDAPI DllRegisterServer()
{
    return guardComCall(registerPlanAuto);
}

STDAPI DllUnregisterServer()
{
    return guardComCall(unregisterPlanAuto);
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    if (classId != __uuidof(CCRoot)) return CLASS_E_CLASSNOTAVAILABLE;
    // The factory outlives this statement only by the reference that QueryInterface gives the
    // caller; when the query fails, it is gone at once.
    return guardComCall([&] { return makeComObject<ClassFactory>(createRoot)->QueryInterface(id, object); });
}

STDAPI DllCanUnloadNow()
{
    return ModuleLock::isHeld() ? S_FALSE : S_OK;
}
