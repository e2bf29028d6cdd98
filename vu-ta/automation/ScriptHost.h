// The site of one Active Scripting engine: it gives the engine its code and named items, and collects its errors.
#pragma once

#include "basekit/ComPtr.h"
#include "comkit/Dispatch.h"
#include "vu-ta/automation/VutaTypes.h"

#include <activscp.h>
#include <ocidl.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScriptLibrary;

struct ScriptError {
    std::optional<unsigned> line; ///< in the numbering given to `AddScriptCode`
    std::wstring source;
    std::wstring description;
    std::wstring sourceLine;
    HRESULT code = S_OK; ///< the error's number, which the engine gives also where it gives no description
};

/// The engine holds a reference on its site, so a host that has one lives until `ReleaseObjects`.
class CScriptHost final : public DispatchObject<IScriptHost, IActiveScriptSite, IActiveScriptSiteWindow,
                                                ISupportErrorInfo, IConnectionPointContainer> {
public:
    CScriptHost();
    ~CScriptHost() override;

    /// The procedures and variables of all code added so far; empty without an engine.
    ComPtr<IDispatch> getScriptDispatch() const;
    /// What the engine has reported since the last call.
    std::vector<ScriptError> takeErrors() { return std::exchange(m_scriptErrors, {}); }
    /// The window that the script's boxes belong to, so that they stay in front of it; while it does not exist, the
    /// boxes belong to none.
    void setOwnerWindow(HWND window) { m_ownerWindow = window; }

    /// The procedures that the engine takes in as they come into use, one of its global items from the first call.
    ScriptLibrary& library();
    /// Compiles the code in an engine of its own that never runs it, and reports its errors as `AddScriptCode` would.
    bool checkSyntax(const std::wstring& code, LONG startLine);
    /// Lets go of what `checkSyntax` compiled.
    void endSyntaxChecks();

    // IScriptHost
    STDMETHODIMP CreateEngine(BSTR progId) override;
    STDMETHODIMP CreateObject(BSTR progId, IDispatch** object) override;
    STDMETHODIMP AddScriptItem(BSTR name, IUnknown* item) override;
    STDMETHODIMP AddScriptCode(BSTR code, LONG startLine) override;
    STDMETHODIMP AddScriptlet(BSTR defaultName, BSTR code, BSTR itemName, BSTR eventName) override;
    STDMETHODIMP Display(BSTR text) override;
    STDMETHODIMP GetScript(IUnknown** engine) override;
    STDMETHODIMP ReleaseObjects() override;

    // IActiveScriptSite
    STDMETHODIMP GetLCID(LCID* locale) override;
    STDMETHODIMP GetItemInfo(LPCOLESTR name, DWORD wanted, IUnknown** item, ITypeInfo** type) override;
    STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    STDMETHODIMP OnScriptError(IActiveScriptError* error) override;
    STDMETHODIMP OnEnterScript() override { return S_OK; }
    STDMETHODIMP OnLeaveScript() override { return S_OK; }

    // IActiveScriptSiteWindow
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // ISupportErrorInfo
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID id) override { return id == __uuidof(IScriptHost) ? S_OK : S_FALSE; }

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID, IConnectionPoint** point) override;

private:
    bool startEngine(REFCLSID engineClass);
    bool addNamedItem(const std::wstring& name, IUnknown& item, SCRIPTSTATE state);
    IUnknown* lookupNamedItem(std::wstring_view name);
    IUnknown* identity() { return static_cast<IScriptHost*>(this); }
    HWND ownerWindow() const;

    CLSID m_engineClass{};
    ComPtr<IActiveScript> m_script;
    ComPtr<IActiveScript> m_checker; ///< an engine that is never started
    ComPtr<ScriptLibrary> m_library;
    ComPtr<IActiveScriptParse> m_scriptParse;
    /// An empty pointer stands for the host itself, which must not keep itself alive.
    std::map<std::wstring, ComPtr<IUnknown>, std::less<>> m_namedItems;
    std::vector<ScriptError> m_scriptErrors;
    bool m_compiling = false; ///< the code being added may also run, and fail as it runs
    HWND m_ownerWindow = nullptr;
};
