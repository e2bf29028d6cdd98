#include "vu-ta/automation/ScriptHost.h"
#include "comkit/Bstr.h"
#include "comkit/ExceptionInfo.h"
#include "tests/support/LateBinding.h"
#include "tests/support/gui/DialogAnswer.h"
#include "vu-ta/automation/ScriptLibrary.h"
#include "vu-ta/automation/ScriptProcedures.h"

#include <gtest/gtest.h>
#include <olectl.h>

namespace {

ULONG referencesOf(IUnknown& object)
{
    object.AddRef();
    return object.Release();
}

TEST(ScriptHost, RunsCodeAndKeepsItsItemsAlive)
{
    const ComPtr<IScriptHost> item = makeComObject<CScriptHost>();
    {
        const ComPtr<CScriptHost> host = makeComObject<CScriptHost>();
        ASSERT_EQ(host->CreateEngine(makeBstr(L"VBScript").get()), S_OK);
        EXPECT_EQ(host->AddScriptItem(makeBstr(L"Item").get(), nullptr), E_FAIL);
        EXPECT_EQ(host->AddScriptItem(makeBstr(L"Item").get(), item.get()), S_OK);
        EXPECT_EQ(host->AddScriptItem(makeBstr(L"Again").get(), static_cast<IActiveScriptSite*>(host.get())), S_OK);

        const test::DialogAnswer box{IDOK};
        EXPECT_EQ(host->AddScriptCode(makeBstr(L"ScriptHost.Display \"Hello\"").get(), 1), S_OK);
        EXPECT_EQ(box.caption(), L"ScriptHost");
        EXPECT_EQ(box.text(), L"Hello");

        EXPECT_EQ(host->AddScriptCode(makeBstr(L"\nIf Then").get(), 10), E_FAIL);
        EXPECT_EQ(host->takeErrors().at(0).line, 11u);

        host->ReleaseObjects();
        EXPECT_EQ(referencesOf(*item), 2u);
        ComPtr<IUnknown> found;
        ComPtr<ITypeInfo> type;
        EXPECT_EQ(host->GetItemInfo(L"Item", SCRIPTINFO_IUNKNOWN, found.put(), nullptr), S_OK);
        EXPECT_EQ(found.get(), item.get());
        EXPECT_EQ(host->GetItemInfo(L"Item", SCRIPTINFO_ITYPEINFO, nullptr, type.put()), E_FAIL);
        EXPECT_EQ(host->GetItemInfo(L"Item", SCRIPTINFO_ITYPEINFO, nullptr, nullptr), E_INVALIDARG);
        EXPECT_EQ(host->GetItemInfo(L"Other", SCRIPTINFO_IUNKNOWN, found.put(), nullptr), TYPE_E_ELEMENTNOTFOUND);
    }
    EXPECT_EQ(referencesOf(*item), 1u) << "The host has kept itself alive.";
}

TEST(ScriptHost, ALibraryProcedureThatIsNamedOnlyAsTheScriptRunsIsGivenAtItsFirstCall)
{
    const ComPtr<CScriptHost> host = makeComObject<CScriptHost>();
    ASSERT_EQ(host->CreateEngine(makeBstr(L"VBScript").get()), S_OK);
    ScriptLibrary& library = host->library();
    library.add(L"Bump", L"Sub Bump(ByRef n)\n    n = n + 1\nEnd Sub", 20);
    library.add(L"Fails", L"Sub Fails\n    x = 1 / 0\nEnd Sub", 30);
    const auto names = [&] {
        std::vector<std::wstring> listed;
        for (const ScriptProcedure& procedure : listProcedures(*host->getScriptDispatch()))
            listed.push_back(procedure.name);
        return listed;
    };
    EXPECT_TRUE(names().empty());

    // As the engine asks its global items for a name that it does not know.
    DISPID id = 0;
    std::wstring name = L"BUMP";
    LPOLESTR asked = name.data();
    ASSERT_EQ(library.GetIDsOfNames(IID_NULL, &asked, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(names(), std::vector<std::wstring>{L"Bump"});
    Variant number(LONG{1});
    VARIANT reference{};
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = &number;
    DISPPARAMS arguments{&reference, nullptr, 1, 0};
    ExceptionInfo exception;
    UINT badArgument = 0;
    EXPECT_EQ(library.Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &arguments, nullptr, &exception, &badArgument), S_OK);
    EXPECT_EQ(number.vt, VT_I4);
    EXPECT_EQ(number.lVal, 2);

    name = L"Other";
    asked = name.data();
    EXPECT_EQ(library.GetIDsOfNames(IID_NULL, &asked, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
    // An error names the line of the procedure in the numbering that it was given with.
    EXPECT_EQ(host->AddScriptCode(makeBstr(L"Fails").get(), 1), E_FAIL);
    EXPECT_EQ(host->takeErrors().at(0).line, 31u);
    host->ReleaseObjects();
}

TEST(ScriptHost, EveryMemberAnswersByNameWithoutAnEngine)
{
    const ComPtr<CScriptHost> host = makeComObject<CScriptHost>();
    const test::LateBound script{host.query<IDispatch>()};
    const test::DialogAnswer box{IDOK};
    ASSERT_EQ(script.members().size(), 8u);
    for (const test::DispatchMember& member : script.members()) {
        if (member.name == L"AddScriptItem") continue; // 0 is no IUnknown
        const bool needsNothing = member.name == L"Display" || member.name == L"ReleaseObjects";
        EXPECT_EQ(script.callWithBlanks(member), needsNothing ? S_OK : E_FAIL) << member.name;
    }
    Variant arguments[] = {script.get(), std::wstring_view(L"Item")};
    EXPECT_EQ(script.invoke(L"AddScriptItem", DISPATCH_METHOD, arguments, nullptr), E_FAIL);

    EXPECT_EQ(host->CreateEngine(nullptr), E_FAIL);
    EXPECT_EQ(host->GetScript(nullptr), E_POINTER);
    EXPECT_EQ(host->CreateObject(nullptr, nullptr), E_POINTER);
}

TEST(ScriptHost, WarnsOfAClassThatIsNoEngine)
{
    const test::DialogAnswer box{IDOK};
    EXPECT_EQ(makeComObject<CScriptHost>()->CreateEngine(makeBstr(L"Scripting.FileSystemObject").get()), E_FAIL);
    EXPECT_EQ(box.caption(), L"Create of script engine failed");
}

} // namespace
