#include "vu-ta/automation/ComServer.h"

#include "basekit/DebugMessenger.h"
#include "basekit/ErrorText.h"
#include "comkit/Registration.h"
#include "vu-ta/automation/ScriptHost.h"
#include "vu-ta/automation/VutaApplication.h"

// An object cannot be aggregated from another process, so neither class offers it.
ComServer::ComServer(AutomationHost& frame, DatabaseManager& manager, ScriptingEngine& macros)
{
    publish(__uuidof(Application), [&](IUnknown* outer) -> ComPtr<IUnknown> {
        return outer ? nullptr : makeComObject<CVutaApplication>(frame, manager, macros);
    });
    publish(__uuidof(ScriptHost),
            [](IUnknown* outer) { return outer ? nullptr : makeComObject<CScriptHost>().query<IUnknown>(); });
    CoResumeClassObjects();
}

ComServer::~ComServer()
{
    for (const DWORD registration : m_registrations)
        CoRevokeClassObject(registration);
}

// The program is of use without its classes, so a failure is only traced.
void ComServer::publish(REFCLSID classId, ClassFactory::Creator create)
{
    DWORD registration = 0;
    const HRESULT result =
        CoRegisterClassObject(classId, makeComObject<ClassFactory>(std::move(create)).get(), CLSCTX_LOCAL_SERVER,
                              REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED, &registration);
    if (SUCCEEDED(result)) return m_registrations.push_back(registration);
    BaseKit::trace(L"The class %s is not available to other programs: %s", guidToText(classId),
                   errorText(static_cast<DWORD>(result)));
}
