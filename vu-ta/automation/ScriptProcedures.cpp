/*
 * Lists the procedures of a script from the type information of its dispatch object, and calls one
 * of them by the id found there.
 */
#include "vu-ta/automation/ScriptProcedures.h"

#include "basekit/ComPtr.h"
#include "comkit/Bstr.h"
#include "comkit/ExceptionInfo.h"

#include <optional>

namespace {

UINT countFunctions(ITypeInfo& type)
{
    TYPEATTR* attributes = nullptr;
    if (FAILED(type.GetTypeAttr(&attributes))) return 0;
    const UINT count = attributes->cFuncs;
    type.ReleaseTypeAttr(attributes);
    return count;
}

std::optional<ScriptProcedure> describeFunction(ITypeInfo& type, UINT index)
{
    FUNCDESC* function = nullptr;
    if (FAILED(type.GetFuncDesc(index, &function))) return {};
    // The id and the parameter count are copied first, since the description is no longer valid
    // after ReleaseFuncDesc.
    const DISPID id = function->memid;
    const bool hasParameters = function->cParams != 0;
    type.ReleaseFuncDesc(function);

    UniqueBstr name;
    // Asked for one name, GetNames gives that of the function itself, which comes before those of
    // its parameters.
    if (UINT count = 0; FAILED(type.GetNames(id, name.put(), 1, &count)) || count == 0) return {};
    return ScriptProcedure{std::wstring(textOf(name.get())), id, hasParameters};
}

} // namespace

std::vector<ScriptProcedure> listProcedures(IDispatch& script)
{
    std::vector<ScriptProcedure> procedures;
    UINT typeCount = 0;
    if (FAILED(script.GetTypeInfoCount(&typeCount))) return procedures;
    for (UINT typeIndex = 0; typeIndex < typeCount; ++typeIndex) {
        ComPtr<ITypeInfo> type;
        // Type information that cannot be had is passed over, as is a function that cannot be
        // described, so a failure shortens the list and is not reported to the caller.
        if (FAILED(script.GetTypeInfo(typeIndex, LOCALE_SYSTEM_DEFAULT, type.put()))) continue;
        for (UINT index = 0, count = countFunctions(*type); index < count; ++index)
            if (auto procedure = describeFunction(*type, index)) procedures.push_back(std::move(*procedure));
    }
    return procedures;
}

bool callProcedure(IDispatch& script, const ScriptProcedure& procedure)
{
    DISPPARAMS noArguments{};
    ExceptionInfo exception;
    UINT badArgument = 0;
    return SUCCEEDED(
        script.Invoke(procedure.id, IID_NULL, 0, DISPATCH_METHOD, &noArguments, nullptr, &exception, &badArgument));
}
