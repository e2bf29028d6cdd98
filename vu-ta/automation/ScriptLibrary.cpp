/*
 * Holds the text of procedures until some code needs them, then passes them to the engine through
 * the host. A request by name, by code that uses names or by the engine's own lookup ends in
 * giveFolded, which follows the names from one procedure to the next. Names asked for before their
 * procedure exists wait in m_wanted, where add looks for them. The host is held by a plain
 * pointer, so it must outlive this object or call forgetHost first.
 */
#include "vu-ta/automation/ScriptLibrary.h"

#include "basekit/ComPtr.h"
#include "comkit/Bstr.h"
#include "vu-ta/automation/ScriptHost.h"
#include "vu-ta/automation/ScriptOutline.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

void ScriptLibrary::add(std::wstring_view name, std::wstring code, unsigned line)
{
    std::wstring folded = foldScriptName(name);
    Procedure& procedure = m_procedures[folded];
    // Read before the entry is overwritten below, which resets given to false. Otherwise the
    // replacement of a procedure that the engine already has would wait here unused.
    const bool inUse = procedure.given || m_wanted.contains(folded);
    procedure = {std::move(code), line, false};
    if (inUse) giveFolded(std::move(folded));
}

void ScriptLibrary::markInUse(std::wstring_view name)
{
    std::wstring folded = foldScriptName(name);
    m_procedures.erase(folded);
    m_wanted.insert(std::move(folded));
}

void ScriptLibrary::giveUsedBy(std::wstring_view code)
{
    for (std::wstring& name : namesUsedIn(code))
        giveFolded(std::move(name));
}

void ScriptLibrary::give(std::wstring_view name)
{
    giveFolded(foldScriptName(name));
}

void ScriptLibrary::giveFolded(std::wstring folded)
{
    std::vector<std::wstring> pending{std::move(folded)};
    while (!pending.empty()) {
        const std::wstring name = std::move(pending.back());
        pending.pop_back();
        const auto found = m_procedures.find(name);
        if (found == m_procedures.end()) {
            m_wanted.insert(name);
            continue;
        }
        Procedure& procedure = found->second;
        if (procedure.given || !m_host) continue;
        // Set before its names are followed, so that procedures which name themselves or one
        // another end the loop: with A and B calling each other, the second A taken from pending
        // is skipped.
        procedure.given = true;
        std::ranges::move(namesUsedIn(procedure.code), std::back_inserter(pending));
        // Its own errors, if any, are the engine's to report, as for the code of the file.
        m_host->AddScriptCode(makeBstr(procedure.code).get(), static_cast<LONG>(procedure.line));
    }
}

HRESULT ScriptLibrary::GetTypeInfoCount(UINT* count)
{
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT ScriptLibrary::GetTypeInfo(UINT, LCID, ITypeInfo** type)
{
    if (type) *type = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT ScriptLibrary::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (!names || !ids || count == 0) return E_POINTER;
    for (UINT index = 0; index < count; ++index)
        ids[index] = DISPID_UNKNOWN;
    if (!names[0] || !m_host) return DISP_E_UNKNOWNNAME;
    std::wstring folded = foldScriptName(names[0]);
    if (!m_procedures.contains(folded)) return DISP_E_UNKNOWNNAME;
    return guardComCall([&] {
        // From here on the engine has the procedure, so its own lookup below answers with an id
        // that Invoke can hand back to it unchanged.
        giveFolded(std::move(folded));
        const ComPtr<IDispatch> script = m_host ? m_host->getScriptDispatch() : nullptr;
        return script ? script->GetIDsOfNames(IID_NULL, names, count, LOCALE_USER_DEFAULT, ids) : DISP_E_UNKNOWNNAME;
    });
}

HRESULT ScriptLibrary::Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                              EXCEPINFO* exception, UINT* badArgument)
{
    // The member is the engine's own, of a procedure that it has been given.
    const ComPtr<IDispatch> script = m_host ? m_host->getScriptDispatch() : nullptr;
    if (!script) return DISP_E_MEMBERNOTFOUND;
    return script->Invoke(member, IID_NULL, locale, flags, arguments, result, exception, badArgument);
}
