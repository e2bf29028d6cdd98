/*
 * Drives planauto.dll as a COM client would: it registers the server, creates the root through its
 * ProgID and asks whether the library may unload, then unregisters and looks for leftover keys.
 * The second test skips the registry and takes the class factory straight from the DLL to check
 * aggregation.
 */
#include "basekit/UniqueHandle.h"
#include "comkit/ComObject.h"
#include "planauto/PlanAuto.h"
#include "planauto/PlanAutoTypes.h"

#include <gtest/gtest.h>

namespace {

template <class Function>
Function* entryPoint(const char* name)
{
    // GetModuleHandleW finds only a library that is already loaded, and does not add to its load
    // count.
    return reinterpret_cast<Function*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"planauto.dll"), name)));
}

HRESULT canUnloadNow()
{
    return entryPoint<decltype(DllCanUnloadNow)>("DllCanUnloadNow")();
}

bool hasKey(const wchar_t* path)
{
    UniqueHandle<HKEY, &::RegCloseKey> key;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, path, 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

TEST(PlanAutoServer, RegistrationMakesTheRootCreatableAndLeavesNothingBehind)
{
    ASSERT_EQ(registerPlanAuto(), S_OK);
    // Repeated on purpose: registering over an existing registration must succeed, as must
    // unregistering twice below.
    ASSERT_EQ(registerPlanAuto(), S_OK);
    CLSID classId{};
    ASSERT_EQ(CLSIDFromProgID(L"planauto.CCRoot", &classId), S_OK);
    // A surrogate that serves the root to another process runs as the user who is logged on.
    const wchar_t* const appId = L"AppID\\{59549370-3D7D-4C07-BA55-97977BF43E19}";
    DWORD level = 0;
    DWORD size = sizeof level;
    EXPECT_EQ(RegGetValueW(HKEY_CLASSES_ROOT, appId, L"AuthenticationLevel", RRF_RT_REG_DWORD, nullptr, &level, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(level, 1u);
    wchar_t runAs[32]{};
    // RegGetValueW has overwritten size with the length of the previous value, so it is set again,
    // in bytes and not characters.
    size = sizeof runAs;
    EXPECT_EQ(RegGetValueW(HKEY_CLASSES_ROOT, appId, L"RunAs", RRF_RT_REG_SZ, nullptr, runAs, &size), ERROR_SUCCESS);
    EXPECT_STREQ(runAs, L"Interactive User");
    {
        // The inner block releases the root before the last check: the library reports S_FALSE
        // while an object lives and S_OK once none is left.
        ComPtr<ICIRoot> root;
        ASSERT_EQ(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, __uuidof(ICIRoot), root.putVoid()), S_OK);
        ComPtr<ICIProjectRoot> project;
        EXPECT_EQ(root->get_ProjectRoot(project.put()), E_FAIL);
        EXPECT_EQ(canUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(canUnloadNow(), S_OK);

    EXPECT_EQ(unregisterPlanAuto(), S_OK);
    EXPECT_EQ(unregisterPlanAuto(), S_OK);
    EXPECT_FALSE(hasKey(L"planauto.CCRoot"));
    EXPECT_FALSE(hasKey(L"CLSID\\{827C3F50-5A5B-480A-A2F8-44FDA35474EF}"));
    EXPECT_FALSE(hasKey(L"Interface\\{8DB5A5A8-AE7D-49F0-80FE-12880667995C}"));
    EXPECT_FALSE(hasKey(appId));
}

TEST(PlanAutoServer, AnAggregatedRootTakesTheIdentityOfItsOuterObject)
{
    const auto getClassObject = entryPoint<decltype(DllGetClassObject)>("DllGetClassObject");
    ComPtr<IClassFactory> factory;
    // CCTask is a class of the library, but only the root can be created from outside.
    EXPECT_EQ(getClassObject(__uuidof(CCTask), IID_IClassFactory, factory.putVoid()), CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(getClassObject(__uuidof(CCRoot), IID_IClassFactory, factory.putVoid()), S_OK);

    struct Outer final : ComObject<IUnknown> {};
    const ComPtr<IUnknown> outer = makeComObject<Outer>();
    // Declared after outer, so it is released first.
    ComPtr<IUnknown> inner;
    // COM lets an aggregated object be created only through IUnknown, since the outer object needs
    // the inner one's own IUnknown to control its lifetime.
    EXPECT_EQ(factory->CreateInstance(outer.get(), __uuidof(ICIRoot), inner.putVoid()), CLASS_E_NOAGGREGATION);
    ASSERT_EQ(factory->CreateInstance(outer.get(), IID_IUnknown, inner.putVoid()), S_OK);
    // An interface of the inner object hands IUnknown requests on to the outer one, so the way
    // back ends there.
    EXPECT_EQ(inner.query<ICIRoot>().query<IUnknown>(), outer);
}

} // namespace
