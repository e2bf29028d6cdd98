#include "vu-ta/shell/startup/ProgramRegistration.h"

#include "comkit/Module.h"
#include "comkit/Registration.h"
#include "planauto/PlanAuto.h"
#include "vu-ta/automation/VutaTypes.h"

#include <string>

namespace {

constexpr const wchar_t* LibraryId = L"{3B92407F-D1B5-4db1-9C49-561914124331}";
constexpr const wchar_t* AppId = L"{0786EA10-8DE5-46ec-B81A-02C2E7589D26}";

void registerDocumentType(Registration& keys, const std::wstring& program)
{
    const std::wstring type = L"vu-ta.Document";
    keys.key(L".px", type);
    keys.key(type, L"vu-ta project plan").subkey(L"shell\\Open\\command", program + L" \"%L\"");
}

void addAppId(Registration& keys, const std::wstring& id, const std::wstring& programFile)
{
    keys.key(L"AppID\\" + id, L"Vuta");
    keys.key(L"AppID\\" + programFile, {}).value(L"AppID", id);
}

/// Leaves the class key as the one that `subkey` refers to.
void addClass(Registration& keys, REFCLSID id, const std::wstring& progId, const std::wstring& description)
{
    keys.progId(progId, L"1", description, id).key(L"CLSID\\" + guidToText(id), description);
    if (id == __uuidof(Application)) keys.value(L"AppID", AppId);
    keys.subkey(L"ProgID", progId + L".1").subkey(L"VersionIndependentProgID", progId);
}

Registration describeProgram()
{
    const std::wstring program = L'"' + getModulePath() + L'"';
    Registration keys;
    registerDocumentType(keys, program);

    // Existing scripts and installations know the program by both AppIDs, and the script host by both names.
    addAppId(keys, LibraryId, L"Vuta.exe");
    addAppId(keys, AppId, L"vu-ta.exe");

    addClass(keys, __uuidof(Application), L"Vuta.Application", L"Application Class");
    keys.subkey(L"LocalServer32", program).subkey(L"Programmable").subkey(L"TypeLib", LibraryId);

    keys.progId(L"Vuta.ScriptHost", L"1", L"ScriptHost Class", __uuidof(ScriptHost));
    addClass(keys, __uuidof(ScriptHost), L"Zintra.ScriptHost", L"ScriptHost Class");
    keys.subkey(L"LocalServer32", program);
    return keys;
}

} // namespace

HRESULT registerProgram()
{
    const HRESULT keys = describeProgram().write();
    const HRESULT result = firstFailure(keys, registerTypeLibrary(getModulePath()));
    return firstFailure(result, registerPlanAuto());
}

HRESULT unregisterProgram()
{
    const HRESULT keys = describeProgram().remove();
    const HRESULT result = firstFailure(keys, unregisterTypeLibrary(getModulePath()));
    return firstFailure(result, unregisterPlanAuto());
}
